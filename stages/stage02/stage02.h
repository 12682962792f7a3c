// Stage 2: a chain reaction. The candy given to the hero sets him running;
// he startles the old man, who in turn unlocks the door.
#pragma once

#include "frame/board.h"
#include "frame/ending.h"
#include "frame/pickup.h"
#include "runtime/engine.h"

namespace stages {

// Board positions of the stage-2 parts. The chain plays in view 2, where the
// hero, the old man, the door and the vase all stand.
namespace stage2 {
inline constexpr double kCandyX = 250, kCandyY = 520;         // view 1
inline constexpr double kMirvX = 624 + 110, kMirvY = 470;     // view 2
inline constexpr double kOjiX = 624 + 270, kOjiY = 430;       // view 2
inline constexpr double kDoorX = 624 + 400, kDoorY = 110;     // view 2
inline constexpr double kVaseX = 624 + 420, kVaseY = 700;     // view 2
inline constexpr double kMirvW = 130, kMirvH = 220;
inline constexpr int kMirvFrames = 20, kOjiFrames = 71, kOjiMirvFrame = 41, kFailFrames = 30;
}  // namespace stage2

class Stage2Board : public frame::Board {
 public:
  Stage2Board();
  static const rt::ClipDef& def();

 protected:
  // The door opens once the old man's animation has set it to frame 3.
  frame::DoorOutcome doorRule() override;
};

// The hero `mirvMc`: 1 waits, 2 runs (hides the arrows, holds Stage2MirvAnim),
// 3 rests.
class Stage2MirvProp : public rt::Clip {
 public:
  Stage2MirvProp();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;
};

// The hero's run: at its last frame it sends the old man to frame 3.
class Stage2MirvAnim : public rt::Clip {
 public:
  Stage2MirvAnim();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;
};

// The old man's walk on his frame 3: settles the hero at frame 41 and, at its
// last frame, gives the arrows back and sends the door to frame 3.
class Stage2OjiAnim : public rt::Clip {
 public:
  Stage2OjiAnim();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;
};

// The vase: a touch ends the attempt and breaks it (frame 2).
class Stage2FailProp : public rt::Clip {
 public:
  Stage2FailProp();
  static const rt::ClipDef& def();

  rt::Ref<frame::Board> parentObject;
  void ClickSound();

 protected:
  void onFrame(int f) override;

 private:
  void onTouchEnd();
};

// The vase breaking: ends in the failure overlay with failure picture 2.
class Stage2FailAnim : public frame::EndingAnim {
 public:
  Stage2FailAnim();
  static const rt::ClipDef& def();
};

// The candy: one touch hands out item2mc.
class Stage2PickupItem2 : public frame::ItemPickup {
 public:
  Stage2PickupItem2();
  static const rt::ClipDef& def();
};

}  // namespace stages
