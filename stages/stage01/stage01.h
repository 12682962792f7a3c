// Stage 1: a door, an old man, a box that hides the key, and the key.
#pragma once

#include "frame/board.h"
#include "frame/pickup.h"
#include "runtime/engine.h"

namespace stages {

// Board positions of the stage-1 parts (board coordinates; view n shows
// board x from -kViewX[n-1] to -kViewX[n-1] + 640).
namespace stage1 {
inline constexpr double kDoorX = 110, kDoorY = 260;       // view 1
inline constexpr double kOjiX = 400, kOjiY = 420;         // view 1, beside the door
inline constexpr double kBoxX = 1250 + 190, kBoxY = 430;  // view 3
inline constexpr double kBoxW = 260, kBoxH = 200;
}  // namespace stage1

class Stage1Board : public frame::Board {
 public:
  Stage1Board();
  static const rt::ClipDef& def();

 protected:
  // The key turned in the key hole (dflag 2) opens the door.
  frame::DoorOutcome doorRule() override;
};

// The box: touched once, it opens (frame 2) and shows the key.
class Stage1RevealProp : public rt::Clip {
 public:
  Stage1RevealProp();
  static const rt::ClipDef& def();

  rt::Ref<frame::Board> parentObject;

 protected:
  void onFrame(int f) override;

 private:
  void onTouchEnd();
};

// The key inside the open box: one touch on `keyMc` hands out item1mc.
class Stage1PickupItem1 : public frame::ItemPickup {
 public:
  Stage1PickupItem1();
  static const rt::ClipDef& def();
};

}  // namespace stages
