// Stage 6 played as a person would: two rice balls from two lunch boxes for
// the hungry hero, the hero touched once he is strong, the door and the old
// man as traps, and the second rice ball given too early.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "testing/game_driver.h"
#include "stage06_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

using drive::DriveError;

// Ticks after a rice ball is dropped: the first meal ends at its frame 15, the
// second at its frame 30; the hero breaks out in 60 frames.
constexpr int kMealA = 14, kMealB = 29, kBreakOut = 59;
// A 30-frame ending shows its result on the 29th tick after it started.
constexpr int kEndingTicks = 29;
// A drag takes this many ticks from the finger going down to the release.
constexpr int kDragTicks = 5;

class Stage6 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(6); }
  rt::Clip& box(int i) {
    return dynamic_cast<rt::Clip&>(*lunchBoxes06(d).at(static_cast<std::size_t>(i)));
  }
  int mirv() { return d.frame("game.bg.mirvMc"); }

  // Box 0 stands in view 1, box 1 in view 3.
  void takeRiceBall(int i) {
    toView(i == 0 ? 1 : 3);
    d.tap(&box(i), "the lunch box");
    d.tap(&box(i), "the open lunch box");
    d.tap("game.itWin.closeBtn");
  }
  void takeBoth() {
    takeRiceBall(0);
    takeRiceBall(1);
  }
  void feed() {
    toView(2);
    d.drag("game.item3mc", "game.bg.mirvMc.hMc");
  }
  void tapHero() { d.tap("game.bg.mirvMc.hMc"); }
  void tapDoor() {
    toView(2);
    d.tap("game.bg.dBox");
  }
  void tapOji() {
    toView(2);
    d.tap("game.bg.ojiMc");
  }
  // Both meals over: the hero is strong.
  void strong() {
    takeBoth();
    feed();
    d.tick(kMealA);
    feed();
    d.tick(kMealB);
  }

  // A fresh attempt: the frame's, with the door on its frame 3, and this
  // stage's parts.
  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(board().aflag);
    EXPECT_FALSE(board().itemflag);
    EXPECT_FALSE(d.exists("game.item3mc"));
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(oji(), 1);
    EXPECT_EQ(mirv(), 1);
    EXPECT_EQ(box(0).frame(), 1);
    EXPECT_EQ(box(1).frame(), 1);
  }
  void retryFromTheOverlay() {
    retryFromOverlay();
    expectFresh();
  }
};

