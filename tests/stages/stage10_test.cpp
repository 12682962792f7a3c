// Stage 10 played as a person would: two lunch boxes, two rice balls for the
// old man, the door, and the cat asleep by the door; with the endings that
// cross each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "stage10_road.h"
#include "answer_once.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// Ticks from the touch that starts an ending to its overlay or panel.
constexpr int kEnding = 29;

class Stage10 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(10); }
  rt::Node* boxA() { return part("Stage10PickupItem8A"); }
  rt::Node* boxB() { return part("Stage10PickupItem8B"); }
  rt::Node* cat() { return part("Stage10TrapProp"); }
  bool mainPlaying() {
    auto m = d.musicPlaying();
    return std::find(m.begin(), m.end(), "bgm.mp3") != m.end();
  }

  // Box A stands in view 1, box B in view 2 beside the old man.
  void openA() {
    toView(1);
    d.tap(boxA(), "the red lunch box");
  }
  void takeA() {
    openA();
    d.tap(boxA(), "the open red lunch box");
    d.tap("game.itWin.closeBtn");
  }
  void openB() {
    toView(2);
    d.tap(boxB(), "the blue lunch box");
  }
  void takeB() {
    openB();
    d.tap(boxB(), "the open blue lunch box");
    d.tap("game.itWin.closeBtn");
  }
  void feed() {
    toView(2);
    d.drag("game.item8mc", "game.bg.ojiMc.hMc");
  }
  void tapOji() {
    toView(2);
    d.tap("game.bg.ojiMc");
  }
  void tapDoor() {
    toView(3);
    d.tap("game.bg.dBox");
  }
  void tapCat() {
    toView(3);
    d.tap(cat(), "the cat");
  }
  // Drags the item in tray slot `slot` (0 leftmost) onto the old man's hit
  // area, as a finger would.
  void feedFromSlot(int slot) {
    toView(2);
    rt::Rect hole = d.get("game.bg.ojiMc.hMc").screenBounds();
    const double x = 80 + 120 * slot, y = 980;
    const double tx = (hole.l + hole.r) / 2, ty = (hole.t + hole.b) / 2;
    d.engine().touchDown(0, x, y);
    d.tick();
    for (int i = 1; i <= 4; ++i) {
      d.engine().touchMove(0, x + (tx - x) * i / 4, y + (ty - y) * i / 4);
      d.tick();
    }
    d.engine().touchUp(0, tx, ty);
  }

  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(d.exists("game.item8mc"));
    EXPECT_EQ(door(), 3);
    EXPECT_FALSE(board().aflag || board().bflag || board().itemflag);
    EXPECT_EQ(oji(), 1);
    EXPECT_EQ(frameOf(boxA()), 1);
    EXPECT_EQ(frameOf(boxB()), 1);
    EXPECT_EQ(frameOf(cat()), 1);
  }
};

