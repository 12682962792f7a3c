// The capsule machine on the home screen: frame 1 shut, frame 2 open (the
// balance, a paid draw for 10 coins, a free draw per completed rewarded
// video, the collection and sticker-shop links, close), frame 3 drawing.
// Open with fewer coins than a draw costs, it says so beneath the balance
// (`shortMc`): the buy control then only buzzes.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/engine.h"
#include "shell/video.h"

namespace screens {

// The whole part of range * u + base for a uniform u in [0, 1), kept within
// base .. base + range - 1 whatever the source hands out.
inline int wholeDraw(double u, int range, int base) {
  if (!(u >= 0)) u = 0;  // also a number that is not a number
  if (u >= 1) return base + range - 1;
  int v = base + static_cast<int>(range * u);
  return v > base + range - 1 ? base + range - 1 : v;
}

class CapsuleMachinePanel : public rt::Clip {
 public:
  CapsuleMachinePanel();
  static const rt::ClipDef& def();

  static constexpr std::int32_t kPrice = 10;
  static constexpr int kNormalShare = 70;  // percent of draws in the normal group
  static constexpr int kNormalPrizes = 16;
  static constexpr int kRarePrizes = 4;

  // The balance read on the last arrival at the open frame.
  std::int32_t coin = 0;
  // The drawn frame of pgNMc (2..17) or of pgRMc (2..5); the other is 0.
  int n = 0;
  int r = 0;

  // The paid draw (the buy control's release).
  void check();
  // Draws the group (num percent normal) and the prize into n or r.
  void answer(int num);
  // A whole number from 2 to range + 1, from a fresh uniform number.
  int RandGetInt(int range);
  void setup();
  // Shows the drawn prize in its display (the draw animation's last frame).
  void kekka();
  // Stops listening to the video control and the tick.
  void reSet();
  // The video control's touch end: asks for a rewarded video.
  void moveBtnClick();
  // The completed-view report of "shipin": a free draw.
  void VideoOnReward(std::string msg);
  // Per tick while open: keeps the video control live.
  void moveStage();

  int videoHandle() const { return video_.handle(); }

 protected:
  void onFrame(int f) override;

 private:
  void open();
  shell::RewardedVideo video_;
};

// The draw animation on the machine's frame 3: 127 frames; the main music
// stops on frame 1, the jingle sounds on 40, and on 127 the music starts
// again, the prize shows and the machine opens.
class CapsuleDrawAnim : public rt::Clip {
 public:
  CapsuleDrawAnim();
  static const rt::ClipDef& def();
  static constexpr int kFrames = 127;

  rt::Ref<CapsuleMachinePanel> parentObject;

 protected:
  void onFrame(int f) override;
};

}  // namespace screens
