// The door family: the scene part through which most stages are left. Its
// frame is its state; frames 1 to 3 are mirrored into the holding board's
// `dflag`, frame 4 is the opened door with the clear animation, and its child
// `endMc` holds the failure animation on frame 2. The key hole `hMc` is what
// the key item is dropped on.
//
// Doors differ only in data (DoorSpec); every door class is a registration
// of this one class under its own name (registerDoor).
#pragma once

#include <string>
#include <string_view>

#include "frame/board.h"
#include "frame/ending.h"
#include "runtime/engine.h"

namespace shell {
class Catalog;
}

namespace frame {

struct DoorSpec {
  int frames = 5;      // 5, or 4 for a door without the frame-5 pose
  bool sounds = true;  // keySE on frame 2, doorSE on frames 4 and 5
  // Catalogue names: the clip frame 4 holds (empty: none) and the failure
  // holder `endMc` (frame 2 holds the failure animation).
  std::string clearAnim = "DoorClearAnim";
  std::string endMc = "DoorEndMc";
};

class Door : public rt::Clip {
 public:
  Door(const rt::ClipDef& def, DoorSpec spec);

  const DoorSpec& spec() const { return spec_; }
  // Plays keySE (the key turning) / doorSE (the door opening) once.
  void ClickSound();
  void Click2Sound();

  // What the door shows of itself: its lock as a touch would find it.
  enum class Lock { Locked, KeyTurned, Unlocked, Open };
  Lock lock() const { return lockFor(touchOutcome()); }
  // Frames 1 to 3 read "unlocked" only while a touch would open the door;
  // otherwise it is drawn shut, so a failing door never looks open.
  const rt::Look* look() const override;

 protected:
  void onFrame(int f) override;

 private:
  void setDflag(int v);
  // What a touch would do now: the board's rule while the board listens to
  // this door, else nothing.
  DoorOutcome touchOutcome() const;
  Lock lockFor(DoorOutcome touch) const;
  DoorSpec spec_;
  mutable rt::Look shown_;
};

// The definition of a door under a class name; one per name for the life of
// the program (the DoorSpec given first for a name holds).
const rt::ClipDef& doorDef(std::string_view className, const DoorSpec& spec = {});
rt::NodePtr makeDoor(std::string_view className, const DoorSpec& spec = {});
// Registers a door class in the catalogue.
void registerDoor(shell::Catalog& c, std::string className, DoorSpec spec = {});

// The door family's own animations: the door opening (clear picture 1) on
// frame 4, and the failure (failure picture 1) in `endMc`.
class DoorClearAnim : public EndingAnim {
 public:
  DoorClearAnim();
  static const rt::ClipDef& def();
};

// Its caption says, in the stage's words where the stage gives them, what
// was still missing when the door was touched.
class DoorFailAnim : public EndingAnim {
 public:
  DoorFailAnim();
  static const rt::ClipDef& def();
  const rt::Look* look() const override;

 protected:
  void onFrame(int f) override;

 private:
  std::string caption_;
  mutable rt::Look shown_;
};

// What a door reads on frames 1 to 3, as a touch would find it.
inline constexpr const char* kDoorUnlocked = "door (unlocked)";
inline constexpr const char* kDoorKeyStuck = "door (key in, stuck)";
inline constexpr const char* kDoorLocked = "door (locked)";
inline constexpr const char* kDoorStuck = "door (stuck)";

// Door placeholder size (board coordinates) and its key hole.
inline constexpr double kDoorW = 160, kDoorH = 260;
// The key hole: as big as a key dropped on it, above the door's label.
inline constexpr double kKeyHoleX = 78, kKeyHoleY = 146, kKeyHoleW = 76, kKeyHoleH = 76;

// Registers the door family (DoorProp, its end holder and animations).
void registerDoors(shell::Catalog& c);

}  // namespace frame