TEST_F(Stage10, RoadToTheClear) {
  enter();
  expectFresh();

  // The red box opens on the first touch and hands out on the second.
  openA();
  EXPECT_EQ(frameOf(boxA()), 2);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(board().itemflag);
  d.tap(boxA(), "the open red lunch box");
  EXPECT_EQ(frameOf(boxA()), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item8mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  d.tap("game.itWin.closeBtn");
  d.tap(boxA(), "the empty red lunch box");
  EXPECT_EQ(d.trayNames().size(), 1u);
  EXPECT_EQ(d.frame("game.itWin"), 1);

  // The first rice ball calms him: he no longer reacts to a touch.
  feed();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(oji(), 3);
  EXPECT_TRUE(board().aflag);
  EXPECT_FALSE(board().bflag);
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(oji(), 3);
  EXPECT_FALSE(overlayShown());

  // The second, from the blue box beside him, fills him up.
  takeB();
  EXPECT_EQ(frameOf(boxB()), 3);
  feed();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(oji(), 4);
  EXPECT_TRUE(board().bflag);
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(oji(), 4);

  tapDoor();
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  awaitClear();
  expectClearShown(10, 1);
  EXPECT_EQ(d.integer("fcat1"), 1);
  EXPECT_EQ(d.integer("fcat2"), 0);
  EXPECT_EQ(d.integer("fcat5"), 0);
  EXPECT_EQ(d.frame("game.gover"), 1);
  expectEnded();
}

TEST_F(Stage10, RoadHeaderReachesTheClear) {
  enter();
  road10(d);
  expectClearShown(10, 1);
}

// The rice balls are alike: the one from the blue box may go first, and the
// one left in the first slot may be the one dropped.
TEST_F(Stage10, EitherRiceBallMayGoFirst) {
  enter();
  takeA();
  takeB();
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item8mc", "item8mc"}));
  feedFromSlot(1);
  EXPECT_EQ(oji(), 3);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(d.trayNames().size(), 1u);
  EXPECT_EQ(d.get("game.item8mc").x, 80);
  feedFromSlot(0);
  EXPECT_EQ(oji(), 4);
  EXPECT_TRUE(board().bflag);
  EXPECT_TRUE(d.trayNames().empty());
}

TEST_F(Stage10, RiceBallOffTheHitAreaComesBack) {
  enter();
  takeB();
  // Over his head, clear of the hit area; then over empty floor.
  rt::Rect body = d.get("game.bg.ojiMc").screenBounds();
  d.dragTo("game.item8mc", (body.l + body.r) / 2, body.t - 45);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item8mc"});
  EXPECT_EQ(d.get("game.item8mc").x, 80);
  EXPECT_EQ(d.get("game.item8mc").y, 980);
  d.dragTo("game.item8mc", 480, 200);
  EXPECT_EQ(d.trayNames().size(), 1u);
  EXPECT_EQ(oji(), 1);
  EXPECT_FALSE(board().aflag);
  feed();
  EXPECT_EQ(oji(), 3);
}

// Every failure of the stage's table, from the states a player can reach.
struct FailureCase {
  const char* name;
  std::function<void(Stage10&)> before;
  std::function<void(Stage10&)> fatal;
  int picture;
  int ojiAfter;   // the old man's frame once the attempt has ended
  bool ojiArmed;  // ... and whether a touch would still spring him
  const char* caption = nullptr;  // what the failure picture says (checked when given)
};

class Stage10Failures : public Stage10, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    auto none = [](Stage10&) {};
    auto boxOpen = [](Stage10& t) { t.openA(); };
    auto ballsInTray = [](Stage10& t) { t.takeA(); t.takeB(); };
    auto oneGiven = [](Stage10& t) { t.takeA(); t.feed(); };
    auto bothGiven = [](Stage10& t) { t.takeA(); t.feed(); t.takeB(); t.feed(); };
    auto oji = [](Stage10& t) { t.tapOji(); };
    auto door = [](Stage10& t) { t.tapDoor(); };
    auto cat = [](Stage10& t) { t.tapCat(); };
    return {
        {"OldManAtOnce", none, oji, 1, 2, false, "you poked the hungry old man: he shouted at you"},
        {"OldManBoxOpen", boxOpen, oji, 1, 2, false},
        {"OldManRiceBallsInTray", ballsInTray, oji, 1, 2, false},
        {"DoorAtOnce", none, door, 1, 4, true, "shut: the hungry old man guards it"},
        {"DoorRiceBallsInTray", ballsInTray, door, 1, 4, true},
        {"DoorAfterOneRiceBall", oneGiven, door, 1, 4, false, "shut: the old man is still hungry"},
        {"CatAtOnce", none, cat, 3, 1, true},
        {"CatRiceBallsInTray", ballsInTray, cat, 3, 1, true},
        {"CatAfterOneRiceBall", oneGiven, cat, 3, 3, false},
        {"CatAfterBothRiceBalls", bothGiven, cat, 3, 4, false},
    };
  }
};

TEST_P(Stage10Failures, EndInTheirFailurePicture) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  enter();
  c.before(*this);
  c.fatal(*this);
  expectEnded();
  EXPECT_EQ(oji(), c.ojiAfter);
  ASSERT_NO_FATAL_FAILURE(expectFailureAfter(kEnding));
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), c.picture);
  if (c.caption) {
    EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, c.caption);
  }
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_EQ(d.integer("fcat5"), c.picture == 3 ? 1 : 0);
  EXPECT_EQ(d.integer("fcat1"), 0);
  EXPECT_FALSE(d.flag("stc11"));
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_NE(door(), 4);
  EXPECT_EQ(oji(), c.ojiAfter);
  EXPECT_EQ(ojiArmed(), c.ojiArmed);
  if (c.picture == 3) {
    EXPECT_EQ(frameOf(cat()), 31);
  }
  expectEnded();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage10Failures, ::testing::Range(0, 10),
                         stageplay::caseName<Stage10Failures>);

