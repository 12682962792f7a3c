// The failure overlays (`gover.gmc`) and the scene pictures that mark the
// album.
#pragma once

#include <array>
#include <string>

#include "runtime/engine.h"
#include "shell/video.h"

namespace platform {
class Store;
}
namespace shell {
class BgmPlayer;
}

namespace frame {

class Room;

// --- Scene pictures -----------------------------------------------------------

// Marks album key `key` as seen: 1 unless it already holds 2 (opened in the
// album). Gives the value read.
int markScene(platform::Store& store, const std::string& key);

// A picture clip: one picture per frame; every frame stops and marks the
// frame's album key; frame 1 opens the save store for the others.
class SceneImage : public rt::Clip {
 public:
  int fcat = 0;  // the value last read from the store

  // The album key of picture n (1-based), empty outside the table.
  std::string keyOf(int picture) const;

  // What this attempt's ending showed (its caption and picture): with no art,
  // the placeholder says it in place of the picture's number. Empty: the
  // number again.
  void tell(std::string caption, std::string picture = {});
  const rt::Look* look() const override;

 protected:
  SceneImage(const rt::ClipDef& def, const int* keys, int count);
  void onFrame(int f) override;

 private:
  const int* keys_;
  int count_;
  platform::Store* store_ = nullptr;
  std::string caption_, picture_;
  mutable rt::Look told_;
};

// 14 failure pictures: picture n marks fcat<kFailureKeys[n-1]>.
inline constexpr std::array<int, 14> kFailureKeys = {2,  3,  5,  7,  9,  10, 13,
                                                     14, 17, 18, 19, 20, 21, 22};

// What a scene picture shows, in words and as its placeholder's emoji: the
// picture's label where no art is, in play (unless the ending tells what
// happened in its own words) and in the album.
struct ScenePicture {
  const char* caption;
  const char* emoji;
};
// Failure picture n, 1..14; std::out_of_range outside.
const ScenePicture& failurePicture(int n);

class FailureSceneImage : public SceneImage {
 public:
  FailureSceneImage();
  static const rt::ClipDef& def();
};

// --- Overlays -------------------------------------------------------------------

// The row of the overlays' buttons (back, retry, hint) on the screen: what
// stands over an overlay (the hint panel) keeps clear of it.
inline constexpr double kFailureButtonTop = 820, kFailureButtonH = 90;

// What both overlays share: 60 frames of entrance; frame 1 pauses the active
// music player, frame 10 plays the failure jingle, frame 60 makes back and
// retry live. It covers the room below it.
class FailureOverlay : public rt::Clip {
 public:
  rt::Ref<Room> parentObject;  // the room (overlay, gover, room), kept on frame 60

 protected:
  explicit FailureOverlay(const rt::ClipDef& def);
  void onFrame(int f) override;
  // Frame 60 after back and retry are live.
  virtual void ready() {}
  // Starts the active music again and removes what the overlay registered.
  virtual void reSet();

  shell::BgmPlayer* activePlayer();

 private:
  void beBtnClick();
  void reBtnClick();
};

// The overlay of the numbered stages: also a hint button, bought by watching
// a rewarded video.
class FailurePanel : public FailureOverlay {
 public:
  FailurePanel();
  static const rt::ClipDef& def();

  shell::RewardedVideo rewarded;  // prepared on frame 60

 protected:
  void ready() override;
  void reSet() override;

 private:
  void moveStage();
  void hintBtnClick();
  void VideoOnReward();
};

// The overlay of the final scenes: back and retry only.
class FinalFailurePanel : public FailureOverlay {
 public:
  FinalFailurePanel();
  static const rt::ClipDef& def();
};

}  // namespace frame
