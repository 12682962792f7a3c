// The press-button family, member by member, on a fixture holder that
// stands in for the last screen: sound on press, press and release actions,
// sliding off, staying pressed until a leave, both input modes.
#include <map>
#include <tuple>

#include "home_fixture.h"
#include "shell/looks.h"

namespace {

using namespace homefx;

// Puts one button at a time on a bare two-frame holder shown at the root's "reb" label, then
// drives it with taps or raw touches. A Member row states what is expected, and
// PressFixture::acted() reads the effect back from the running game. The tap suite runs the whole
// table in both input modes, the slide suite runs it once, and the last suite takes only the rows
// that stay on.
enum class Effect { Nothing, Page, RootCore, RootHome, HolderShut };

struct Member {
  const char* cls;
  bool click;    // ClickSE on press
  Effect effect;
  bool staysOn;  // still "on" after a release
};

// Effects that fire at touch down; onRelease() has those that wait for the release. Nothing is in
// neither, so acted() is expected to stay false for it throughout.
bool onPress(Effect e) { return e == Effect::Page || e == Effect::RootHome; }
bool onRelease(Effect e) { return e == Effect::RootCore || e == Effect::HolderShut; }

void PrintTo(const Member& m, std::ostream* os) { *os << m.cls; }

}  // namespace
namespace rt {
// googletest finds PrintTo by argument-dependent lookup, so it has to stand in the enum's own
// namespace; that is why the unnamed namespace is closed and reopened around it.
inline void PrintTo(InputMode m, std::ostream* os) { *os << (m == InputMode::Gesture ? "gestures" : "touch points"); }
}  // namespace rt
namespace {

// PressStaysOn picks rows 1, 4 and 5 by position, so a row inserted or moved here changes which
// buttons that suite tests.
const Member kMembers[] = {
    {"SelectNavButton", true, Effect::Nothing, false},
    {"AlbumPressButton", true, Effect::Nothing, true},
    {"PrivacyLinkButton", false, Effect::Page, false},
    {"StickerShopLinkButton", true, Effect::Page, false},
    {"CapsuleBuyButton", true, Effect::Nothing, true},  // its check() needs a machine
    {"CapsuleVideoButton", true, Effect::Nothing, true},
    {"CollectionLinkButton", true, Effect::RootCore, false},
    {"CapsuleCloseButton", true, Effect::HolderShut, false},
    {"PrizeCloseButton", true, Effect::HolderShut, false},
    {"EndHomeButton", true, Effect::RootHome, false},
};

// Inside the holder's 640 by 1136 look but well clear of the button placed at 200, 300, so a touch
// here lands on the holder.
constexpr double kAwayX = 620, kAwayY = 1120;  // the holder's empty background

// Builds one definition per member and keeps it for the whole run. A std::map never moves its
// elements, so references handed out earlier stay valid as more members are added.
const rt::ClipDef& holderDef(const std::string& member) {
  static std::map<std::string, rt::ClipDef> defs;
  auto it = defs.find(member);
  if (it != defs.end()) return it->second;
  rt::ClipDef c;
  c.className = "PressFixture";
  // Two frames make a shut visible: the holder is put on 2 and a close button sends it to 1. The
  // button stands on both, so its own frame can still be read after the shut.
  c.frames = 2;
  c.staysPut = true;
  c.looks.push_back(shell::look(1, 2, 640, 1136, 0xeeeeeeff, "fixture"));
  c.children.push_back(shell::place("btn", 1, 2, 200, 300, 1, shell::catalog().maker(member)));
  return defs.emplace(member, std::move(c)).first->second;
}

class PressFixture {
 public:
  // d is declared before o_, so the driver exists before the override is set. The override must be
  // in place before the jump to "reb", where the holder is built instead of the real end screen.
  explicit PressFixture(const Member& m)
      : m_(m), o_(shell::catalog(), "EndScreen", [cls = std::string(m.cls)] {
          return rt::make<rt::Clip>(holderDef(cls));
        }) {
    d.toHome();
    d.root().jumpStop("reb");
    holder().jumpStop(2);
    // clicks0_ is still 0 here, so clicks() returns the raw total, which becomes the baseline for
    // later calls.
    clicks0_ = clicks();
  }

  GameDriver d;

  rt::Clip& holder() { return dynamic_cast<rt::Clip&>(d.get("endScreen")); }
  int btnFrame() { return d.frame("endScreen.btn"); }
  int clicks() { return d.sim().audio().effectCount("ClickSE") - clicks0_; }
  // Whether the member's action has taken place.
  bool acted() {
    switch (m_.effect) {
      case Effect::Nothing: return false;
      case Effect::Page: return d.sim().device().urls().size() == 1;
      case Effect::RootCore: return d.rootLabel() == "core";
      case Effect::RootHome: return d.rootLabel() == "home";
      // The root label is tested first, so the holder is looked up only while its screen is
      // showing.
      case Effect::HolderShut: return d.rootLabel() == "reb" && holder().frame() == 1;
    }
    return false;
  }
  bool gone() { return d.rootLabel() != "reb"; }
  std::pair<double, double> at() { return d.touchPoint("endScreen.btn"); }

