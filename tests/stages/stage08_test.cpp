// Stage 8 played as a person would: the basket, the bath salts in one of the
// two springs, the red figure that must never be touched, the door before and
// after the steam settles, and the endings that cross each other.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "stage08_road.h"
#include "answer_once.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;

// Ticks after the salts reach the right spring until its animation's last
// frame: the arrows come back, the red figure bathes and the door will open.
constexpr int kSteamSettles = 64;
// Long enough for every animation of the stage and the overlay's entrance.
constexpr int kSettle = 200;

class Stage8 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(8); }
  rt::Node* basket() { return d.findClass(&board(), "Stage8PickupItem21"); }
  int basketFrame() { return dynamic_cast<rt::Clip&>(*basket()).frame(); }
  int red() { return d.frame("game.bg.redMc"); }
  int wrongSpring() { return d.frame("game.bg.onsen1Mc"); }
  int rightSpring() { return d.frame("game.bg.onsen2Mc"); }
  // The frame the right spring's animation shows (0 while it does not run).
  int steam() { return frameOf("Stage8RightOnsenAnim"); }

  void openBasket() {
    toView(3);
    d.tap(basket(), "the basket");
  }
  void takeSalts() {
    openBasket();
    d.tap(basket(), "the open basket");
    d.tap("game.itWin.closeBtn");
  }
  void giveRight() {
    toView(1);
    d.drag("game.item21mc", "game.bg.onsen2Mc.hMc");
  }
  void giveWrong() {
    toView(1);
    d.drag("game.item21mc", "game.bg.onsen1Mc.hMc");
  }
  void steamTo(int f) {
    d.tickUntil([&] { return steam() == f; }, 100);
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void tapRed() { d.tap("game.bg.redMc"); }

  // A fresh attempt: the frame's, with the door on its frame 3, and this
  // stage's parts.
  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(d.exists("game.item21mc"));
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(red(), 1);
    EXPECT_EQ(wrongSpring(), 1);
    EXPECT_EQ(rightSpring(), 1);
    EXPECT_EQ(basketFrame(), 1);
    EXPECT_FALSE(board().aflag);
  }
};

