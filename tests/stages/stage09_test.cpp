// Stage 9 played as a person would: the yarn from the basket, the kitten's
// dash that brings the scene back to the first room and turns the old man,
// the door before and after, the touch made with the item window open, and
// the endings that cross each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "stage09_road.h"
#include "answer_once.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// Ticks after the touch on the kitten: the scene back at the first view
// (frame 24), the old man turned (32) and disarmed (37), the dash over and
// the door open to a touch (49).
constexpr int kSceneBack = 23, kOldManTurns = 31, kOldManCalm = 36, kDashEnds = 48;
constexpr int kSettle = 200;

class Stage9 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(9); }
  rt::Node* basket() { return d.findClass(&board(), "Stage9Pickup"); }
  int basketFrame() { return dynamic_cast<rt::Clip&>(*basket()).frame(); }
  int tama() { return d.frame("game.bg.tamaMc"); }
  // The frame the kitten's dash shows (0 while it does not run).
  int dash() { return frameOf("Stage9TamaAnim"); }

  void openBasket() {
    toView(2);
    d.tap(basket(), "the basket");
  }
  // The yarn taken; the item window stays open.
  void takeYarnWindowOpen() {
    openBasket();
    d.tap(basket(), "the open basket");
  }
  void takeYarn() {
    takeYarnWindowOpen();
    d.tap("game.itWin.closeBtn");
  }
  void giveYarn() { d.drag("game.item7mc", "game.bg.tamaMc"); }
  void touchKitten() { d.tap("game.bg.tamaMc.hMc"); }
  void startDash() {
    takeYarn();
    toView(2);
    giveYarn();
    touchKitten();
  }
  // The dash started with the item window open; the window closed once the
  // scene is back in the first room, and the right arrow taken back to the
  // old man.
  void dashThenBackToTheOldMan() {
    takeYarnWindowOpen();
    giveYarn();
    touchKitten();
    d.tick(kSceneBack);
    d.tap("game.itWin.closeBtn");
    d.tap("game.rightBtn");
  }
  void dashTo(int f) {
    d.tickUntil([&] { return dash() == f; }, 100);
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void tapOji() { d.tap("game.bg.ojiMc"); }

  // A fresh attempt: the frame's, with the door on its frame 3, and this
  // stage's parts.
  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(d.exists("game.item7mc"));
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(oji(), 1);
    EXPECT_TRUE(ojiArmed());
    EXPECT_EQ(tama(), 1);
    EXPECT_EQ(basketFrame(), 1);
    EXPECT_FALSE(board().aflag);
  }
};

