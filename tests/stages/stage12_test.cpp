// Stage 12 played as a person would: the duck from the hot spring to the old
// man, his unlocking of the door and the door; the door touched a tick too
// soon, and the duck handed out after the old man was touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "stage12_road.h"
#include "answer_once.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// Ticks from the touch that starts an ending to its overlay or panel.
constexpr int kEnding = 29;
// Ticks from the duck's drop to the last frame of the old man's unlocking.
constexpr int kUnlocked = 35;

class Stage12 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(12); }
  rt::Node* duck() { return d.findClass(&board(), "Stage12Pickup"); }
  rt::Node* unlocking() { return d.findClass(&board(), "Stage12UnlockAnim"); }
  int onsen() { return d.frame("game.bg.onsenMc"); }

  // The spring and the old man stand in view 2, the door in view 1.
  void takeDuck() {
    toView(2);
    d.tap(duck(), "the rubber duck");
    d.tap("game.itWin.closeBtn");
  }
  void giveDuck() {
    takeDuck();
    d.drag("game.item16mc", "game.bg.ojiMc");
  }
  void tapOji() {
    toView(2);
    d.tap("game.bg.ojiMc");
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void expectFresh() {
    expectFreshFrame();
    EXPECT_FALSE(d.exists("game.item16mc"));
    EXPECT_EQ(door(), 1);
    EXPECT_EQ(oji(), 1);
    EXPECT_TRUE(ojiArmed());
    EXPECT_EQ(onsen(), 1);
    EXPECT_EQ(frameOf(duck()), 1);
    EXPECT_FALSE(board().aflag);
  }
};

TEST_F(Stage12, RoadToTheClear) {
  enter();
  expectFresh();

  toView(2);
  d.tap(duck(), "the rubber duck");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item16mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 16);
  EXPECT_EQ(frameOf(duck()), 2);
  EXPECT_EQ(onsen(), 1);
  d.tap("game.itWin.closeBtn");

  d.drag("game.item16mc", "game.bg.ojiMc");
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.exists("game.item16mc"));
  EXPECT_EQ(oji(), 3);
  EXPECT_FALSE(ojiArmed());
  ASSERT_NE(unlocking(), nullptr);
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(oji(), 3);

  // The unlocking ends on the tick the door turns; the arrows stay with the
  // player meanwhile.
  d.tick(kUnlocked - 1);
  EXPECT_EQ(frameOf(unlocking()), 35);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(door(), 1);
  EXPECT_EQ(count("keySE"), 0);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  d.tick(1);
  EXPECT_EQ(frameOf(unlocking()), 36);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(door(), 2);
  EXPECT_EQ(board().dflag, 2);
  EXPECT_EQ(count("keySE"), 1);

  tapDoor();
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  awaitClear();
  expectClearedOnPictureOne(12);
  expectEnded();
  expectArrowsDead();
}

TEST_F(Stage12, RoadHeaderReachesTheClear) {
  enter();
  road12(d);
  expectClearShown(12, 1);
}

// The door's rule reads aflag, which only the unlocking's last frame sets:
// one tick before it the door fails, on that tick it opens.
class Stage12DoorGate : public Stage12, public ::testing::WithParamInterface<int> {};

TEST_P(Stage12DoorGate, OpensFromTheUnlockingsLastFrame) {
  const int ticks = GetParam();
  enter();
  giveDuck();
  d.tick(ticks);
  tapDoor();
  expectEnded();
  if (ticks >= kUnlocked) {
    EXPECT_EQ(door(), 4);
    awaitClear();
    expectClearedOnPictureOne(12);
  } else {
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
    awaitFailure();
    EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
    EXPECT_FALSE(d.flag("stc13"));
    EXPECT_EQ(d.integer("fcat1"), 0);
    EXPECT_EQ(d.integer("fcat2"), 1);
    EXPECT_EQ(d.frame("game.sc"), 1);
  }
  expectEnded();
  expectArrowsDead();
}

