/*
 * Defines the screens' buttons as thin variants of one press button and supplies the actions some
 * of them carry. Each row of the table below gives a size, colour, label and picture, then four
 * switches that styleOf() takes in the same order. Links and the home button act in onPressed(),
 * the capsule and close controls in onReleased(). Those release actions reach their target through
 * the button's holder, so a button works in whatever clip it is placed.
 */
#include "screens/press_buttons.h"

#include "screens/capsule.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace screens {

namespace {

constexpr double kW = 220, kH = 90;

// The four switches are plain booleans matched by position to the table's last columns, so two
// swapped values still compile. Change the order here and in the table together.
frame::PressStyle styleOf(bool clickSound, bool actBeforeOn, bool releases, bool releaseToOff) {
  frame::PressStyle s;
  s.clickSound = clickSound;
  s.actBeforeOn = actBeforeOn;
  s.releases = releases;
  s.releaseToOff = releaseToOff;
  return s;
}

// The holder as a clip, or null (a fixture or a holder of another kind).
rt::Clip* holderClip(const frame::PressButton& b) {
  return dynamic_cast<rt::Clip*>(b.parentObject.get());
}

// Opens a page in the system browser, in the same window.
void openPage(const rt::Node& n, const std::string& url) {
  shell::app(n).services().device->openUrl(url, "_self");
}

}  // namespace

// Each member: its style, its look and its two constructors.
#define SCREENS_PRESS_MEMBER(Cls, w, h, rgba, label, picture, ...)                  \
  frame::PressStyle Cls::pressStyle() { return styleOf(__VA_ARGS__); }              \
  const rt::ClipDef& Cls::def() {                                                   \
    static const rt::ClipDef d =                                                    \
        shell::withPicture(frame::pressButtonDef(#Cls, w, h, rgba, label), picture); \
    return d;                                                                       \
  }                                                                                 \
  Cls::Cls() : frame::PressButton(def(), pressStyle()) {}                           \
  Cls::Cls(const rt::ClipDef& look) : frame::PressButton(look, pressStyle()) {}

//                   class                  w    h    colour       label            picture sound  actFirst releases toOff
SCREENS_PRESS_MEMBER(SelectNavButton,       kW,  kH,  0x457b9dff, "go",            "➡️",    true,  true,  true,  true)
SCREENS_PRESS_MEMBER(AlbumPressButton,      kW,  kH,  0x457b9dff, "album",         "📖",    true,  true,  false, true)
SCREENS_PRESS_MEMBER(PrivacyLinkButton,     260, 60,  0x8d99aeff, "privacy policy", "🔒",  false, true,  true,  true)
SCREENS_PRESS_MEMBER(StickerShopLinkButton, kW,  kH,  0x06c755ff, "sticker shop",  "🛍️",    true,  true,  true,  true)
SCREENS_PRESS_MEMBER(CapsuleBuyButton,      kW,  120, 0xe63946ff, "buy: 10 coins", "🪙",    true,  true,  true,  false)
SCREENS_PRESS_MEMBER(CapsuleVideoButton,    kW,  120, 0xf4a261ff, "free: video",   "🎬",    true,  true,  true,  false)
SCREENS_PRESS_MEMBER(CollectionLinkButton,  kW,  kH,  0x2a9d8fff, "collection",    "🧸",    true,  true,  true,  true)
SCREENS_PRESS_MEMBER(CapsuleCloseButton,    120, 80,  0x6c757dff, "close",         "❌",    true,  true,  true,  true)
SCREENS_PRESS_MEMBER(PrizeCloseButton,      120, 80,  0x6c757dff, "close",         "❌",    true,  true,  true,  true)
SCREENS_PRESS_MEMBER(EndHomeButton,         kW,  kH,  0x1d3557ff, "home",          "🏠",    true,  false, true,  true)

#undef SCREENS_PRESS_MEMBER

// --- Web links ---------------------------------------------------------------------

std::string PrivacyLinkButton::address(const std::string& maker, const shell::Settings& s) {
  // The match is case-sensitive: a string with "ios" gets the android page. The path brings its
  // own slash, so the host setting must end without one.
  const bool apple = maker.find("iOS") != std::string::npos;
  return s.privacyHost + (apple ? "/apple/privacy-policy.html" : "/android/privacy-policy.html");
}

void PrivacyLinkButton::seni() {
  const shell::AppRoot& root = shell::app(*this);
  openPage(*this, address(root.services().device->maker(), root.settings()));
}

std::string StickerShopLinkButton::address(const shell::Settings& s) {
  // Built by joining the settings as they stand; the host must end without a slash here too.
  return s.shopHost + "/S/shop/sticker/author/" + s.authorNumber;
}

void StickerShopLinkButton::seni() { openPage(*this, address(shell::app(*this).settings())); }

// --- Actions ---------------------------------------------------------------------------

void CapsuleBuyButton::onReleased() {
  // In a holder that is not the capsule machine the cast gives null and the release does nothing
  // beyond its look and sound.
  if (auto* m = dynamic_cast<CapsuleMachinePanel*>(parentObject.get())) m->check();
}

void CollectionLinkButton::onReleased() {
  // The machine's frame 1 takes this button away: keep the root first.
  shell::AppRoot& root = shell::app(*this);
  // Shuts the machine before the root leaves the screen. From here on this button may be gone, so
  // the next line uses the local reference and no member. Without a clip as holder the jump to the
  // collection still happens.
  if (rt::Clip* m = holderClip(*this)) m->jumpStop(1);
  root.jumpStop("core");
}

void CapsuleCloseButton::onReleased() {
  rt::Clip* m = holderClip(*this);
  // reSet() runs while the machine is still on its open frame, before the jump takes its controls
  // away. The holder is kept in a local for that jump, and a clip of another kind skips reSet()
  // but still goes to frame 1.
  if (auto* machine = dynamic_cast<CapsuleMachinePanel*>(m)) machine->reSet();
  if (m) m->jumpStop(1);
}

void PrizeCloseButton::onReleased() {
  // Works for the prize displays and the home note alike because each keeps frame 1 as its closed
  // state.
  if (rt::Clip* h = holderClip(*this)) h->jumpStop(1);
}

// The one row of the table with actFirst false: the pressed look comes first, as this jump leaves
// the screen the button stands on.
void EndHomeButton::onPressed() { shell::app(*this).jumpStop("home"); }

}  // namespace screens
