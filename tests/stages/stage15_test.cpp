// Stage 15 played as a person would: two jars of water, the bamboo's six
// frames counted against the drops, the shoot, and the door that always fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/hint.h"
#include "stage15_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

// Plays the stage through taps, drags and ticks, and checks frames, tray, arrows and sounds
// between them. The fixture enters the stage afresh for each test, and its helpers chain into a
// full run: water for both jars, pour, awaitTake(3), pour, awaitTake(5), then the shoot. The door
// tests reuse these helpers to reach different moments before one shared check of the failure.
class Stage15 : public stageplay::StagePlay {
 public:
  void SetUp() override {
    d.toHome();
    d.enterStage(15);
  }
  int take() { return d.frame("game.bg.takeMc"); }
  rt::Node* jar(char which) {
    return d.findClass(&board(), std::string("Stage15PickupItem17") + which);
  }
  // Jar 'A' is reached in view 1, any other letter in view 3. The first tap opens the jar and the
  // second puts the water in the tray; the item window is then closed for the next step.
  void water(char which) {
    toView(which == 'A' ? 1 : 3);
    d.tap(jar(which), "a jar");
    d.tap(jar(which), "a jar");
    d.tap("game.itWin.closeBtn");
  }
  void pour() {
    toView(2);
    d.drag("game.item17mc", "game.bg.takeMc.hMc");
  }
  // Waits for the frame alone, not for the arrows to come back.
  void awaitTake(int f) { d.tickUntil([&] { return take() == f; }, 100); }
};

TEST_F(Stage15, RoadToTheClear) {
  EXPECT_EQ(take(), 1);
  toView(1);
  d.tap(jar('A'), "the blue jar");
  EXPECT_TRUE(d.trayNames().empty()) << "the first touch only opens it";
  d.tap(jar('A'), "the blue jar");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item17mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5) << "every two-touch pickup shows picture 5";
  d.tap("game.itWin.closeBtn");
  water('B');
  EXPECT_EQ(d.trayNames().size(), 2u);

  pour();
  EXPECT_EQ(take(), 2);
  EXPECT_EQ(d.trayNames().size(), 1u);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  // A pour moves the bamboo to an even frame and hides the arrows. It grows for 29 ticks and then
  // rests on the next odd frame: 2 becomes 3 here, 4 becomes 5 below.
  d.tick(29);
  EXPECT_EQ(take(), 3);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));

  pour();
  EXPECT_EQ(take(), 4);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(29);
  EXPECT_EQ(take(), 5);
  EXPECT_TRUE(d.visible("game.rightBtn"));

  rt::Node* shoot = d.findClass(&board(), "Stage15FinishProp");
  ASSERT_NE(shoot, nullptr);
  d.tap(shoot, "the shoot");
  // Seven ticks, then one, pin the exact moment: opening a tick early fails the first check, a
  // tick late the second.
  d.tick(7);
  EXPECT_EQ(take(), 5) << "the shoot opens over its frames 2 to 9";
  d.tick(1);
  EXPECT_EQ(take(), 6);
  expectEnded();
  // The same pairing for truSE, which plays on the ninth tick after frame 6 shows.
  d.tick(8);
  EXPECT_EQ(count("truSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("truSE"), 1);
  awaitClear();
  expectClearedOnPictureOne(15);
}

// The door fails at every moment, with failure picture 1.
struct DoorCase {
  // Used as the test name's suffix, so it must be unique and hold no spaces.
  const char* name;
  // Brings the stage to the moment the door is touched; an empty body means right after entering.
  std::function<void(Stage15&)> before;
};

class Stage15Door : public Stage15, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Stage15Door, AlwaysFails) {
  GetParam().before(*this);
  // The cases arrive at different frames, 1 or 5, so the value is kept to show that the failure
  // leaves the bamboo alone.
  const int before = take();
  toView(1);
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  expectEnded();
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_FALSE(d.flag("stc16"));
  EXPECT_EQ(take(), before);
  EXPECT_EQ(d.frame("game.sc"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Stage15Door,
    ::testing::Values(DoorCase{"AtOnce", [](Stage15&) {}},
                      DoorCase{"WaterInTheTray", [](Stage15& t) { t.water('A'); }},
                      DoorCase{"BambooFullGrown",
                               [](Stage15& t) {
                                 t.water('A');
                                 t.water('B');
                                 t.pour();
                                 // The second pour must wait for frame 3: dropped during frame 2,
                                 // the water would return to the tray and frame 5 would never
                                 // come.
                                 t.awaitTake(3);
                                 t.pour();
                                 t.awaitTake(5);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The water only lands while the bamboo waits: a drop while it grows, or off
// its hit area, goes back to the tray and changes nothing.
TEST_F(Stage15, EachDropStepsOneFrameOnlyWhileTheBambooWaits) {
  water('A');
  water('B');
  toView(2);
  d.dragTo("game.item17mc", 100, 850);
  EXPECT_EQ(take(), 1);
  EXPECT_EQ(d.trayNames().size(), 2u);
  pour();
  EXPECT_EQ(take(), 2);
  // Well short of the 29 ticks the growth takes, so the bamboo is still on frame 2.
  d.tick(5);
  // The second water over the bamboo while it grows: no hit area to land on.
  auto [x, y] = d.touchPoint("game.bg.takeMc");
  d.dragTo("game.item17mc", x, y);
  EXPECT_EQ(take(), 2);
  EXPECT_EQ(d.trayNames().size(), 1u);
  awaitTake(3);
  pour();
  EXPECT_EQ(take(), 4);
  EXPECT_TRUE(d.trayNames().empty());
}

TEST_F(Stage15, TheShootAnswersOneTouch) {
  water('A');
  water('B');
  pour();
  awaitTake(3);
  pour();
  awaitTake(5);
  rt::Node* shoot = d.findClass(&board(), "Stage15FinishProp");
  d.tap(shoot, "the shoot");
  d.tick(2);
  const int f = dynamic_cast<rt::Clip&>(*shoot).frame();
  // The touch listener is already gone while the shoot is still opening, so the next frame comes
  // from the tick and not from a touch.
  EXPECT_FALSE(d.engine().has(shoot, rt::Ev::TouchEnd, "onTouchEnd"));
  d.tick();
  EXPECT_EQ(dynamic_cast<rt::Clip&>(*shoot).frame(), f + 1) << "it plays on by itself";
  awaitClear();
  EXPECT_EQ(count("truSE"), 1);
}

TEST_F(Stage15, HintsLeadToTheClear) {
  EXPECT_EQ(frame::hintSteps(15), 3);
  road15(d);
  EXPECT_TRUE(d.flag("stc16"));
}

// Each emptied jar touched again: none hands out more water, and the
// bamboo still grows and clears.
TEST_F(Stage15, PartsThatAnswerOnceDoNotAnswerAgain) {
  water('A');
  answeronce::expectNoSecondAnswer(d, jar('A'), "the emptied jar of the first room");
  water('B');
  answeronce::expectNoSecondAnswer(d, jar('B'), "the emptied jar of the last room");
  pour();
  // Unlike awaitTake, this also waits for the left arrow to return before the next pour.
  d.tickUntil([&] { return take() == 3 && d.visible("game.leftBtn"); }, 100);
  pour();
  d.tickUntil([&] { return take() == 5 && d.visible("game.leftBtn"); }, 100);
  d.tap(d.findClass(&board(), "Stage15FinishProp"), "the shoot");
  awaitClear();
  EXPECT_TRUE(d.flag("stc16"));
}

}  // namespace
