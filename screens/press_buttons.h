// The press buttons of the screens: each member is frame::PressButton with
// its own style and, where it has one, a press or release action. The look
// of a member is its def(); a holder that wants another look (another label
// or size) passes its own definition, which must outlive the button (a
// function-local static).
#pragma once

#include <string>

#include "frame/press_button.h"
#include "shell/settings.h"

namespace screens {

// The stage select's home and album controls; no action of its own (the
// screen attaches its click handlers to the same control).
class SelectNavButton : public frame::PressButton {
 public:
  SelectNavButton();
  explicit SelectNavButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();
};

// An album page control: no release handler, so it stays "on" until a leave.
class AlbumPressButton : public frame::PressButton {
 public:
  AlbumPressButton();
  explicit AlbumPressButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();
};

// The home screen's privacy-policy link (`pBtn`): silent; opens the page on
// press.
class PrivacyLinkButton : public frame::PressButton {
 public:
  PrivacyLinkButton();
  explicit PrivacyLinkButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();

  // Opens the page in the system browser, same window.
  void seni();
  // The page for a device maker string: "/apple/" when it holds "iOS"
  // (exact case), "/android/" otherwise.
  static std::string address(const std::string& maker, const shell::Settings& s);

 protected:
  void onPressed() override { seni(); }
};

// The capsule machine's sticker-shop link: opens the shop on press.
class StickerShopLinkButton : public frame::PressButton {
 public:
  StickerShopLinkButton();
  explicit StickerShopLinkButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();

  void seni();
  static std::string address(const shell::Settings& s);

 protected:
  void onPressed() override { seni(); }
};

// The capsule machine's buy control (`g1btn`): its release calls the
// machine's check() and keeps the pressed look until a leave.
class CapsuleBuyButton : public frame::PressButton {
 public:
  CapsuleBuyButton();
  explicit CapsuleBuyButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();

 protected:
  void onReleased() override;
};

// The capsule machine's video control (`moveBtn`): look and sound only; the
// machine listens for the end of a touch on it. Stays "on" after a release.
class CapsuleVideoButton : public frame::PressButton {
 public:
  CapsuleVideoButton();
  explicit CapsuleVideoButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();
};

// The capsule machine's link to the collection: on release shuts the machine
// and sends the root to "core".
class CollectionLinkButton : public frame::PressButton {
 public:
  CollectionLinkButton();
  explicit CollectionLinkButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();

 protected:
  void onReleased() override;
};

// The capsule machine's close control: on release the machine's reSet() and
// the machine to frame 1.
class CapsuleCloseButton : public frame::PressButton {
 public:
  CapsuleCloseButton();
  explicit CapsuleCloseButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();

 protected:
  void onReleased() override;
};

// A close control of a prize display or of the home screen's note: on
// release its holder goes to frame 1.
class PrizeCloseButton : public frame::PressButton {
 public:
  PrizeCloseButton();
  explicit PrizeCloseButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();

 protected:
  void onReleased() override;
};

// The last screen's home button: on press, after the pressed look, the root
// goes to "home".
class EndHomeButton : public frame::PressButton {
 public:
  EndHomeButton();
  explicit EndHomeButton(const rt::ClipDef& look);
  static const rt::ClipDef& def();
  static frame::PressStyle pressStyle();

 protected:
  void onPressed() override;
};

}  // namespace screens