// The door's failure turns a calmed old man round, but he stays calm.
TEST_F(Stage10, CalmedOldManTurnedByTheDoorStaysCalm) {
  enter();
  takeB();
  feed();
  // The blue box is spent: the red one gives the second rice ball, which is
  // still in the tray when the door is touched.
  takeA();
  tapDoor();
  EXPECT_EQ(oji(), 4);
  EXPECT_FALSE(ojiArmed());
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_TRUE(board().aflag);
  EXPECT_FALSE(board().bflag);
}

// A rice ball handed out by a box still armed after the old man was touched
// cannot reach him: his hit area is not on the frame of his failure.
TEST_F(Stage10, LateRiceBallCannotCancelTheOldMansFailure) {
  enter();
  openB();
  tapOji();
  EXPECT_EQ(oji(), 2);
  expectEnded();
  d.tap(boxB(), "the open blue lunch box");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item8mc"});
  EXPECT_EQ(d.frame("game.itWin"), 2);
  d.tap("game.itWin.closeBtn");
  EXPECT_FALSE(d.exists("game.bg.ojiMc.hMc"));
  d.drag("game.item8mc", "game.bg.ojiMc");
  EXPECT_EQ(oji(), 2);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item8mc"});
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_FALSE(d.flag("stc11"));
  EXPECT_EQ(d.frame("game.leftBtn"), 2);
  EXPECT_EQ(d.frame("game.rightBtn"), 2);
  EXPECT_FALSE(d.visible("game.meBtn"));
  // The retry drops the late rice ball with the old attempt.
  retryFromOverlay();
  expectFresh();
}

// The cat stays armed when the door has ended the attempt: touched while the
// door's clear animation runs, it ends it again. The clear panel stands over
// its overlay, keeps its keys and its buttons work.
TEST_F(Stage10, CatTouchedWhileTheDoorOpens) {
  enter();
  takeA();
  feed();
  takeB();
  feed();
  tapDoor();
  d.tick(10);
  d.tap(cat(), "the cat");
  EXPECT_EQ(frameOf(cat()), 2);
  d.tick(kEnding - 10);
  EXPECT_EQ(d.frame("game.sc"), 2);
  EXPECT_TRUE(d.flag("stc11"));
  EXPECT_FALSE(overlayShown());
  d.tick(10);
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 3);
  EXPECT_EQ(d.integer("fcat5"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_EQ(d.integer("fcat1"), 1);
  EXPECT_TRUE(d.flag("stc11"));
  EXPECT_EQ(d.frame("game.sc"), 2);
  expectEnded();
  nextFromTheClearPanel();
  d.tick();
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"})
      << "the music the cat's overlay paused plays again";
}

// The cat touched while the door's failure runs: the second failure's picture
// is the one left on the overlay, and both keys are written.
TEST_F(Stage10, CatTouchedWhileTheDoorFails) {
  enter();
  tapDoor();
  d.tick(10);
  d.tap(cat(), "the cat");
  d.tick(kEnding - 10);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  d.tick(10);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 3);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_EQ(d.integer("fcat5"), 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_FALSE(d.flag("stc11"));
  expectEnded();
  retryFromOverlay();
  expectFresh();
  EXPECT_TRUE(mainPlaying());
}

TEST_F(Stage10, RestartFromTheMenuWithABoxOpenAndARiceBallGiven) {
  enter();
  takeA();
  feed();
  openB();
  retryFromMenu();
  expectFresh();
}

TEST_F(Stage10, HintsShowTheirThreeStepsInOrder) {
  enter();
  expectHintSteps(10, {"lunch box", "rice ball", "door"});
}

// Each emptied rice-ball box touched again once its rice ball is in the
// tray: none hands out another, and the door still clears.
TEST_F(Stage10, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  auto take = [&](int view, const char* cls) {
    d.toView(view);
    rt::Node* b = d.findClass(&board(), cls);
    d.tap(b, cls);
    d.tap(b, cls);
    d.tap("game.itWin.closeBtn");
    answeronce::expectNoSecondAnswer(d, d.findClass(&board(), cls), cls);
  };
  take(1, "Stage10PickupItem8A");
  d.toView(2);
  d.drag("game.item8mc", "game.bg.ojiMc.hMc");
  take(2, "Stage10PickupItem8B");
  d.drag("game.item8mc", "game.bg.ojiMc.hMc");
  d.toView(3);
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc11"));
}

}  // namespace