TEST_F(Stage8, RoadToTheClear) {
  enter();
  auto& doorClip = dynamic_cast<rt::Clip&>(d.get("game.bg.dBox"));
  EXPECT_EQ(doorClip.className(), "Stage8DoorProp");
  EXPECT_EQ(doorClip.totalFrames(), 4);
  EXPECT_EQ(board().dflag, 3);
  EXPECT_EQ(door(), 3);
  EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().itemflag);

  // The basket: the first touch only opens it.
  openBasket();
  EXPECT_EQ(basketFrame(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(d.frame("game.itWin"), 1);
  d.tap(basket(), "the open basket");
  EXPECT_EQ(basketFrame(), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item21mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tap("game.itWin.closeBtn");
  EXPECT_TRUE(d.visible("game.leftBtn"));
  d.tap(basket(), "the empty basket");
  EXPECT_EQ(d.trayNames().size(), 1u);
  EXPECT_EQ(d.frame("game.itWin"), 1);

  // The salts into the milky spring: the arrows go while the steam rises.
  giveRight();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.exists("game.item21mc"));
  EXPECT_EQ(rightSpring(), 2);
  EXPECT_EQ(wrongSpring(), 1);
  EXPECT_EQ(steam(), 1);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  EXPECT_TRUE(d.visible("game.meBtn"));
  d.tick(5);
  EXPECT_EQ(count("potySE"), 0);
  d.tick(1);
  EXPECT_EQ(count("potySE"), 1);
  d.tick(11);
  EXPECT_EQ(count("seiSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("seiSE"), 1);
  d.tick(kSteamSettles - 19);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(red(), 1);
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(red(), 4);
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));

  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  EXPECT_FALSE(d.flag("stc9"));
  awaitClear();
  expectClearShown(8, 3);
  expectAlbum({1, 6});
  EXPECT_EQ(d.frame("game.gover"), 1);
  expectEnded();
}

TEST_F(Stage8, RoadHelperReachesTheClear) {
  enter();
  road08(d);
  expectClearShown(8, 3);
}

// Every ending of the stage from the states a player reaches, the endings
// that cross each other included. After all animations have run, each row
// checks what shows on top, the save keys, the tray and the controls.
struct Row {
  const char* name;
  std::function<void(Stage8&)> play;  // from the fresh attempt to the last touch
  int failure;                        // failure picture shown at the end (0: none)
  bool cleared;                       // the clear panel shows (clear picture 3)
  std::set<int> album;                // fcat keys marked seen
  int red;                            // the red figure's frame at the end (0: either)
  std::function<void(Stage8&)> also = {};
};

class Stage8Endings : public Stage8, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    // The failure picture says why, in the stage's words.
    auto says = [](const char* caption) {
      return [caption](Stage8& t) {
        EXPECT_EQ(t.d.get("game.gover.gmc.gimg").look()->label, caption);
      };
    };
    auto door = [](Stage8& t) { t.tapDoor(); };
    auto red = [](Stage8& t) { t.tapRed(); };
    auto redAtSteam = [](int f) {
      return [f](Stage8& t) {
        t.takeSalts();
        t.giveRight();
        t.steamTo(f);
        t.tapRed();
      };
    };
    return {
        // The door before the steam has settled.
        {"DoorAtOnce", door, 4, false, {2, 7}, 6,
         says("the red figure guards it until it bathes")},
        {"DoorSaltsInTray", [](Stage8& t) { t.takeSalts(); t.tapDoor(); }, 4, false, {2, 7}, 6},
        {"DoorBasketOpened", [](Stage8& t) { t.openBasket(); t.tapDoor(); }, 4, false, {2, 7}, 6},
        // The spring's animation still runs to its end: the flag is set, the
        // figure bathes, but the door no longer answers and the overlay stays.
        {"DoorWhileTheSteamRises",
         [](Stage8& t) { t.takeSalts(); t.giveRight(); t.d.tick(30); t.tapDoor(); },
         4, false, {2, 7}, 4,
         [](Stage8& t) {
           EXPECT_TRUE(t.board().aflag);
           EXPECT_EQ(t.rightSpring(), 2);
         }},
        {"DoorOneTickBeforeTheGate",
         [](Stage8& t) {
           t.takeSalts();
           t.giveRight();
           t.d.tick(kSteamSettles - 1);
           EXPECT_FALSE(t.board().aflag);
           t.tapDoor();
         },
         4, false, {2, 7}, 4},
        // The red figure, whatever it shows.
        {"RedAtOnce", red, 4, false, {2, 7}, 2, says("touched, the red figure roared")},
        {"RedSaltsInTray", [](Stage8& t) { t.takeSalts(); t.toView(1); t.tapRed(); },
         4, false, {2, 7}, 2},
        {"RedBathingAfterTheSteam",
         [](Stage8& t) {
           t.takeSalts();
           t.giveRight();
           t.d.tick(kSteamSettles);
           ASSERT_EQ(t.red(), 4);
           t.tapRed();
         },
         4, false, {2, 7}, 2},
        {"RedTouchedTwice", [](Stage8& t) { t.tapRed(); t.d.tick(5); t.tapRed(); },
         4, false, {2, 7}, 2},
        // The red figure while the steam rises: its overlay comes before the
        // spring's last frame (10), on the same tick (36), or after it
        // (37..64), when the spring's move of the figure must not take its
        // failure away.
        {"RedAtSteamFrame10", redAtSteam(10), 4, false, {2, 7}, 4},
        {"RedAtSteamFrame36", redAtSteam(36), 4, false, {2, 7}, 0},
        {"RedAtSteamFrame37", redAtSteam(37), 4, false, {2, 7}, 2},
        {"RedAtSteamFrame64", redAtSteam(64), 4, false, {2, 7}, 2},
        // The scalding spring boils over.
        {"WrongSpring", [](Stage8& t) { t.takeSalts(); t.giveWrong(); }, 6, false, {2, 10}, 1,
         [says](Stage8& t) {
           EXPECT_EQ(t.rightSpring(), 1);
           says("the salts in the scalding spring: it boiled over")(t);
         }},
        // Let go over both springs at once: the first one listed takes it.
        {"SaltsOverBothSprings",
         [](Stage8& t) {
           t.takeSalts();
           t.toView(1);
           const rt::Rect l = t.d.get("game.bg.onsen1Mc.hMc").screenBounds();
           const rt::Rect r = t.d.get("game.bg.onsen2Mc.hMc").screenBounds();
           ASSERT_LT(r.l - l.r, frame::kItemSize) << "the salts must be able to cover both";
           t.d.dragTo("game.item21mc", (l.r + r.l) / 2, (l.t + l.b) / 2);
         },
         6, false, {2, 10}, 1,
         [](Stage8& t) {
           EXPECT_EQ(t.wrongSpring(), 2);
           EXPECT_EQ(t.rightSpring(), 1);
         }},
        // Two endings of one attempt.
        {"DoorThenRed", [](Stage8& t) { t.tapDoor(); t.d.tick(10); t.tapRed(); },
         4, false, {2, 7}, 2},
        {"RedThenDoor", [](Stage8& t) { t.tapRed(); t.tapDoor(); }, 4, false, {2, 7}, 2,
         [](Stage8& t) {
           EXPECT_EQ(t.door(), 3);
           EXPECT_EQ(t.d.frame("game.bg.dBox.endMc"), 1);
         }},
        {"WrongSpringThenRed",
         [](Stage8& t) { t.takeSalts(); t.giveWrong(); t.d.tick(10); t.tapRed(); },
         6, false, {2, 7, 10}, 2},
        {"ClearThenRed",
         [](Stage8& t) {
           t.takeSalts();
           t.giveRight();
           t.d.tick(kSteamSettles);
           t.tapDoor();
           t.d.tick(10);
           t.tapRed();
         },
         4, true, {1, 2, 6, 7}, 2},
        // The clears.
        {"Road", [](Stage8& t) { road08(t.d); }, 0, true, {1, 6}, 4},
        {"DoorAtTheGate",
         [](Stage8& t) {
           t.takeSalts();
           t.giveRight();
           t.d.tick(kSteamSettles);
           t.tapDoor();
         },
         0, true, {1, 6}, 4},
    };
  }
};

