/*
 * Builds door clips from a DoorSpec and keeps what they show in step with what a touch would do. A
 * clip definition is built the first time a door of that class name is made and is shared by later
 * doors of the name. Arriving at a frame stops the clip, writes the board's flag on frames 1 to 3
 * and plays sounds. Looks are worked out anew on each call from the frame and the board's answer,
 * and the key hole asks its holding door for the same lock state. The failure animation fetches
 * its caption from the board on its first frame and passes it on through its look.
 */
#include "frame/door.h"

#include <map>
#include <memory>

#include "frame/board.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

using shell::place;
using shell::still;

const rt::ClipDef& keyHoleDef() {
  static const rt::ClipDef d = [] {
    // No label: the lock's picture says where the key goes.
    rt::ClipDef c = shell::withPicture(
        shell::boxDef("DoorKeyHole", 1, kKeyHoleW, kKeyHoleH, 0xd9c9a8ff, ""), "\U0001F512");
    c.looks.front().look.label.clear();
    c.staysPut = true;
    return c;
  }();
  return d;
}

// The key hole shows the door's state: locked, the key turned in it,
// unlocked; an open door shows no lock.
class KeyHole : public rt::Clip {
 public:
  KeyHole() : Clip(keyHoleDef()) {}

  // Asks the door on every call, so the picture follows a change on the board even while the
  // door's frame stays the same. The returned pointer may refer to shown_, which the next call
  // overwrites.
  const rt::Look* look() const override {
    const rt::Look* own = Clip::look();
    const auto* door = dynamic_cast<const Door*>(holder());
    if (!own || !door) return own;
    switch (door->lock()) {
      case Door::Lock::Locked: return own;
      case Door::Lock::Open: return nullptr;
      case Door::Lock::KeyTurned:
        shown_ = *own;
        shown_.picture = "\U0001F510";
        shown_.rgba = 0xe8d9a8ff;
        return &shown_;
      case Door::Lock::Unlocked:
        shown_ = *own;
        shown_.picture = "\U0001F513";
        shown_.rgba = 0xbfe0b0ff;
        return &shown_;
    }
    return own;
  }

 private:
  mutable rt::Look shown_;
};

// The common `endMc`: rests on frame 1 showing nothing; frame 2 holds the
// failure animation.
const rt::ClipDef& endMcDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "DoorEndMc";
    c.frames = 2;
    c.staysPut = true;
    c.children.push_back(place("", 2, 2, 0, 0, 0, rt::maker<DoorFailAnim>()));
    return c;
  }();
  return d;
}

constexpr const char* kDoor = "\U0001F6AA";  // door

// The open look and the key hole run to the last frame: with 4 frames the open look covers frame 4
// alone, with 5 it covers 4 and 5. The looks for frames 1 to 3 supply size and picture, while
// Door::look replaces their label and colour.
rt::ClipDef buildDoorDef(std::string_view className, const DoorSpec& spec) {
  const shell::Catalog& cat = shell::catalog();
  rt::ClipDef c;
  c.className = std::string(className);
  c.frames = spec.frames;
  auto add = [&](int from, int to, std::uint32_t rgba, const char* label, const char* pic) {
    c.looks.push_back(shell::withPicture(shell::look(from, to, kDoorW, kDoorH, rgba, label), pic));
  };
  add(1, 1, 0x8b5a2bff, "door (locked)", kDoor);
  add(2, 2, 0x9b6a3bff, "door (key turned)", kDoor);
  add(3, 3, 0x9cc58aff, "door (unlocked)", kDoor);
  add(4, c.frames, 0xe9d8b4ff, "door (open)", "\u2728");
  c.children.push_back(place("hMc", 1, c.frames, kKeyHoleX, kKeyHoleY, 1, rt::maker<KeyHole>()));
  c.children.push_back(place("endMc", 1, c.frames, 0, 0, 2, cat.maker(spec.endMc)));
  if (!spec.clearAnim.empty())
    c.children.push_back(place("", 4, 4, 0, 0, 3, cat.maker(spec.clearAnim)));
  return c;
}

}  // namespace

// The name alone is the key: a second call with another spec returns the first definition. The
// entries are never erased, so the reference a clip holds stays valid.
const rt::ClipDef& doorDef(std::string_view className, const DoorSpec& spec) {
  static std::map<std::string, std::unique_ptr<rt::ClipDef>, std::less<>> defs;
  auto it = defs.find(className);
  if (it == defs.end())
    it = defs.emplace(std::string(className),
                      std::make_unique<rt::ClipDef>(buildDoorDef(className, spec)))
             .first;
  return *it->second;
}

rt::NodePtr makeDoor(std::string_view className, const DoorSpec& spec) {
  return rt::make<Door>(doorDef(className, spec), spec);
}