TEST_F(Stage6, RoadToTheClear) {
  enter();
  expectFresh();

  // The first lunch box: one touch opens it, the next hands out the rice ball.
  toView(1);
  d.tap(&box(0), "the lunch box");
  EXPECT_EQ(box(0).frame(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  d.tap(&box(0), "the open lunch box");
  EXPECT_EQ(box(0).frame(), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item3mc"});
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  EXPECT_TRUE(board().itemflag);
  d.tap("game.itWin.closeBtn");
  d.tap(&box(0), "the empty lunch box");
  EXPECT_EQ(d.trayNames().size(), 1u);

  // The hero is not strong yet: touching him does nothing.
  toView(2);
  tapHero();
  EXPECT_EQ(mirv(), 1);

  feed();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(mirv(), 2);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(kMealA - 1);
  EXPECT_EQ(mirv(), 2);
  d.tick(1);
  EXPECT_EQ(mirv(), 3);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(board().aflag);
  tapHero();
  EXPECT_EQ(mirv(), 3);

  takeRiceBall(1);
  feed();
  EXPECT_EQ(mirv(), 4);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tick(kMealB - 1);
  EXPECT_EQ(mirv(), 4);
  EXPECT_FALSE(board().aflag);
  d.tick(1);
  EXPECT_EQ(mirv(), 5);
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(d.visible("game.leftBtn"));

  tapHero();
  EXPECT_EQ(mirv(), 6);
  expectEnded();
  d.tick(kBreakOut - 1);
  EXPECT_FALSE(d.frame("game.sc") == 2);
  d.tick(1);
  EXPECT_EQ(d.frame("game.sc"), 2);
  expectClearedOnPictureOne(6);
  EXPECT_EQ(door(), 3);
  expectEnded();
  nextFromTheClearPanel();
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
}

TEST_F(Stage6, TheRoadHelperReachesTheClear) {
  enter();
  road06(d);
  expectClearShown(6, 1);
}

// The hero counts rice balls against his frames: each drop steps him one
// frame on from wherever he stands. The second ball given while the first
// meal runs skips that meal's own step, so he never grows strong; the menu's
// restart is the way out.
struct DropCase {
  const char* name;
  int secondDropAt;  // ticks after the first drop when the second is released
  int afterDrop;     // the hero's frame right after the second drop
  bool strong;       // he reaches frame 5 and the stage can be cleared
};

class Stage6Drops : public Stage6, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Stage6Drops, SecondRiceBallAgainstTheFirstMeal) {
  const DropCase c = GetParam();
  enter();
  takeBoth();
  feed();
  ASSERT_EQ(mirv(), 2);
  d.tick(c.secondDropAt - kDragTicks);
  feed();
  EXPECT_EQ(mirv(), c.afterDrop);
  EXPECT_TRUE(d.trayNames().empty());
  d.tick(kMealB + 10);
  EXPECT_EQ(board().aflag, c.strong);
  tapHero();
  if (c.strong) {
    awaitClear();
    expectClearShown(6, 1);
    expectEnded();
    return;
  }
  // Stuck: nothing has ended, the arrows are back, the hero waits for good.
  EXPECT_EQ(mirv(), 3);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.meBtn"));
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_FALSE(d.flag("stc7"));
  retryFromMenu();
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, Stage6Drops,
    ::testing::Values(DropCase{"WhileTheFirstMealRuns", kDragTicks + 2, 3, false},
                      DropCase{"OneTickBeforeTheMealEnds", kMealA - 1, 3, false},
                      DropCase{"AsTheMealEnds", kMealA, 4, true},
                      DropCase{"LongAfter", kMealA + 40, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The hero's touch is gated by aflag, set when the second meal ends.
struct GateCase {
  const char* name;
  int ticks;  // after the second drop
  bool clears;
};

class Stage6Gate : public Stage6, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Stage6Gate, HeroAgainstTheSecondMeal) {
  const GateCase c = GetParam();
  enter();
  takeBoth();
  feed();
  d.tick(kMealA);
  feed();
  d.tick(c.ticks);
  tapHero();
  if (!c.clears) {
    // Nothing happens and the handler stays: a later touch still clears.
    EXPECT_EQ(mirv(), 4);
    EXPECT_EQ(d.frame("game.botmb"), 1);
    d.tick(1);
    EXPECT_EQ(mirv(), 5);
    tapHero();
  }
  EXPECT_EQ(mirv(), 6);
  expectEnded();
  awaitClear();
  EXPECT_TRUE(d.flag("stc7"));
  EXPECT_EQ(d.integer("fcat2"), 0);
  nextFromTheClearPanel();
}

INSTANTIATE_TEST_SUITE_P(Ticks, Stage6Gate,
                         ::testing::Values(GateCase{"OneTickEarly", kMealB - 1, false},
                                           GateCase{"OnTheTick", kMealB, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every failure of the stage's table, from the states a player can reach.
struct FailureCase {
  const char* name;
  std::function<void(Stage6&)> before;
  bool byDoor;  // else the old man
};

class Stage6Failures : public Stage6, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    auto none = [](Stage6&) {};
    auto ballInTray = [](Stage6& t) { t.takeRiceBall(0); };
    auto firstMeal = [](Stage6& t) { t.takeBoth(); t.feed(); t.d.tick(5); };
    auto secondMeal = [](Stage6& t) {
      t.takeBoth();
      t.feed();
      t.d.tick(kMealA);
      t.feed();
      t.d.tick(10);
    };
    auto strong = [](Stage6& t) { t.strong(); };
    return {
        {"DoorAtOnce", none, true},
        {"DoorRiceBallInTray", ballInTray, true},
        {"DoorWhileTheFirstMealRuns", firstMeal, true},
        {"DoorWhileTheSecondMealRuns", secondMeal, true},
        {"DoorWhenTheHeroIsStrong", strong, true},
        {"OjiAtOnce", none, false},
        {"OjiRiceBallInTray", ballInTray, false},
        {"OjiWhileTheFirstMealRuns", firstMeal, false},
        {"OjiWhenTheHeroIsStrong", strong, false},
    };
  }
};

TEST_P(Stage6Failures, EndOnFailurePictureOne) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  enter();
  c.before(*this);
  const int mirvBefore = mirv();
  if (c.byDoor) {
    tapDoor();
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
    EXPECT_EQ(oji(), 4);
  } else {
    tapOji();
    EXPECT_EQ(oji(), 2);
  }
  expectEnded();
  EXPECT_FALSE(overlayShown()) << "the overlay waits for the failure animation";
  // The hero no longer answers, even once strong.
  tapHero();
  EXPECT_NE(mirv(), 6);
  EXPECT_GE(mirv(), mirvBefore);
  awaitFailure();
  expectFailedOnPictureOne(6);
  d.tick(kMealB + 5);  // a meal still running ends, and nothing more happens
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_NE(mirv(), 6);
  expectEnded();
  retryFromTheOverlay();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage6Failures, ::testing::Range(0, 9),
                         stageplay::caseName<Stage6Failures>);

// The door turned the old man to his armed pose: touched now he fails too,
// and the attempt ends on the one overlay.
TEST_F(Stage6, OldManTurnedByTheDoorStillFails) {
  enter();
  tapDoor();
  ASSERT_EQ(oji(), 4);
  d.tick(10);
  tapOji();
  EXPECT_EQ(oji(), 2);
  awaitFailure();
  d.tick(kEndingTicks);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  expectEnded();
  retryFromTheOverlay();
}

// The old man stays armed while the hero breaks out: his failure shows too,
// under the clear panel, which counts and answers.
TEST_F(Stage6, OldManTouchedWhileTheHeroBreaksOut) {
  enter();
  strong();
  tapHero();
  d.tick(20);
  tapOji();
  EXPECT_EQ(oji(), 2);
  EXPECT_EQ(mirv(), 6);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  awaitClear();
  expectClearShown(6, 1);
  EXPECT_EQ(d.integer("fcat1"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  expectEnded();
  nextFromTheClearPanel();
}

TEST_F(Stage6, RiceBallDroppedAwayFromTheHeroComesBack) {
  enter();
  takeRiceBall(0);
  toView(2);
  d.dragTo("game.item3mc", 320, 800);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item3mc"});
  EXPECT_EQ(d.get("game.item3mc").x, 80);
  EXPECT_EQ(d.get("game.item3mc").y, 980);
  EXPECT_EQ(mirv(), 1);
  feed();
  EXPECT_EQ(mirv(), 2);
}

TEST_F(Stage6, RestartFromTheMenuWhileTheSecondMealRuns) {
  enter();
  takeBoth();
  feed();
  d.tick(kMealA);
  feed();
  d.tick(5);
  retryFromMenu();
  expectFresh();
  d.tick(kMealB);
  EXPECT_EQ(mirv(), 1);
  EXPECT_FALSE(board().aflag);
}

TEST_F(Stage6, HintsShowTheirStepsInOrder) {
  enter();
  // The second step warns that the hero must finish the first rice ball.
  expectHintSteps(6, {"lunch box", "finish"});
}

// Each emptied lunch box touched again once its rice ball is eaten: none
// hands out another, and the strong hero still breaks out.
TEST_F(Stage6, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  auto feed = [&](int view, std::size_t box) {
    d.toView(view);
    rt::Node* b = lunchBoxes06(d).at(box);
    d.tap(b, "the lunch box");
    d.tap(b, "the open lunch box");
    d.tap("game.itWin.closeBtn");
    d.toView(2);
    d.drag("game.item3mc", "game.bg.mirvMc.hMc");
    d.tickUntil([&] { return d.visible("game.leftBtn"); }, 100);
    d.toView(view);
    answeronce::expectNoSecondAnswer(d, lunchBoxes06(d).at(box), "the emptied lunch box");
  };
  feed(1, 0);
  feed(3, 1);
  d.toView(2);
  d.tap("game.bg.mirvMc.hMc");
  awaitClear();
  EXPECT_TRUE(d.flag("stc7"));
}

}  // namespace
