// Press buttons: two frames, "off" (1) and "on" (2). A press plays ClickSE
// and shows "on"; a release or the pointer leaving shows "off" again. What a
// button does is its own press or release action, or its holder's handler.
#pragma once

#include <cstdint>

#include "runtime/engine.h"

namespace frame {

// How a member of the family differs from the plain pattern.
struct PressStyle {
  bool clickSound = true;    // ClickSE on press
  bool actBeforeOn = true;   // the press action runs before "on" (else after)
  bool releases = true;      // "on" attaches a release handler
  bool releaseToOff = true;  // the release goes back to "off" (else stays "on")
};

class PressButton : public rt::Clip {
 public:
  explicit PressButton(const rt::ClipDef& def);
  PressButton(const rt::ClipDef& def, PressStyle style);

  rt::Ref<rt::Node> parentObject;  // the holder, kept on "off"

  // Plays ClickSE once.
  void ClickSound();
  const PressStyle& style() const { return style_; }

  // Handler names, as registered on the button.
  static constexpr const char* kPress = "MouseDownFunc";
  static constexpr const char* kRelease = "MouseUpFunc";
  static constexpr const char* kLeave = "MouseRollOutFunc";

 protected:
  void onFrame(int f) override;
  // The button's own actions; nothing by default.
  virtual void onPressed() {}
  virtual void onReleased() {}

 private:
  void press();
  void release();
  void leave();

  PressStyle style_;
};

// A two-frame press-button look: "off" and "on". The "on" frame draws the same
// rectangle in a darker shade unless `onRgba` is given.
rt::ClipDef pressButtonDef(const char* className, double w, double h, std::uint32_t rgba,
                           const char* label);
rt::ClipDef pressButtonDef(const char* className, double w, double h, std::uint32_t rgba,
                           const char* label, std::uint32_t onRgba);

}  // namespace frame
