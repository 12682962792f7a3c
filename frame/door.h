// The door family: the scene part through which most stages are left. Its
// frame is its state; frames 1 to 3 are mirrored into the holding board's
// `dflag`, frame 4 is the opened door with the clear animation, and its child
// `endMc` holds the failure animation on frame 2. The key hole `hMc` is what
// the key item is dropped on.
//
// The three forms differ only in data (DoorForm); the doors of later stages
// are equal copies of one of them under their own class name (makeDoor).
#pragma once

#include <string>
#include <string_view>

#include "frame/ending.h"
#include "runtime/engine.h"

namespace frame {

enum class DoorForm {
  Common,  // DoorProp: five frames, key and door sounds, clear picture 1, failure picture 1
  Stage8,  // Stage8DoorProp: four frames, clear picture 3, failure picture 4 (moves redMc)
  Silent,  // Stage16DoorProp: five frames, no sound, no clear animation, failure picture 1
};

class Door : public rt::Clip {
 public:
  Door(const rt::ClipDef& def, DoorForm form);

  DoorForm form() const { return form_; }
  // Plays keySE (the key turning) / doorSE (the door opening) once.
  void ClickSound();
  void Click2Sound();

 protected:
  void onFrame(int f) override;

 private:
  void setDflag(int v);
  DoorForm form_;
};

// The definition of a door of the given form under a class name; one per
// name for the life of the program.
const rt::ClipDef& doorDef(std::string_view className, DoorForm form);
// An equal copy of a door form under another class name ("Stage9DoorProp").
rt::NodePtr makeDoor(std::string_view className, DoorForm form);

class DoorProp : public Door {
 public:
  DoorProp();
  static const rt::ClipDef& def();
};

class Stage8DoorProp : public Door {
 public:
  Stage8DoorProp();
  static const rt::ClipDef& def();
};

class Stage16DoorProp : public Door {
 public:
  Stage16DoorProp();
  static const rt::ClipDef& def();
};

// The stage-8 door's `endMc`: frame 2 also sends the board's red figure
// `redMc` to its frame 6 while the failure animation plays inside it.
class Stage8EndMcProp : public rt::Clip {
 public:
  Stage8EndMcProp();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;
};

// The animations of the family. The room is three holders up from a clear
// animation (animation, door, board, room) and four from a failure animation
// (animation, endMc, door, board, room).
class DoorClearAnim : public EndingAnim {
 public:
  DoorClearAnim();
  static const rt::ClipDef& def();
};

class DoorFailAnim : public EndingAnim {
 public:
  DoorFailAnim();
  static const rt::ClipDef& def();
};

class Stage8DoorClearAnim : public EndingAnim {
 public:
  Stage8DoorClearAnim();
  static const rt::ClipDef& def();
};

class Stage8DoorFailAnim : public EndingAnim {
 public:
  Stage8DoorFailAnim();
  static const rt::ClipDef& def();
};

// Door placeholder size (board coordinates) and its key hole.
inline constexpr double kDoorW = 160, kDoorH = 260;
inline constexpr double kKeyHoleX = 110, kKeyHoleY = 120, kKeyHoleW = 36, kKeyHoleH = 36;

}  // namespace frame