TEST_F(Stage9, RoadToTheClear) {
  enter();
  EXPECT_EQ(board().dflag, 3);
  EXPECT_FALSE(board().aflag || board().itemflag);

  // The kitten does not answer before it has the yarn.
  toView(2);
  touchKitten();
  EXPECT_EQ(tama(), 1);
  EXPECT_TRUE(d.visible("game.rightBtn"));

  openBasket();
  EXPECT_EQ(basketFrame(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  d.tap(basket(), "the open basket");
  EXPECT_EQ(basketFrame(), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item7mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  d.tap("game.itWin.closeBtn");

  giveYarn();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(tama(), 2);
  EXPECT_TRUE(d.visible("game.leftBtn"));

  // The touch: arrows gone, the view number back to 1 at once, the scene
  // still in the middle room until the dash's frame 24.
  touchKitten();
  EXPECT_EQ(tama(), 3);
  EXPECT_EQ(dash(), 1);
  EXPECT_EQ(room().stflag, 1);
  EXPECT_EQ(board().x, -624);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  touchKitten();  // a second touch does nothing
  EXPECT_EQ(dash(), 1);
  int since = 0;  // ticks since the touch
  auto until = [&](int n) {
    d.tick(n - since);
    since = n;
  };
  until(kSceneBack - 1);
  EXPECT_EQ(board().x, -624);
  until(kSceneBack);
  EXPECT_EQ(board().x, 0);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  until(28);
  EXPECT_EQ(count("donSE"), 0);
  until(29);
  EXPECT_EQ(count("donSE"), 1);
  until(kOldManTurns - 1);
  EXPECT_EQ(oji(), 1);
  until(kOldManTurns);
  EXPECT_EQ(oji(), 4);
  EXPECT_TRUE(ojiArmed());
  until(kOldManCalm - 1);
  EXPECT_EQ(oji(), 4);
  until(kOldManCalm);
  EXPECT_EQ(oji(), 3);
  EXPECT_FALSE(ojiArmed());
  until(kDashEnds - 1);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(tama(), 3);
  until(kDashEnds);
  EXPECT_EQ(tama(), 4);
  EXPECT_TRUE(board().aflag);
  // Back in the first view: the right arrow only.
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.meBtn"));

  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  awaitClear();
  expectClearShown(9, 1);
  expectAlbum({1});
  expectEnded();
}

TEST_F(Stage9, RoadHelperReachesTheClear) {
  enter();
  road09(d);
  expectClearShown(9, 1);
}

// Every ending of the stage from the states a player reaches, the endings
// that cross each other included.
struct Row {
  const char* name;
  std::function<void(Stage9&)> play;
  int failure;  // failure picture at the end (0: none)
  bool cleared;
  std::set<int> album;
  int oji;  // the old man's frame at the end (0: either)
  std::vector<std::string> tray = {};
  std::function<void(Stage9&)> also = {};
};

class Stage9Endings : public Stage9, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    auto ojiAtDash = [](int f) {
      return [f](Stage9& t) {
        t.startDash();
        t.dashTo(f);
        t.tapOji();
      };
    };
    // Past the dash's frame 24 the old man is reached only through the item
    // window left open at the touch.
    auto ojiLateInTheDash = [](int f) {
      return [f](Stage9& t) {
        t.dashThenBackToTheOldMan();
        t.dashTo(f);
        t.tapOji();
      };
    };
    return {
        // The door too early: the old man turns to it (frame 4).
        {"DoorAtOnce", [](Stage9& t) { t.tapDoor(); }, 1, false, {2}, 4,
         {}, [](Stage9& t) { EXPECT_TRUE(t.ojiArmed()); }},
        {"DoorYarnInTray", [](Stage9& t) { t.takeYarn(); t.tapDoor(); }, 1, false, {2}, 4},
        {"DoorKittenPlaying",
         [](Stage9& t) { t.takeYarn(); t.giveYarn(); t.tapDoor(); }, 1, false, {2}, 4},
        // Once the scene is back in the first room, the door is in view
        // before the arrows are back. The dash runs on and calms the old man.
        {"DoorWhileTheKittenDashes",
         [](Stage9& t) { t.startDash(); t.d.tick(kSceneBack + 5); t.tapDoor(); },
         1, false, {2}, 3,
         {}, [](Stage9& t) {
           EXPECT_TRUE(t.board().aflag);
           EXPECT_EQ(t.tama(), 4);
         }},
        // One tick before the gate: the old man, already calm, turns to the
        // door without being armed again.
        {"DoorOneTickBeforeTheGate",
         [](Stage9& t) {
           t.startDash();
           t.d.tick(kDashEnds - 1);
           EXPECT_FALSE(t.board().aflag);
           t.tapDoor();
         },
         1, false, {2}, 4,
         {}, [](Stage9& t) { EXPECT_FALSE(t.ojiArmed()); }},
        // The old man while he watches.
        {"OldManAtOnce", [](Stage9& t) { t.toView(2); t.tapOji(); }, 1, false, {2}, 2},
        {"OldManYarnInTray", [](Stage9& t) { t.takeYarn(); t.tapOji(); }, 1, false, {2}, 2},
        {"OldManKittenPlaying",
         [](Stage9& t) { t.takeYarn(); t.giveYarn(); t.tapOji(); }, 1, false, {2}, 2},
        // The old man while the kitten dashes: his overlay comes before the
        // dash turns him (1), or the dash's moves of him come while his
        // failure runs and must not take it away: the turn (4), the turn and
        // the calm (from 9 on). Touched at 3 or 8, his failure's last frame
        // falls on the tick of the turn or of the calm.
        {"OldManAtDashFrame1", ojiAtDash(1), 1, false, {2}, 3},
        {"OldManAtDashFrame3", ojiAtDash(3), 1, false, {2}, 0},
        {"OldManAtDashFrame4", ojiAtDash(4), 1, false, {2}, 3},
        {"OldManAtDashFrame8", ojiAtDash(8), 1, false, {2}, 0},
        {"OldManAtDashFrame9", ojiAtDash(9), 1, false, {2}, 2},
        {"OldManAtDashFrame23", ojiAtDash(23), 1, false, {2}, 2},
        {"OldManAtDashFrame30", ojiLateInTheDash(30), 1, false, {2}, 2},
        {"OldManTurnedAtDashFrame33", ojiLateInTheDash(33), 1, false, {2}, 2},
        {"OldManTurnedAtDashFrame36", ojiLateInTheDash(36), 1, false, {2}, 2},
        // The old man's failure, then the basket, still armed, hands out the
        // yarn into the tray of the ended attempt.
        {"OldManThenTheBasket",
         [](Stage9& t) { t.toView(2); t.tapOji(); t.takeYarn(); },
         1, false, {2}, 2, {"item7mc"}},
        // ... and the kitten given it dashes behind the overlay.
        {"OldManThenTheKittensDash",
         [](Stage9& t) {
           t.toView(2);
           t.tapOji();
           t.takeYarn();
           t.giveYarn();
           t.touchKitten();
         },
         1, false, {2}, 3,
         {}, [](Stage9& t) {
           EXPECT_EQ(t.tama(), 4);
           EXPECT_EQ(t.board().x, 0);
         }},
        {"OldManTouchedTwice", [](Stage9& t) { t.toView(2); t.tapOji(); t.d.tick(3); t.tapOji(); },
         1, false, {2}, 2},
        // The clears.
        {"Road", [](Stage9& t) { road09(t.d); }, 0, true, {1}, 3},
        {"DoorAtTheGate",
         [](Stage9& t) { t.startDash(); t.d.tick(kDashEnds); t.tapDoor(); }, 0, true, {1}, 3},
        // A calm old man touched late does nothing; the door still clears.
        {"CalmOldManTouched",
         [](Stage9& t) {
           t.dashThenBackToTheOldMan();
           t.dashTo(38);
           t.tapOji();
           EXPECT_EQ(t.oji(), 3);
           t.d.tick(kDashEnds);
           t.tapDoor();
         },
         0, true, {1}, 3},
    };
  }
};

TEST_P(Stage9Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEndedWith(row.tray);
  expectRowEnding(9, row.failure, row.cleared, 1, row.album, kSettle);
  if (!row.cleared) {
    EXPECT_NE(door(), 4);
  }
  if (row.oji) {
    EXPECT_EQ(oji(), row.oji);
  }
  expectEndedWith(row.tray);
  if (row.also) row.also(*this);

  // What shows on top answers; the retry leaves nothing of this attempt.
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage9Endings, stageplay::everyRow<Stage9Endings>(),
                         stageplay::rowName<Stage9Endings>);

// The old man touched at the dash's frame 3 or 8: his failure's last frame
// falls on the tick the dash turns him (32) or calms him (37), and the
// overlay still shows.
class Stage9OneTick : public Stage9, public ::testing::WithParamInterface<int> {};

TEST_P(Stage9OneTick, OldMansFailureAndTheDashsMoveOfHim) {
  const int touchedAt = GetParam();
  enter();
  startDash();
  dashTo(touchedAt);
  tapOji();
  d.tick(28);
  EXPECT_EQ(dash(), touchedAt + 28);
  EXPECT_FALSE(overlayShown());
  d.tick(1);
  EXPECT_EQ(dash(), touchedAt + 29);
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
}

INSTANTIATE_TEST_SUITE_P(DashFrames, Stage9OneTick, ::testing::Values(3, 8));

// The touch on the kitten made with the item window still open. However the
// window is closed, the player ends in the first view with the door, which
// opens once the dash is over.
struct WindowCase {
  const char* name;
  int closeAt;    // ticks after the touch the window is closed
  bool stepRight; // the right arrow taken right after closing
  bool rightShown, leftShown;  // the arrows once the dash is over
};

class Stage9Window : public Stage9, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Stage9Window, TouchWithTheItemWindowOpenEndsAtTheDoor) {
  const WindowCase c = GetParam();
  enter();
  takeYarnWindowOpen();
  EXPECT_FALSE(d.visible("game.rightBtn"));
  giveYarn();
  touchKitten();
  EXPECT_EQ(tama(), 3);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  const int closeAt = std::min(c.closeAt, kDashEnds + 5);
  d.tick(closeAt);
  d.tap("game.itWin.closeBtn");
  if (c.stepRight) d.tap("game.rightBtn");
  d.tick(kDashEnds + 5 - closeAt);

