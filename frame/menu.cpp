#include "frame/menu.h"

#include <memory>

#include "frame/board.h"
#include "frame/hint.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

constexpr double kVolumeOn = 0.4;
constexpr double kBtnX = 170, kBtnW = 300, kBtnH = 100;

// A control of the menu: a holder without actions of its own, touched
// through the handlers the menu puts on it.
rt::Placement button(const char* name, const rt::ClipDef& def, double y) {
  rt::Placement p;
  p.name = name;
  p.from = 2;
  p.to = 2;
  p.x = kBtnX;
  p.y = y;
  p.layer = 1;
  p.make = [&def] { return std::make_shared<rt::Clip>(def); };
  return p;
}

const rt::ClipDef& stillBox(const char* cls, const char* label, std::uint32_t rgba,
                            const char* picture) {
  // One definition per class name, kept for the run.
  static std::vector<std::unique_ptr<rt::ClipDef>> defs;
  auto d = std::make_unique<rt::ClipDef>(shell::boxDef(cls, 1, kBtnW, kBtnH, rgba, label));
  d->looks.front().look.picture = picture;
  d->staysPut = true;
  defs.push_back(std::move(d));
  return *defs.back();
}

const rt::ClipDef& soundSwitchDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef x;
    x.className = "MenuSoundSwitch";
    x.frames = 2;
    x.looks.push_back(
        shell::withPicture(shell::look(1, 1, kBtnW, kBtnH, 0x2a9d8fff, "sound: on"), "🔊"));
    x.looks.push_back(shell::withPicture(
        shell::look(2, 2, kBtnW, kBtnH, 0x6c757dff, "sound: off (muted)"), "🔇"));
    x.staysPut = true;
    return x;
  }();
  return d;
}

rt::ClipDef makeMenuDef() {
  rt::ClipDef d;
  d.className = "StageMenuPanel";
  d.frames = 2;
  // Open, it lies over the whole screen so nothing of the scene takes a touch.
  d.looks.push_back(shell::withPicture(
      shell::look(2, 2, shell::kScreenW, shell::kScreenH, 0x000000c0, "menu"), "⏸️"));
  static const rt::ClipDef& closeDef = stillBox("MenuCloseButton", "close", 0x457b9dff, "❌");
  static const rt::ClipDef& homeDef = stillBox("MenuHomeButton", "home", 0x457b9dff, "🏠");
  static const rt::ClipDef& reDef = stillBox("MenuRestartButton", "restart", 0x457b9dff, "🔄");
  static const rt::ClipDef& hintDef =
      stillBox("MenuHintButton", "hint (watch a video)", 0xe9c46aff, "💡");
  d.children.push_back(button("myuBtn", soundSwitchDef(), 260));
  d.children.push_back(button("closeBtn", closeDef, 400));
  d.children.push_back(button("home", homeDef, 540));
  d.children.push_back(button("reBtn", reDef, 680));
  d.children.push_back(button("hintBtn", hintDef, 820));
  return d;
}

}  // namespace

const rt::ClipDef& StageMenuPanel::def() {
  static const rt::ClipDef d = makeMenuDef();
  return d;
}

StageMenuPanel::StageMenuPanel() : rt::Clip(def()) {}

shell::AppRoot& StageMenuPanel::root() const {
  if (shell::AppRoot* r = parentObject.get()) return *r;
  return shell::app(*this);
}

void StageMenuPanel::onFrame(int f) {
  if (f == 2)
    open();
  else
    stop();
}

void StageMenuPanel::open() {
  rt::Engine& e = *engine();
  e.setMode(rt::InputMode::TouchPoint);  // its buttons answer touch ends
  e.onTick(this, "moveStage", [this] { moveStage(); });
  shell::AppRoot& app = shell::app(*this);
  video.prepare(*this);
  stop();
  platform::Store& store = shell::store(*this);
  parentObject = nearest<shell::AppRoot>();
  sound = store.flag("soundd");
  if (!sound) app.services().audio->setVolume(0);
  if (rt::Clip* sw = childAs<rt::Clip>("myuBtn")) sw->jumpStop(sound ? 2 : 1);
  if (rt::Node* b = child("hintBtn")) b->visible = hintOffered();
  e.on(child("myuBtn"), rt::Ev::TouchEnd, "myuBtnClick", [this](const rt::Touch&) { myuBtnClick(); });
  e.on(child("closeBtn"), rt::Ev::TouchEnd, "closeBtnClick", [this](const rt::Touch&) { closeBtnClick(); });
  e.on(child("home"), rt::Ev::TouchEnd, "homeClick", [this](const rt::Touch&) { homeClick(); });
  e.on(child("reBtn"), rt::Ev::TouchEnd, "reBtnClick", [this](const rt::Touch&) { reBtnClick(); });
}

// A root frame without a hint panel (the final scenes) has no hint to buy:
// there the button stays hidden, so no video is watched for nothing.
bool StageMenuPanel::hintOffered() const { return root().hint() != nullptr; }

// Every tick while open: the hint button, where a hint can be bought, is
// shown enabled and listens.
void StageMenuPanel::moveStage() {
  rt::Node* b = child("hintBtn");
  if (!b || !hintOffered()) return;
  b->alpha = 1;
  engine()->on(b, rt::Ev::TouchEnd, "hintBtnClick", [this](const rt::Touch&) { hintBtnClick(); });
}

void StageMenuPanel::myuBtnClick() {
  shell::sound(*this, "ClickSE");
  platform::Store& store = shell::store(*this);
  sound = store.flag("soundd");
  rt::Clip* sw = childAs<rt::Clip>("myuBtn");
  if (!sound) {
    store.put("soundd", true);
    if (sw) sw->jumpStop(2);
  } else {
    store.put("soundd", false);
    if (sw) sw->jumpStop(1);
  }
}

void StageMenuPanel::closeBtnClick() {
  reSet();
  jumpStop(1);
}

void StageMenuPanel::homeClick() {
  reSet();
  root().jumpStop("home");
}

void StageMenuPanel::reBtnClick() {
  reSet();
  shell::AppRoot& r = root();
  // A final scene that offers no board or no room skips that step.
  if (rt::Clip* room = r.game()) {
    if (auto* board = dynamic_cast<Board*>(room->child("bg"))) board->Reset();
    room->jumpStop(1);
  }
  jumpStop(1);
}

void StageMenuPanel::hintBtnClick() {
  video.show(*this, [this] { VideoOnReward(); });
}

// The completed-view report: reaches the menu while it stands on the root,
// open or closed; once the root has left the stage frame it is dropped.
void StageMenuPanel::VideoOnReward() {
  shell::AppRoot& r = root();
  if (rt::Clip* h = r.hint()) h->jumpStop(2);
  reSet();
  jumpStop(1);
  shell::RewardedVideo::withdraw(r);
}

void StageMenuPanel::reSet() {
  shell::AppRoot& r = root();
  if (!shell::store(*this).flag("soundd")) r.services().audio->setVolume(kVolumeOn);
  rt::Engine& e = *engine();
  e.off(child("home"), rt::Ev::TouchEnd, "homeClick");
  e.off(child("closeBtn"), rt::Ev::TouchEnd, "closeBtnClick");
  e.off(child("reBtn"), rt::Ev::TouchEnd, "reBtnClick");
  e.off(child("hintBtn"), rt::Ev::TouchEnd, "hintBtnClick");
  e.offTick(this, "moveStage");
}

}  // namespace frame
