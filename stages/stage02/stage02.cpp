#include "stages/stage02/stage02.h"

#include "frame/drag_item.h"
#include "frame/hint.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "stages/register.h"
#include "stages/stage01/content.h"

namespace stages {

namespace {

using namespace stage2;

frame::Board* boardAt(const rt::Node& n, int up) { return dynamic_cast<frame::Board*>(n.holder(up)); }

rt::Clip* partOf(frame::Board* b, std::string_view name) {
  return b ? b->childAs<rt::Clip>(name) : nullptr;
}

}  // namespace

// --- Board -----------------------------------------------------------------------

Stage2Board::Stage2Board() : Board(def(), frame::BoardSpec{"abc", "dBox", 1}) {}

const rt::ClipDef& Stage2Board::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("Stage2Board", 2, 1890, 940, 0xdde3eaff, "stage 2");
    const shell::Catalog& cat = shell::catalog();
    c.children.push_back(place("dBox", 1, 2, kDoorX, kDoorY, 1, cat.maker("DoorProp")));
    c.children.push_back(place("", 1, 2, kCandyX, kCandyY, 2, rt::maker<Stage2PickupItem2>()));
    c.children.push_back(place("ojiMc", 1, 2, kOjiX, kOjiY, 3, cat.maker("OjiProp")));
    c.children.push_back(place("mirvMc", 1, 2, kMirvX, kMirvY, 4, rt::maker<Stage2MirvProp>()));
    c.children.push_back(place("", 1, 2, kVaseX, kVaseY, 5, rt::maker<Stage2FailProp>()));
    return c;
  }();
  return d;
}

frame::DoorOutcome Stage2Board::doorRule() {
  return dflag == 3 ? frame::DoorOutcome::Clear : frame::DoorOutcome::Failure;
}

// --- The hero ------------------------------------------------------------------------

Stage2MirvProp::Stage2MirvProp() : Clip(def()) {}

const rt::ClipDef& Stage2MirvProp::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "Stage2MirvProp";
    c.frames = 3;
    c.looks.push_back(shell::look(1, 1, kMirvW, kMirvH, 0x4f86c6ff, "hero (hungry)"));
    c.looks.push_back(shell::look(2, 2, kMirvW, kMirvH, 0x6fa6e6ff, "hero (eating)"));
    c.looks.push_back(shell::look(3, 3, kMirvW, kMirvH, 0x3f76b6ff, "hero (full)"));
    c.children.push_back(place("", 2, 2, 0, -50, 1, rt::maker<Stage2MirvAnim>()));
    return c;
  }();
  return d;
}

void Stage2MirvProp::onFrame(int f) {
  stop();
  if (f == 2)
    if (frame::Board* b = boardAt(*this, 1)) b->btnOff();
}

Stage2MirvAnim::Stage2MirvAnim() : Clip(def()) {}

const rt::ClipDef& Stage2MirvAnim::def() {
  static const rt::ClipDef d = shell::boxDef("Stage2MirvAnim", kMirvFrames, kMirvW, 40, 0xf2d16bff,
                                             "munch munch...");
  return d;
}

void Stage2MirvAnim::onFrame(int f) {
  if (f != kMirvFrames) return;
  stop();
  if (rt::Clip* oji = partOf(boardAt(*this, 2), "ojiMc")) oji->jumpStop(3);
}

// --- The old man's walk ----------------------------------------------------------------

Stage2OjiAnim::Stage2OjiAnim() : Clip(def()) {}

const rt::ClipDef& Stage2OjiAnim::def() {
  static const rt::ClipDef d = shell::boxDef("Stage2OjiAnim", kOjiFrames, 140, 40, 0xb8d98cff,
                                             "off to the door...");
  return d;
}

