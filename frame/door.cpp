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

// A holder without actions of its own.

const rt::ClipDef& keyHoleDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("DoorKeyHole", 1, kKeyHoleW, kKeyHoleH, 0x2b1a0cff, "key hole");
    c.staysPut = true;
    return c;
  }();
  return d;
}

// The `endMc` of the common and the silent door: rests on frame 1 showing
// nothing; frame 2 holds the failure animation.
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

rt::ClipDef buildDoorDef(std::string_view className, DoorForm form) {
  rt::ClipDef c;
  c.className = std::string(className);
  c.frames = form == DoorForm::Stage8 ? 4 : 5;
  c.looks.push_back(shell::look(1, 1, kDoorW, kDoorH, 0x8b5a2bff, "door"));
  c.looks.push_back(shell::look(2, 2, kDoorW, kDoorH, 0x9b6a3bff, "door (key turned)"));
  c.looks.push_back(shell::look(3, 3, kDoorW, kDoorH, 0xab7a4bff, "door"));
  c.looks.push_back(shell::look(4, c.frames, kDoorW, kDoorH, 0xe9d8b4ff, "door (open)"));
  c.children.push_back(place("hMc", 1, c.frames, kKeyHoleX, kKeyHoleY, 1, still(keyHoleDef)));
  rt::Placement::Maker end = form == DoorForm::Stage8 ? rt::maker<Stage8EndMcProp>()
                                                      : still(endMcDef);
  c.children.push_back(place("endMc", 1, c.frames, 0, 0, 2, std::move(end)));
  if (form == DoorForm::Common)
    c.children.push_back(place("", 4, 4, 0, 0, 3, rt::maker<DoorClearAnim>()));
  else if (form == DoorForm::Stage8)
    c.children.push_back(place("", 4, 4, 0, 0, 3, rt::maker<Stage8DoorClearAnim>()));
  return c;
}

}  // namespace

const rt::ClipDef& doorDef(std::string_view className, DoorForm form) {
  static std::map<std::string, std::unique_ptr<rt::ClipDef>, std::less<>> defs;
  auto it = defs.find(className);
  if (it == defs.end())
    it = defs.emplace(std::string(className),
                      std::make_unique<rt::ClipDef>(buildDoorDef(className, form)))
             .first;
  return *it->second;
}

rt::NodePtr makeDoor(std::string_view className, DoorForm form) {
  return rt::make<Door>(doorDef(className, form), form);
}

// --- Door ----------------------------------------------------------------------------

Door::Door(const rt::ClipDef& def, DoorForm form) : Clip(def), form_(form) {}

void Door::ClickSound() { shell::sound(*this, "keySE"); }
void Door::Click2Sound() { shell::sound(*this, "doorSE"); }

void Door::setDflag(int v) {
  if (auto* board = dynamic_cast<Board*>(holder(1))) board->dflag = v;
}

void Door::onFrame(int f) {
  stop();
  switch (f) {
    case 1:
    case 3:
      setDflag(f);
      break;
    case 2:
      setDflag(2);
      if (form_ != DoorForm::Silent) ClickSound();
      break;
    case 4:
      if (form_ != DoorForm::Silent) Click2Sound();
      break;
    case 5:
      if (form_ == DoorForm::Common) Click2Sound();
      break;
    default:
      break;
  }
}

DoorProp::DoorProp() : Door(def(), DoorForm::Common) {}
const rt::ClipDef& DoorProp::def() { return doorDef("DoorProp", DoorForm::Common); }

Stage8DoorProp::Stage8DoorProp() : Door(def(), DoorForm::Stage8) {}
const rt::ClipDef& Stage8DoorProp::def() { return doorDef("Stage8DoorProp", DoorForm::Stage8); }

Stage16DoorProp::Stage16DoorProp() : Door(def(), DoorForm::Silent) {}
const rt::ClipDef& Stage16DoorProp::def() { return doorDef("Stage16DoorProp", DoorForm::Silent); }

// --- Stage-8 endMc ------------------------------------------------------------------------

Stage8EndMcProp::Stage8EndMcProp() : Clip(def()) {}

const rt::ClipDef& Stage8EndMcProp::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "Stage8EndMcProp";
    c.frames = 2;
    c.children.push_back(place("", 2, 2, 0, 0, 0, rt::maker<Stage8DoorFailAnim>()));
    return c;
  }();
  return d;
}

void Stage8EndMcProp::onFrame(int f) {
  stop();
  if (f != 2) return;
  // endMc, door, board.
  rt::Node* board = holder(2);
  if (auto* red = board ? board->childAs<rt::Clip>("redMc") : nullptr)
    red->jumpStop(6);
}

// --- Animations ----------------------------------------------------------------------------

DoorClearAnim::DoorClearAnim() : EndingAnim(def(), Shows::Clear, 1, 3) {}
const rt::ClipDef& DoorClearAnim::def() {
  static const rt::ClipDef d =
      animDef("DoorClearAnim", 30, kDoorW, kDoorH, 0xfff2a8ff, "door opens");
  return d;
}

DoorFailAnim::DoorFailAnim() : EndingAnim(def(), Shows::Failure, 1, 4) {}
const rt::ClipDef& DoorFailAnim::def() {
  static const rt::ClipDef d =
      animDef("DoorFailAnim", 30, kDoorW, kDoorH, 0xc0392bff, "wrong! (door)");
  return d;
}

Stage8DoorClearAnim::Stage8DoorClearAnim() : EndingAnim(def(), Shows::Clear, 3, 3) {}
const rt::ClipDef& Stage8DoorClearAnim::def() {
  static const rt::ClipDef d =
      animDef("Stage8DoorClearAnim", 30, kDoorW, kDoorH, 0xfff2a8ff, "door opens");
  return d;
}

Stage8DoorFailAnim::Stage8DoorFailAnim() : EndingAnim(def(), Shows::Failure, 4, 4) {}
const rt::ClipDef& Stage8DoorFailAnim::def() {
  static const rt::ClipDef d =
      animDef("Stage8DoorFailAnim", 30, kDoorW, kDoorH, 0xc0392bff, "wrong! (door)");
  return d;
}

}  // namespace frame
