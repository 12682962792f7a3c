#include "stages/stage01/stage01.h"

#include "frame/hint.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "stages/register.h"
#include "stages/stage01/content.h"

namespace stages {

namespace {

using namespace stage1;

// The key lying in the open box; the pickup listens on it.
const rt::ClipDef& keyDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("Stage1KeyMc", 1, 110, 60, 0xe8c547ff, "key");
    c.staysPut = true;
    return c;
  }();
  return d;
}

}  // namespace

// --- Board -----------------------------------------------------------------------

Stage1Board::Stage1Board() : Board(def(), frame::BoardSpec{"abc", "dBox", 1}) {}

const rt::ClipDef& Stage1Board::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("Stage1Board", 2, 1890, 940, 0xdfe6d8ff, "stage 1");
    const shell::Catalog& cat = shell::catalog();
    c.children.push_back(place("dBox", 1, 2, kDoorX, kDoorY, 1, cat.maker("DoorProp")));
    c.children.push_back(place("", 1, 2, kOjiX, kOjiY, 2, cat.maker("OjiProp")));
    c.children.push_back(place("", 1, 2, kBoxX, kBoxY, 3, rt::maker<Stage1RevealProp>()));
    return c;
  }();
  return d;
}

frame::DoorOutcome Stage1Board::doorRule() {
  return dflag == 2 ? frame::DoorOutcome::Clear : frame::DoorOutcome::Failure;
}

// --- The box -----------------------------------------------------------------------

Stage1RevealProp::Stage1RevealProp() : Clip(def()) {}

const rt::ClipDef& Stage1RevealProp::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "Stage1RevealProp";
    c.frames = 2;
    c.looks.push_back(shell::look(1, 1, kBoxW, kBoxH, 0x9c6b3fff, "box (touch to open)"));
    c.looks.push_back(shell::look(2, 2, kBoxW, kBoxH, 0xc9a27aff, "box (open)"));
    c.children.push_back(place("", 2, 2, 75, 70, 1, rt::maker<Stage1PickupItem1>()));
    return c;
  }();
  return d;
}

void Stage1RevealProp::onFrame(int f) {
  stop();
  if (f != 1) return;
  parentObject = dynamic_cast<frame::Board*>(holder(1));
  engine()->setMode(rt::InputMode::TouchPoint);
  engine()->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
}

void Stage1RevealProp::onTouchEnd() {
  engine()->off(this, rt::Ev::TouchEnd, "onTouchEnd");
  jumpStop(2);
}

// --- The key's pickup -------------------------------------------------------------

Stage1PickupItem1::Stage1PickupItem1()
    : ItemPickup(def(), frame::PickupSpec{"item1mc", 1, 3, "keyMc", frame::PickupKind::OneTouch}) {}

const rt::ClipDef& Stage1PickupItem1::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "Stage1PickupItem1";
    c.frames = 2;  // 1 armed (the key shows), 2 spent (nothing)
    c.children.push_back(place("keyMc", 1, 1, 0, 0, 1, stillMaker(&keyDef)));
    return c;
  }();
  return d;
}

// --- Registration -----------------------------------------------------------------

void registerStage01(shell::Catalog& c) {
  c.add("Stage1Board", [] { return rt::make<Stage1Board>(); });
  c.add("Stage1RevealProp", [] { return rt::make<Stage1RevealProp>(); });
  c.add("Stage1PickupItem1", [] { return rt::make<Stage1PickupItem1>(); });
  frame::addHintTexts(1, {
      "The box in the room on the far right opens when you touch it. Take the key from it, "
      "go back to the door, drag the key onto the door's key hole, then touch the door. "
      "Leave the old man alone.",
  });
}

}  // namespace stages