INSTANTIATE_TEST_SUITE_P(Ticks, Stage12DoorGate, ::testing::Values(kUnlocked - 1, kUnlocked),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

TEST_F(Stage12, DuckOffTheOldManComesBackAndAnyOverlapTakesIt) {
  enter();
  takeDuck();
  d.dragTo("game.item16mc", 300, 150);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item16mc"});
  EXPECT_EQ(d.get("game.item16mc").x, 80);
  EXPECT_EQ(d.get("game.item16mc").y, 980);
  EXPECT_EQ(oji(), 1);
  // Over his lower left corner only: the bounds of the whole clip count.
  rt::Rect body = d.get("game.bg.ojiMc").screenBounds();
  d.dragTo("game.item16mc", body.l - 40, body.b + 40);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(oji(), 3);
}

TEST_F(Stage12, TheSpringDoesNothing) {
  enter();
  toView(2);
  d.tap("game.bg.onsenMc.hMc");
  d.tick(20);
  EXPECT_EQ(onsen(), 1);
  EXPECT_EQ(count("betyaSE"), 0);
  EXPECT_EQ(frameOf(duck()), 1);
}

// Every failure of the stage's table, from the states a player can reach.
struct FailureCase {
  const char* name;
  std::function<void(Stage12&)> before;
  bool byOji;  // the old man is touched, else the door
  int ojiAfter;
  const char* caption = nullptr;  // what the failure picture says (checked when given)
};

class Stage12Failures : public Stage12, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    auto none = [](Stage12&) {};
    auto inTray = [](Stage12& t) { t.takeDuck(); };
    return {
        {"OldManAtOnce", none, true, 2},
        {"OldManDuckInTray", inTray, true, 2},
        {"DoorAtOnce", none, false, 1, "locked: only the old man can unlock it"},
        {"DoorDuckInTray", inTray, false, 1},
        {"DoorWhileUnlocking", [](Stage12& t) { t.giveDuck(); t.d.tick(10); }, false, 3,
         "still locked: the old man was unlocking it"},
    };
  }
};

TEST_P(Stage12Failures, EndInFailurePictureOne) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  enter();
  c.before(*this);
  if (c.byOji) {
    tapOji();
  } else {
    tapDoor();
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  }
  expectEnded();
  ASSERT_NO_FATAL_FAILURE(expectFailureAfter(kEnding));
  expectFailedOnPictureOne(12);
  if (c.caption) {
    EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, c.caption);
  }
  EXPECT_EQ(oji(), c.ojiAfter);
  expectEnded();
  expectArrowsDead();
  // Whatever the unlocking still does, the attempt stays failed.
  d.tick(kUnlocked);
  EXPECT_NE(door(), 4);
  EXPECT_EQ(d.frame("game.gover"), 2);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_FALSE(d.flag("stc13"));
}

INSTANTIATE_TEST_SUITE_P(Table, Stage12Failures, ::testing::Range(0, 5),
                         stageplay::caseName<Stage12Failures>);

// The old man touched first; the duck, still in the spring, is then taken and
// dropped on him before his failure has shown. The drop takes the duck but
// cannot move him off the frame of his failure, which ends the attempt.
class Stage12DuckAfterTheOldMan : public Stage12, public ::testing::WithParamInterface<int> {};

TEST_P(Stage12DuckAfterTheOldMan, StillEndsOnHisFailure) {
  enter();
  tapOji();
  ASSERT_EQ(oji(), 2);
  d.tick(GetParam());
  d.tap(duck(), "the rubber duck");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item16mc"});
  d.tap("game.itWin.closeBtn");
  d.drag("game.item16mc", "game.bg.ojiMc");
  EXPECT_EQ(oji(), 2);
  EXPECT_EQ(unlocking(), nullptr);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.exists("game.item16mc"));
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_FALSE(d.flag("stc13"));
  EXPECT_EQ(d.frame("game.sc"), 1);
  d.tick(kUnlocked);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(door(), 1);
  expectEnded();
  expectArrowsDead();
  awaitOverlayButtons();
  d.tap("game.gover.gmc.beBtn");
  EXPECT_EQ(d.rootLabel(), "select");
}

// The drag itself takes five ticks: the latest start that still drops the duck
// before his failure shows.
INSTANTIATE_TEST_SUITE_P(Ticks, Stage12DuckAfterTheOldMan, ::testing::Values(0, 12, kEnding - 6),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

TEST_F(Stage12, RestartFromTheMenuWhileHeUnlocks) {
  enter();
  giveDuck();
  d.tick(20);
  retryFromMenu();
  expectFresh();
  d.tick(kUnlocked + 5);
  EXPECT_EQ(door(), 1);
  EXPECT_FALSE(board().aflag);
}

TEST_F(Stage12, HintsShowTheirTwoStepsInOrder) {
  enter();
  expectHintSteps(12, {"duck", "door"});
}

// The old man, pleased with the duck and done unlocking, touched again: he
// answers nothing, and the door still clears.
TEST_F(Stage12, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  d.toView(2);
  d.tap(d.findClass(&board(), "Stage12Pickup"), "the rubber duck");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item16mc", "game.bg.ojiMc");
  d.tickUntil([&] { return d.frame("game.bg.dBox") == 2; }, 100);
  answeronce::expectNoSecondAnswer(d, "game.bg.ojiMc");
  d.toView(1);
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc13"));
}

}  // namespace