void registerDoor(shell::Catalog& c, std::string className, DoorSpec spec) {
  // Copied before the lambda moves className away; both are arguments of one call, whose
  // evaluation order is not fixed.
  std::string name = className;
  c.add(std::move(name), [className = std::move(className), spec = std::move(spec)] {
    return makeDoor(className, spec);
  });
}

// --- Door ----------------------------------------------------------------------------

Door::Door(const rt::ClipDef& def, DoorSpec spec) : Clip(def), spec_(std::move(spec)) {}

void Door::ClickSound() { shell::sound(*this, "keySE"); }
void Door::Click2Sound() { shell::sound(*this, "doorSE"); }

// A door that is not the board's own door part, or whose board is not answering touches, reports
// Nothing and so is drawn shut.
DoorOutcome Door::touchOutcome() const {
  auto* board = nearest<Board>();
  if (!board || board->doorPart() != this || !board->doorAnswers()) return DoorOutcome::Nothing;
  return board->doorOutcome();
}

// The touch outcome outranks the frame below 4: frame 1 with Clear is Unlocked, while frame 3
// without Clear falls back to Locked.
Door::Lock Door::lockFor(DoorOutcome touch) const {
  const int f = frame();
  if (f >= 4) return Lock::Open;
  if (touch == DoorOutcome::Clear) return Lock::Unlocked;
  return f == 2 ? Lock::KeyTurned : Lock::Locked;
}

const rt::Look* Door::look() const {
  const rt::Look* own = Clip::look();
  if (!own || frame() >= 4) return own;
  // Starting from a fresh copy each time keeps a warning badge from an earlier call from
  // lingering.
  shown_ = *own;
  const DoorOutcome touch = touchOutcome();
  switch (lockFor(touch)) {
    case Lock::Unlocked:
      shown_.label = kDoorUnlocked;
      shown_.rgba = 0x9cc58aff;
      break;
    case Lock::KeyTurned:
      shown_.label = kDoorKeyStuck;
      shown_.rgba = 0x9b6a3bff;
      break;
    default:
      // Frame 3 names the door's own state; drawn shut, it is only "door".
      shown_.label = frame() == 1 ? kDoorLocked : kDoorStuck;
      shown_.rgba = 0x8b5a2bff;
      break;
  }
  // Forced, a door that will not open ends the attempt: it warns of it (a
  // door that would only ignore the touch does not).
  if (touch == DoorOutcome::Failure) shown_.badge = "\u26A0\uFE0F";
  return &shown_;
}

void Door::setDflag(int v) {
  if (auto* board = nearest<Board>()) board->dflag = v;
}

// Frames 4 and 5 leave the flag alone, so a door going from 2 straight to 4 leaves it at 2.
void Door::onFrame(int f) {
  stop();
  switch (f) {
    case 1:
    case 3:
      setDflag(f);
      break;
    case 2:
      setDflag(2);
      if (spec_.sounds) ClickSound();
      break;
    case 4:
    case 5:
      if (spec_.sounds) Click2Sound();
      break;
    default:
      break;
  }
}

// --- Animations ----------------------------------------------------------------------------

DoorClearAnim::DoorClearAnim() : EndingAnim(def(), Shows::Clear, 1) {}
const rt::ClipDef& DoorClearAnim::def() {
  static const rt::ClipDef d = shell::withPicture(
      animDef("DoorClearAnim", 30, kDoorW, kDoorH, 0xfff2a8ff, "the door opens"), "\U0001F31F");
  return d;
}

DoorFailAnim::DoorFailAnim() : EndingAnim(def(), Shows::Failure, 1) {}
const rt::ClipDef& DoorFailAnim::def() {
  static const rt::ClipDef d = shell::withPicture(
      animDef("DoorFailAnim", 30, kDoorW, kDoorH, 0xc0392bff, "the door did not open"), "\U0001F4A5");
  return d;
}

// The base step must run on every frame: on frame 1 it pins the holder, and on frame 30 it reads
// look() and hands that label to the failure overlay, so the caption has to be set long before
// then.
void DoorFailAnim::onFrame(int f) {
  // The cause is read when the door is touched, before anything else moves.
  if (f == 1) {
    caption_.clear();
    if (auto* board = nearest<Board>()) caption_ = board->doorStuckCaption();
  }
  EndingAnim::onFrame(f);
}

// An empty caption keeps the definition's own "the door did not open".
const rt::Look* DoorFailAnim::look() const {
  const rt::Look* own = EndingAnim::look();
  if (!own || caption_.empty()) return own;
  shown_ = *own;
  shown_.label = caption_;
  return &shown_;
}

void registerDoors(shell::Catalog& c) {
  registerDoor(c, "DoorProp");
  c.add("DoorEndMc", [] { return rt::make<rt::Clip>(endMcDef()); });
  c.add("DoorClearAnim", [] { return rt::make<DoorClearAnim>(); });
  c.add("DoorFailAnim", [] { return rt::make<DoorFailAnim>(); });
}

}  // namespace frame