void Stage2OjiAnim::onFrame(int f) {
  if (f == kOjiMirvFrame) {
    if (rt::Clip* mirv = partOf(boardAt(*this, 2), "mirvMc")) mirv->jumpStop(3);
  } else if (f == kOjiFrames) {
    stop();
    frame::Board* b = boardAt(*this, 2);
    if (!b) return;
    b->btnOn();
    if (rt::Clip* door = partOf(b, "dBox")) door->jumpStop(3);
  }
}

// --- The vase -----------------------------------------------------------------------------

Stage2FailProp::Stage2FailProp() : Clip(def()) {}

const rt::ClipDef& Stage2FailProp::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "Stage2FailProp";
    c.frames = 2;
    c.looks.push_back(shell::look(1, 1, 110, 150, 0x8e5fb5ff, "vase"));
    c.looks.push_back(shell::look(2, 2, 110, 150, 0x6e3f95ff, "vase (broken)"));
    c.children.push_back(place("", 2, 2, 0, 150, 1, rt::maker<Stage2FailAnim>()));
    return c;
  }();
  return d;
}

void Stage2FailProp::ClickSound() { shell::sound(*this, "haSE"); }

void Stage2FailProp::onFrame(int f) {
  stop();
  if (f == 1) {
    parentObject = boardAt(*this, 1);
    engine()->setMode(rt::InputMode::TouchPoint);
    engine()->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
  } else if (f == 2) {
    ClickSound();
  }
}

void Stage2FailProp::onTouchEnd() {
  engine()->off(this, rt::Ev::TouchEnd, "onTouchEnd");
  if (frame::Board* b = parentObject.get()) b->Reset();
  jumpStop(2);
}

Stage2FailAnim::Stage2FailAnim() : EndingAnim(def(), Shows::Failure, 2, 3) {}

const rt::ClipDef& Stage2FailAnim::def() {
  static const rt::ClipDef d = shell::boxDef("Stage2FailAnim", kFailFrames, 110, 36, 0xd9534fff, "crash!");
  return d;
}

// --- The candy ------------------------------------------------------------------------------

Stage2PickupItem2::Stage2PickupItem2()
    : ItemPickup(def(), frame::PickupSpec{"item2mc", 2, 2, "", frame::PickupKind::OneTouch}) {}

const rt::ClipDef& Stage2PickupItem2::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "Stage2PickupItem2";
    c.frames = 2;  // 1 armed, 2 spent (taken: nothing shows)
    c.looks.push_back(shell::look(1, 1, 130, 90, 0xf07aa8ff, "candy"));
    return c;
  }();
  return d;
}

// --- Registration -----------------------------------------------------------------------------

void registerStage02(shell::Catalog& c) {
  c.add("Stage2Board", [] { return rt::make<Stage2Board>(); });
  c.add("Stage2MirvProp", [] { return rt::make<Stage2MirvProp>(); });
  c.add("Stage2MirvAnim", [] { return rt::make<Stage2MirvAnim>(); });
  c.add("Stage2OjiAnim", [] { return rt::make<Stage2OjiAnim>(); });
  c.add("Stage2FailProp", [] { return rt::make<Stage2FailProp>(); });
  c.add("Stage2FailAnim", [] { return rt::make<Stage2FailAnim>(); });
  c.add("Stage2PickupItem2", [] { return rt::make<Stage2PickupItem2>(); });

  frame::ItemKind candy;
  candy.name = "item2mc";
  candy.label = "candy";
  candy.rgba = 0xf07aa8ff;
  frame::ItemTarget hero;
  hero.path = "mirvMc";
  hero.rule.moves.push_back({"mirvMc", 2, false});  // consumed first, then the hero eats
  candy.targets.push_back(std::move(hero));
  frame::addItemKind(std::move(candy));

  frame::addHintTexts(2, {
      "Take the candy in the first room. The hero in the next room is hungry: drag the candy "
      "onto him. Do not touch the old man or the vase.",
      "After the hero eats the candy, the old man walks to the door and unlocks it. Wait until "
      "the arrows come back, then touch the door.",
  });
}

}  // namespace stages