TEST_P(Stage8Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(8, row.failure, row.cleared, 3, row.album, kSettle);
  if (!row.cleared) {
    EXPECT_NE(door(), 4);
  }
  if (row.red) {
    EXPECT_EQ(red(), row.red);
  }
  expectEnded();
  if (row.also) row.also(*this);

  // Whatever shows on top answers: the panel's or the overlay's retry.
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage8Endings, stageplay::everyRow<Stage8Endings>(),
                         stageplay::rowName<Stage8Endings>);

// What the ending looks like while it is under way: the door's failure sets
// the figure glaring at once, the overlay waits for the animation.
TEST_F(Stage8, DoorFailureSetsTheFigureGlaringAndWaits) {
  enter();
  tapDoor();
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  EXPECT_EQ(red(), 6);
  EXPECT_EQ(door(), 3);
  expectEnded();
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  expectFailureAfter(29);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 4);
}

// The red figure touched on the tick the spring sends it to its bathing pose
// would lose its failure if the pose could take it away: the figure stays on
// its failure frame until the overlay shows.
TEST_F(Stage8, SpringsLastFrameLeavesTheRedFiguresFailureStanding) {
  enter();
  takeSalts();
  giveRight();
  steamTo(50);
  tapRed();
  EXPECT_EQ(red(), 2);
  d.tick(kSteamSettles + 1 - 50);  // past the spring's last frame
  EXPECT_EQ(steam(), 65);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(red(), 2);
  EXPECT_FALSE(overlayShown());
  // The arrows the spring gave back belong to the ended attempt.
  EXPECT_EQ(d.frame("game.rightBtn"), 2);
  EXPECT_THROW(d.tap("game.rightBtn"), DriveError);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 4);
  EXPECT_EQ(red(), 2);
}

