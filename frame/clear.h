// The clear panels (`sc`), their clear animation (`sc.gmc`), the clear
// pictures (`sc.gmc.gimg`) and the share button.
#pragma once

#include <array>
#include <string>

#include "frame/failure.h"
#include "frame/press_button.h"
#include "runtime/engine.h"

namespace frame {

class Room;

// The clear panel of stage k (1..29), registered as "Stage<k>ClearPanel".
// The 29 panels differ only in the key frame 2 writes: stc<k+1>.
// Frame 1 waits showing nothing; frame 2 covers the room below it with the
// clear animation and the buttons next, retry, home and share.
class ClearPanel : public rt::Clip {
 public:
  static constexpr int kStages = 29;
  // Throws std::out_of_range for a stage outside 1..29 (a fault in the content).
  explicit ClearPanel(int stage);
  static const rt::ClipDef& def(int stage);
  // "Stage<k>ClearPanel" and the key it saves, "stc<k+1>".
  static std::string className(int stage);
  static std::string clearKey(int stage);

  int stage() const { return stage_; }
  rt::Ref<Room> parentObject;  // the room, kept on frame 2

  // Random play: sends the root to a stage drawn uniformly from 1 to 29.
  void rang();

 protected:
  void onFrame(int f) override;

 private:
  void nextBtnClick();
  void reBtnClick();
  void homeClick();
  void reSet();

  int stage_;
};

// The panel's 60-frame animation: keeps the buttons hidden until its last
// frame, shows the coin balance in random play and pays 5 coins there.
class ClearRewardAnim : public rt::Clip {
 public:
  ClearRewardAnim();
  static const rt::ClipDef& def();

  rt::Ref<rt::Clip> parentObject;  // the panel, kept on frame 1
  int coin = 0;

 protected:
  void onFrame(int f) override;

 private:
  void showCoin();
};

// 8 clear pictures: picture n marks fcat<kClearKeys[n-1]>.
inline constexpr std::array<int, 8> kClearKeys = {1, 4, 6, 8, 11, 12, 15, 16};

// Clear picture n, 1..8 (what it shows); std::out_of_range outside.
const ScenePicture& clearPicture(int n);

class ClearSceneImage : public SceneImage {
 public:
  ClearSceneImage();
  static const rt::ClipDef& def();
};

// The share button `snsBtn`: the click sound and the pressed look, nothing more.
class ShareButton : public PressButton {
 public:
  ShareButton();
  static const rt::ClipDef& def();

 protected:
  void onPressed() override {}  // the share action does nothing
};

}  // namespace frame
