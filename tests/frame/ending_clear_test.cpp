// The clear panel: the saved clear, its 60-frame animation, next, retry and
// home outside and inside random play, the coins, and the share button.
#include "ending_fixture.h"

#include <stdexcept>

#include "frame/clear.h"

namespace {

using drive::DriveError;
using endtest::Ending;

// Paths of the panel's four buttons, which appear together once its animation has finished.
const char* const kButtons[] = {"game.sc.nextBtn", "game.sc.reBtn", "game.sc.homeBtn",
                                "game.sc.snsBtn"};

class Clear : public Ending {
 protected:
  // Call this before clearAtDoor: the panel shows the stored balance as soon as it appears, and
  // looks at ranflag to decide whether coins are shown at all.
  void randomPlay(int coins) {
    app().ranflag = true;  // as the home screen sets it
    d.sim().stores().open("tapdoor").put("coin", std::int32_t{coins});
  }
  // Counted from the moment the panel shows. One tick fewer leaves the buttons hidden.
  void awaitButtons() { d.tick(endtest::kPanelTicks); }
  std::string coinText() { return d.text("game.sc.gmc.bar1.scoreTextField"); }
};

class ClearSaves : public Clear, public ::testing::WithParamInterface<int> {};

TEST_P(ClearSaves, ShowingThePanelSavesTheNextStageAndHidesTheButtons) {
  const int stage = GetParam();
  enter("DoorProp", stage);
  // The key names the stage that is opened, not the one cleared: clearing stage 5 sets "stc6".
  const std::string key = "stc" + std::to_string(stage + 1);
  EXPECT_FALSE(d.flag(key));
  clearAtDoor();
  EXPECT_EQ(d.get("game.sc").className(), "Stage" + std::to_string(stage) + "ClearPanel");
  EXPECT_TRUE(d.flag(key));
  EXPECT_EQ(count("seicouSE"), 1);
  EXPECT_FALSE(d.visible("game.meBtn"));
  EXPECT_EQ(d.frame("game.sc.gmc"), 1);
  for (const char* b : kButtons) {
    EXPECT_FALSE(d.visible(b)) << b;
    EXPECT_THROW(d.tap(b), DriveError) << b;
  }
  EXPECT_FALSE(d.visible("game.sc.gmc.bar1"));
  // The panel covers the scene: the old man, still armed, cannot be reached.
  EXPECT_THROW(d.touchPoint("game.bg.ojiMc"), DriveError);
  // Stops one tick short of the end to pin the moment: the next tick brings frame 60 and the
  // buttons together.
  d.tick(endtest::kPanelTicks - 1);
  EXPECT_FALSE(d.visible("game.sc.nextBtn"));
  d.tick(1);
  EXPECT_EQ(d.frame("game.sc.gmc"), 60);
  for (const char* b : kButtons) EXPECT_TRUE(d.visible(b)) << b;
  // Full opacity is the normal look of retry; in random play the same button is shown at 0.5.
  EXPECT_EQ(d.get("game.sc.reBtn").alpha, 1);
  EXPECT_FALSE(d.visible("game.sc.gmc.pointMc"));
  EXPECT_FALSE(d.visible("game.sc.gmc.bar1"));
  EXPECT_FALSE(d.key("coin").has_value());  // no coins outside random play
}

// Stage 29 is the upper end, since its clear writes "stc30", the last key there is.
INSTANTIATE_TEST_SUITE_P(Stages, ClearSaves, ::testing::Values(2, 5, 29),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

// Valid stages are 1 to 29, and the key is one ahead of the stage, hence "stc2" to "stc30". The
// constructor throws on either side of that range.
TEST(ClearPanelTable, KeysRunFromStc2ToStc30AndOtherStagesAreRefused) {
  EXPECT_EQ(frame::ClearPanel::clearKey(1), "stc2");
  EXPECT_EQ(frame::ClearPanel::clearKey(29), "stc30");
  EXPECT_EQ(frame::ClearPanel::className(17), "Stage17ClearPanel");
  EXPECT_THROW(frame::ClearPanel(0), std::out_of_range);
  EXPECT_THROW(frame::ClearPanel(30), std::out_of_range);
}

// --- Outside random play ----------------------------------------------------------

struct ButtonCase {
  const char* name;
  const char* button;
  const char* label;  // where the root goes; empty: it stays and the room restarts
};
// GoogleTest finds this overload by the argument's type and uses it to print the case's name in
// its output.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ClearButtons : public Clear, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ClearButtons, EachButtonLeadsOn) {
  const ButtonCase& c = GetParam();
  enter();
  clearAtDoor();
  awaitButtons();
  d.tap(c.button);
  // An empty label marks the retry case, where the root does not move. The other buttons leave the
  // stage, so the room must be gone and there is nothing more to look at.
  if (*c.label) {
    EXPECT_EQ(d.rootLabel(), c.label);
    EXPECT_FALSE(d.exists("game"));
    return;
  }
  EXPECT_EQ(d.rootLabel(), "st5");
  EXPECT_EQ(room().frame(), 1);
  // The restarted room has to play its start animation before the panel, the door and the menu
  // button can be checked in their fresh state.
  d.awaitPlay();
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  EXPECT_TRUE(d.visible("game.meBtn"));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ClearButtons,
    ::testing::Values(ButtonCase{"Next", "game.sc.nextBtn", "select"},
                      ButtonCase{"Retry", "game.sc.reBtn", ""},
                      ButtonCase{"Home", "game.sc.homeBtn", "home"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clear, ShareButtonOnlyClicksAndShowsItsPressedLook) {
  enter();
  clearAtDoor();
  awaitButtons();
  d.press("game.sc.snsBtn");
  EXPECT_EQ(count("ClickSE"), 1);
  EXPECT_EQ(d.frame("game.sc.snsBtn"), 2);
  d.release("game.sc.snsBtn");
  EXPECT_EQ(d.frame("game.sc.snsBtn"), 1);
  // A second full tap sounds again, so the button stays armed after use, while the root, room and
  // panel stay where they are.
  d.tap("game.sc.snsBtn");
  EXPECT_EQ(count("ClickSE"), 2);
  EXPECT_EQ(d.rootLabel(), "st5");
  EXPECT_EQ(d.frame("game.sc"), 2);
  EXPECT_EQ(room().frame(), 2);
}

// --- Random play ------------------------------------------------------------------------

TEST_F(Clear, RandomPlayPaysFiveCoinsAtFrame60AndGreysRetry) {
  enter();
  randomPlay(40);
  clearAtDoor();
  EXPECT_TRUE(d.visible("game.sc.gmc.bar1"));
  EXPECT_TRUE(d.visible("game.sc.gmc.pointMc"));
  EXPECT_EQ(coinText(), "40");
  d.tick(endtest::kPanelTicks - 1);
  EXPECT_EQ(coinText(), "40");
  EXPECT_EQ(d.integer("coin"), 40);
  // This tick reaches frame 60, where the 5 coins are added to the store and to the text alike: 40
  // becomes 45.
  d.tick(1);
  EXPECT_EQ(d.integer("coin"), 45);
  EXPECT_EQ(coinText(), "45");
  EXPECT_TRUE(d.visible("game.sc.gmc.pointMc"));
  ASSERT_TRUE(d.visible("game.sc.reBtn"));
  EXPECT_EQ(d.get("game.sc.reBtn").alpha, 0.5);
  // Greyed retry is touchable and does nothing.
  d.tap("game.sc.reBtn");
  EXPECT_EQ(room().frame(), 2);
  EXPECT_EQ(d.frame("game.sc"), 2);
  // The panel stays on frame 60 from here on, so a payment repeated on each tick would show as a
  // larger balance.
  d.tick(30);
  EXPECT_EQ(d.integer("coin"), 45);  // paid once
  EXPECT_TRUE(d.flag("stc6"));
}

// A starting balance, the text shown before the pay, and the balance expected after it, which the
// text must match too.
struct CoinCase {
  const char* name;
  std::optional<std::int32_t> stored;  // none: never written
  const char* shownBefore;
  std::int32_t after;
};
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class RandomCoins : public Clear, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(RandomCoins, BalanceShownBeforeAndAfterThePay) {
  const CoinCase& c = GetParam();
  enter();
  // Sets the flag directly because randomPlay writes a balance every time, and the first case
  // needs the key to be absent.
  app().ranflag = true;
  if (c.stored) d.sim().stores().open("tapdoor").put("coin", *c.stored);
  clearAtDoor();
  EXPECT_EQ(coinText(), c.shownBefore);
  awaitButtons();
  EXPECT_EQ(d.integer("coin"), c.after);
  EXPECT_EQ(coinText(), std::to_string(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Balances, RandomCoins,
    ::testing::Values(CoinCase{"NeverWritten", std::nullopt, "0", 5},
                      // A balance at the top of the range does not wrap round.
                      CoinCase{"AtTheTop", 2147483647, "2147483647", 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases fit stage = floor(u * 29) + 1. For example 0.035 * 29 is 1.015, giving stage 2, and
// 0.9999 * 29 is about 28.997, giving 29, so both ends of the range are reached.
struct DrawCase {
  double u;
  int stage;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << "u " << c.u << " to stage " << c.stage; }

class RandomDraws : public Clear, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(RandomDraws, NextGoesToTheStageDrawn) {
  enter();
  randomPlay(0);
  clearAtDoor();
  awaitButtons();
  // The value must be queued before the tap, since the draw happens in the button's handler. An
  // empty queue afterwards proves that it was used.
  d.sim().device().pushRandom(GetParam().u);
  d.tap("game.sc.nextBtn");
  EXPECT_EQ(d.sim().device().randomQueued(), 0u);
  EXPECT_EQ(d.rootLabel(), "st" + std::to_string(GetParam().stage));
  EXPECT_TRUE(app().ranflag);
}

INSTANTIATE_TEST_SUITE_P(Uniform, RandomDraws,
                         ::testing::Values(DrawCase{0.0, 1}, DrawCase{0.035, 2},
                                           DrawCase{0.5, 15}, DrawCase{0.9999, 29}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(Clear, DrawOfTheSameStageLeavesEverythingAndHomeInert) {
  enter();
  randomPlay(10);
  clearAtDoor();
  awaitButtons();
  // Kept to compare with the panel found after the tap: a rebuilt panel would be a different node.
  rt::Ref<rt::Node> panel = &d.get("game.sc");
  // 4.5 / 29 times 29 is 4.5, which falls in the middle of stage 5's share and so keeps clear of
  // rounding at its edges.
  d.sim().device().pushRandom(4.5 / 29);  // stage 5 again
  d.tap("game.sc.nextBtn");
  EXPECT_EQ(d.rootLabel(), "st5");
  EXPECT_EQ(panel.get(), d.find("game.sc"));  // nothing rebuilt
  EXPECT_EQ(d.frame("game.sc"), 2);
  EXPECT_EQ(d.frame("game.sc.gmc"), 60);
  EXPECT_TRUE(d.visible("game.sc.nextBtn"));
  // The 10 coins at the start plus the 5 already paid; drawing the same stage pays nothing more.
  EXPECT_EQ(d.integer("coin"), 15);
  // Home lost its handler with that press.
  d.tap("game.sc.homeBtn");
  EXPECT_EQ(d.rootLabel(), "st5");
  d.tick(5);
  EXPECT_EQ(d.integer("coin"), 15);
  // Next draws again.
  d.sim().device().pushRandom(0.0);
  // Unlike home, next keeps its handler after the first press, so a draw of 0.0 now leads to stage
  // 1.
  d.tap("game.sc.nextBtn");
  EXPECT_EQ(d.rootLabel(), "st1");
}

// Home works here because next has not been pressed before it. ranflag survives the way home, so
// code there can still find it set.
TEST_F(Clear, HomeInRandomPlayLeavesRandomPlayOn) {
  enter();
  randomPlay(0);
  clearAtDoor();
  awaitButtons();
  d.tap("game.sc.homeBtn");
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_TRUE(app().ranflag);
}

}  // namespace