 private:
  Member m_;
  shell::Catalog::Override o_;
  int clicks0_ = 0;
};

class PressTap : public ::testing::TestWithParam<std::tuple<Member, rt::InputMode>> {};

TEST_P(PressTap, TapPlaysTheClickOnceAndActs) {
  const auto& [m, mode] = GetParam();
  PressFixture f(m);
  // Set after the fixture has arrived at "reb", so only the tap itself runs in the chosen mode.
  f.d.engine().setMode(mode);
  ASSERT_EQ(f.btnFrame(), 1);
  f.d.tap("endScreen.btn");
  EXPECT_EQ(f.clicks(), m.click ? 1 : 0);
  EXPECT_EQ(f.acted(), m.effect != Effect::Nothing);
  // Once the root has gone to "core" or "home" there is no holder button left to read.
  if (!f.gone()) {
    EXPECT_EQ(f.btnFrame(), m.staysOn ? 2 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Members, PressTap,
                         ::testing::Combine(::testing::ValuesIn(kMembers),
                                            ::testing::Values(rt::InputMode::TouchPoint,
                                                              rt::InputMode::Gesture)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).cls) +
                                  (std::get<1>(info.param) == rt::InputMode::Gesture ? "_Gestures"
                                                                                     : "_TouchPoints");
                         });

class PressSlide : public ::testing::TestWithParam<Member> {};

TEST_P(PressSlide, SlidingOffReturnsToOffWithoutTheRelease) {
  const Member& m = GetParam();
  PressFixture f(m);
  auto [x, y] = f.at();
  rt::Engine& e = f.d.engine();
  e.touchDown(0, x, y);
  EXPECT_EQ(f.clicks(), m.click ? 1 : 0);
  // At touch down only the press effects may have happened; a release effect showing here would be
  // too early.
  EXPECT_EQ(f.acted(), onPress(m.effect));
  // Among the rows this is EndHomeButton, whose press already leads home.
  if (f.gone()) return;  // the press action left the screen
  EXPECT_EQ(f.btnFrame(), 2);
  e.touchMove(0, kAwayX, kAwayY);
  EXPECT_EQ(f.btnFrame(), 1);
  e.touchUp(0, kAwayX, kAwayY);
  if (onRelease(m.effect)) {
    EXPECT_FALSE(f.acted());
  }

  // A later touch that ends over the button is a release.
  e.touchDown(0, kAwayX, kAwayY);
  // This touch began on the background, so the button never saw a press; moving onto it and
  // lifting is still enough to fire a release action.
  e.touchMove(0, x, y);
  e.touchUp(0, x, y);
  if (onRelease(m.effect)) {
    EXPECT_TRUE(f.acted());
  }
  if (!f.gone()) {
    EXPECT_EQ(f.btnFrame(), 1);
  }
  // The second touch came in by a move, not a press, so the count stays where the first touch left
  // it.
  EXPECT_EQ(f.clicks(), m.click ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Members, PressSlide, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.cls); });

class PressStaysOn : public ::testing::TestWithParam<Member> {};

TEST_P(PressStaysOn, PressedLookHoldsUntilALeave) {
  const Member& m = GetParam();
  PressFixture f(m);
  f.d.tap("endScreen.btn");
  ASSERT_EQ(f.btnFrame(), 2);
  f.d.tap("endScreen.btn");  // still on "on": the press does nothing
  EXPECT_EQ(f.clicks(), 1);
  EXPECT_EQ(f.btnFrame(), 2);

  f.d.engine().touchDown(0, kAwayX, kAwayY);  // the pointer leaves the button
  f.d.engine().touchUp(0, kAwayX, kAwayY);
  EXPECT_EQ(f.btnFrame(), 1);
  f.d.tap("endScreen.btn");
  EXPECT_EQ(f.clicks(), 2);
  EXPECT_EQ(f.btnFrame(), 2);
}

// The rows with staysOn set: AlbumPressButton, CapsuleBuyButton and CapsuleVideoButton. A new row
// with staysOn has to be added here by hand.
INSTANTIATE_TEST_SUITE_P(Members, PressStaysOn,
                         ::testing::Values(kMembers[1], kMembers[4], kMembers[5]),
                         [](const auto& info) { return std::string(info.param.cls); });

// Both classes get the same definition, built under the name SelectNavButton, yet the album button
// still does not release: the style comes from the class and not from the look.
TEST(PressButtons, OwnLookKeepsTheBehaviour) {
  static const rt::ClipDef look = frame::pressButtonDef("SelectNavButton", 300, 80, 0x123456ff, "home");
  screens::SelectNavButton b(look);
  EXPECT_EQ(b.def().labelFrame("on"), 2);
  EXPECT_TRUE(b.style().clickSound);
  EXPECT_FALSE(screens::AlbumPressButton(look).style().releases);
}

}  // namespace