// Touched at the spring's frame 36, the figure's failure reaches its last
// frame on the tick the spring reaches its own: the order of the two on
// that tick still leaves the overlay showing.
TEST_F(Stage8, RedFailureAndSpringsLastFrameOnOneTick) {
  enter();
  takeSalts();
  giveRight();
  steamTo(36);
  tapRed();
  d.tick(28);
  EXPECT_EQ(steam(), 64);
  EXPECT_FALSE(overlayShown());
  d.tick(1);
  EXPECT_EQ(steam(), 65);
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 4);
}

// A clear and a later failure of the same attempt: the clear counts, the
// clear panel stands on top of the overlay and its buttons work.
TEST_F(Stage8, ClearPanelStandsOverTheRedFiguresFailure) {
  enter();
  takeSalts();
  giveRight();
  d.tick(kSteamSettles);
  tapDoor();
  d.tick(10);
  tapRed();
  awaitClear();
  awaitFailure();
  EXPECT_TRUE(d.flag("stc9"));
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 3);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 4);
  EXPECT_TRUE(d.musicPlaying().empty()) << "the overlay paused the music";
  nextFromThePanelOverTheOverlay();
  d.tick();
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"}) << "left by the panel on top";
}

TEST_F(Stage8, SaltsLetGoAwayFromTheSpringsComeBack) {
  enter();
  takeSalts();
  toView(1);
  d.dragTo("game.item21mc", 320, 440);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item21mc"});
  EXPECT_EQ(d.get("game.item21mc").x, 80);
  EXPECT_EQ(d.get("game.item21mc").y, 980);
  EXPECT_EQ(wrongSpring(), 1);
  EXPECT_EQ(rightSpring(), 1);
  EXPECT_TRUE(d.visible("game.rightBtn"));
  // Still usable: the second try reaches the right spring.
  giveRight();
  EXPECT_EQ(rightSpring(), 2);
  EXPECT_TRUE(d.trayNames().empty());
}

// Frame 3 of the figure is the pose another stage gives it when its item is
// dropped there: it sets the board's flag and sounds; a touch still fails.
TEST_F(Stage8, RedFiguresPleasedPoseSetsTheFlagAndStaysATrap) {
  enter();
  dynamic_cast<rt::Clip&>(d.get("game.bg.redMc")).jumpStop(3);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(count("donSE"), 1);
  tapRed();
  EXPECT_EQ(red(), 2);
  expectEnded();
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 4);
}

TEST_F(Stage8, RestartFromTheMenuWhileTheSteamRises) {
  enter();
  takeSalts();
  giveRight();
  d.tick(20);
  retryFromMenu();
  expectFresh();
  d.tick(kSteamSettles);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(red(), 1);
}

// Before any touch the screen tells the springs apart (colour, badge and
// label, not only a small badge) and warns of the red figure.
TEST_F(Stage8, TheScreenTellsTheSpringsApartAndWarnsOfTheFigure) {
  enter();
  const rt::Look& wrong = *d.get("game.bg.onsen1Mc").look();
  const rt::Look& right = *d.get("game.bg.onsen2Mc").look();
  EXPECT_NE(wrong.rgba, right.rgba);
  EXPECT_NE(wrong.badge, right.badge);
  EXPECT_NE(wrong.label.find("scalding"), std::string::npos) << wrong.label;
  EXPECT_NE(d.get("game.bg.redMc").look()->label.find("do not touch"), std::string::npos);
}

// The three hint steps, one per completed video from the menu; followed in
// order they are the road.
TEST_F(Stage8, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(8, {"basket", "milky", "door"});
}

// The emptied basket touched again: it hands out nothing more, and the
// road still clears.
TEST_F(Stage8, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  d.toView(3);
  rt::Node* basket = d.findClass(&board(), "Stage8PickupItem21");
  d.tap(basket, "the basket");
  d.tap(basket, "the open basket");
  d.tap("game.itWin.closeBtn");
  answeronce::expectNoSecondAnswer(d, basket, "the emptied basket");
  d.toView(1);
  d.drag("game.item21mc", "game.bg.onsen2Mc.hMc");
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 200);
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc9"));
}

}  // namespace