  EXPECT_EQ(tama(), 4);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(board().x, 0) << "the scene ends in the first view";
  EXPECT_EQ(d.visible("game.rightBtn"), c.rightShown);
  EXPECT_EQ(d.visible("game.leftBtn"), c.leftShown);
  if (c.leftShown) {
    // The arrow follows the view number; its step the board's position,
    // which is already the first view's.
    d.tap("game.leftBtn");
    EXPECT_EQ(board().x, 0);
  }
  d.tap("game.bg.dBox");
  awaitClear();
  expectClearShown(9, 1);
  expectAlbum({1});
  expectEnded();
}

INSTANTIATE_TEST_SUITE_P(
    Closes, Stage9Window,
    ::testing::Values(WindowCase{"AfterTheDash", kDashEnds + 5, false, true, false},
                      WindowCase{"BeforeTheSceneMoves", 10, false, true, false},
                      WindowCase{"BeforeTheSceneMovesThenRight", 10, true, false, true},
                      WindowCase{"AfterTheSceneMoved", kSceneBack + 2, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage9, YarnLetGoAwayFromTheKittenComesBack) {
  enter();
  takeYarn();
  d.dragTo("game.item7mc", 320, 600);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item7mc"});
  EXPECT_EQ(d.get("game.item7mc").x, 80);
  EXPECT_EQ(d.get("game.item7mc").y, 980);
  EXPECT_EQ(tama(), 1);
  giveYarn();
  EXPECT_EQ(tama(), 2);
}

TEST_F(Stage9, RestartFromTheMenuWhileTheKittenDashes) {
  enter();
  startDash();
  d.tick(kSceneBack + 3);
  ASSERT_EQ(board().x, 0);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  retryFromMenu();
  expectFresh();
  d.tick(kDashEnds);
  EXPECT_EQ(oji(), 1);
  EXPECT_FALSE(board().aflag);
}

TEST_F(Stage9, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(9, {"basket", "kitten", "door"});
}

// Each part that answers once touched again once it has: the emptied basket
// and the kitten after its dash. Neither answers, and the door still clears.
TEST_F(Stage9, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  takeYarn();
  answeronce::expectNoSecondAnswer(d, basket(), "the emptied basket");
  giveYarn();
  touchKitten();
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 200);
  toView(2);
  answeronce::expectNoSecondAnswer(d, "game.bg.tamaMc.hMc");
  tapDoor();
  awaitClear();
  EXPECT_TRUE(d.flag("stc10"));
}

}  // namespace
