/*
 * Runs a two-frame button whose handlers follow its frame: "off" listens for a press, "on" for the
 * pointer leaving and, if the style allows, for a release. Each handler takes itself off before
 * changing frame, and entering a frame attaches what that frame needs.
 */
#include "frame/press_button.h"

#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

// Scales each colour part to 7/10, rounding down, and keeps the lowest byte: 0x457b9dff becomes
// 0x30566dff.
std::uint32_t darker(std::uint32_t rgba) {
  auto part = [&](int shift) { return ((rgba >> shift) & 0xffu) * 7 / 10; };
  return (part(24) << 24) | (part(16) << 16) | (part(8) << 8) | (rgba & 0xffu);
}

}  // namespace

PressButton::PressButton(const rt::ClipDef& def) : PressButton(def, PressStyle{}) {}

PressButton::PressButton(const rt::ClipDef& def, PressStyle style) : Clip(def), style_(style) {}

void PressButton::ClickSound() { shell::sound(*this, "ClickSE"); }

void PressButton::onFrame(int f) {
  stop();
  if (f == 1) {
    parentObject = holder();
    engine()->on(this, rt::Ev::Press, kPress, [this](const rt::Touch&) { press(); });
  } else if (f == 2) {
    if (style_.releases)
      engine()->on(this, rt::Ev::Release, kRelease, [this](const rt::Touch&) { release(); });
    engine()->on(this, rt::Ev::Leave, kLeave, [this](const rt::Touch&) { leave(); });
  }
}

void PressButton::press() {
  if (style_.clickSound) ClickSound();
  engine()->off(this, rt::Ev::Press, kPress);
  if (style_.actBeforeOn) {
    onPressed();
    jumpStop("on");  // does nothing once the action took the button away
  } else {
    jumpStop("on");
    onPressed();
  }
}

// With releaseToOff unset the button stays "on" and its leave handler can still turn it off.
// onReleased runs after any jump.
void PressButton::release() {
  engine()->off(this, rt::Ev::Release, kRelease);
  if (style_.releaseToOff) jumpStop("off");
  onReleased();
}

// Leaving turns the button off without calling onReleased, so a press dragged away triggers no
// release action.
void PressButton::leave() {
  engine()->off(this, rt::Ev::Leave, kLeave);
  jumpStop("off");
}

rt::ClipDef pressButtonDef(const char* className, double w, double h, std::uint32_t rgba,
                           const char* label) {
  return pressButtonDef(className, w, h, rgba, label, darker(rgba));
}

rt::ClipDef pressButtonDef(const char* className, double w, double h, std::uint32_t rgba,
                           const char* label, std::uint32_t onRgba) {
  rt::ClipDef d;
  d.className = className;
  d.frames = 2;
  // press, release and leave jump by these names, so they must stay as spelled.
  d.labels = {{"off", 1}, {"on", 2}};
  d.looks.push_back(shell::look(1, 1, w, h, rgba, label));
  d.looks.push_back(shell::look(2, 2, w, h, onRgba, label));
  return d;
}

}  // namespace frame
