// Stage 2 played as a person would: the candy, the hero's chain through the
// old man to the door, the vase, and what happens when the chain and an
// ending cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "shell/app.h"
#include "testing/game_driver.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

using drive::DriveError;

// Ticks of the chain after the candy is dropped: the hero's run ends at its
// frame 20, the old man's walk reaches its frame 41 and 71.
constexpr int kOjiMoves = 19, kMirvRests = kOjiMoves + 40, kDoorOpens = kOjiMoves + 70;

class Stage2 : public stageplay::StagePlay {
 public:

  void enter() { enterStage(2); }
  rt::Node* candy() { return d.findClass(&board(), "Stage2PickupItem2"); }
  rt::Node* vase() { return d.findClass(&board(), "Stage2FailProp"); }
  int candyFrame() { return dynamic_cast<rt::Clip&>(*candy()).frame(); }
  int vaseFrame() { return dynamic_cast<rt::Clip&>(*vase()).frame(); }
  int mirv() { return d.frame("game.bg.mirvMc"); }

  void takeCandy() {
    toView(1);
    d.tap(candy(), "the candy");
    d.tap("game.itWin.closeBtn");
  }
  void feedHero() {
    toView(2);
    d.drag("game.item2mc", "game.bg.mirvMc");
  }
  void expectFresh() {
    expectFreshFrame();
    EXPECT_FALSE(d.exists("game.item2mc"));
    EXPECT_EQ(door(), 1);
    EXPECT_EQ(oji(), 1);
    EXPECT_EQ(mirv(), 1);
    EXPECT_EQ(candyFrame(), 1);
    EXPECT_EQ(vaseFrame(), 1);
  }
};

TEST_F(Stage2, RoadToTheClear) {
  enter();
  EXPECT_EQ(board().dflag, 1);

  toView(1);
  d.tap(candy(), "the candy");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item2mc"});
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 2);
  EXPECT_EQ(candyFrame(), 2);
  EXPECT_TRUE(board().itemflag);
  d.tap("game.itWin.closeBtn");

  feedHero();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.exists("game.item2mc"));
  EXPECT_EQ(mirv(), 2);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));

  // The hero's run, then the old man's walk, each at its own frame.
  d.tick(kOjiMoves - 1);
  EXPECT_EQ(oji(), 1);
  d.tick(1);
  EXPECT_EQ(oji(), 3);
  // Disarmed: touching him does nothing now.
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(oji(), 3);
  d.tick(kMirvRests - kOjiMoves - 1);
  EXPECT_EQ(mirv(), 2);
  d.tick(1);
  EXPECT_EQ(mirv(), 3);
  d.tick(kDoorOpens - kMirvRests - 1);
  EXPECT_EQ(door(), 1);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(1);
  EXPECT_EQ(door(), 3);
  EXPECT_EQ(board().dflag, 3);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_EQ(room().stflag, 2);

  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  awaitClear();
  expectClearShown(2, 1);
  EXPECT_EQ(d.integer("fcat1"), 1);
  EXPECT_EQ(d.integer("fcat2"), 0);
  EXPECT_EQ(d.integer("fcat3"), 0);
  expectEnded();
  EXPECT_EQ(oji(), 3);
  EXPECT_EQ(mirv(), 3);
}

// Every failure of the stage's table, from the states a player can reach.
struct FailureCase {
  const char* name;
  std::function<void(Stage2&)> before;
  std::function<void(Stage2&)> fatal;
  int picture;
  const char* caption = nullptr;  // what the failure picture says (checked when given)
};

void tapDoor(Stage2& t);
void tapOji(Stage2& t);
void tapVase(Stage2& t);

class Stage2Failures : public Stage2, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    auto none = [](Stage2&) {};
    auto candyInTray = [](Stage2& t) { t.takeCandy(); t.toView(2); };
    auto heroRunning = [](Stage2& t) { t.takeCandy(); t.feedHero(); t.d.tick(10); };
    auto ojiWalking = [](Stage2& t) { t.takeCandy(); t.feedHero(); t.d.tick(50); };
    auto lastFrame = [](Stage2& t) { t.takeCandy(); t.feedHero(); t.d.tick(kDoorOpens - 1); };
    return {
        {"DoorAtOnce", none, tapDoor, 1, "locked: the old man unlocks it for a fed hero"},
        {"DoorCandyInTray", candyInTray, tapDoor, 1},
        {"DoorWhileHeroRuns", heroRunning, tapDoor, 1},
        {"DoorWhileOldManWalks", ojiWalking, tapDoor, 1, "still locked: the old man was on his way"},
        {"DoorOneTickEarly", lastFrame, tapDoor, 1},
        {"OjiAtOnce", none, tapOji, 1},
        {"OjiCandyInTray", candyInTray, tapOji, 1},
        {"OjiWhileHeroRuns", heroRunning, tapOji, 1},
        {"VaseAtOnce", none, tapVase, 2, "you bumped the wobbly vase: it broke"},
        {"VaseCandyInTray", candyInTray, tapVase, 2},
        {"VaseWhileOldManWalks", ojiWalking, tapVase, 2},
    };
  }
};

// The chain's parts all stand in view 2.
void tapDoor(Stage2& t) {
  t.toView(2);
  t.d.tap("game.bg.dBox");
}
void tapOji(Stage2& t) {
  t.toView(2);
  t.d.tap("game.bg.ojiMc");
}
void tapVase(Stage2& t) {
  t.toView(2);
  t.d.tap(t.vase(), "the vase");
}

TEST_P(Stage2Failures, EndInTheirFailurePicture) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  enter();
  c.before(*this);
  int haBefore = count("haSE");
  c.fatal(*this);
  expectEnded();
  EXPECT_EQ(count("haSE") - haBefore, c.picture == 2 ? 1 : 0);
  EXPECT_FALSE(overlayShown());
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), c.picture);
  if (c.caption) {
    EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, c.caption);
  }
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_EQ(d.integer("fcat3"), c.picture == 2 ? 1 : 0);
  EXPECT_EQ(d.integer("fcat1"), 0);
  EXPECT_FALSE(d.flag("stc3"));
  EXPECT_EQ(d.frame("game.sc"), 1);
  expectEnded();
  // Whatever the chain still does, the overlay stays and nothing clears.
  d.tick(kDoorOpens + 10);
  EXPECT_EQ(d.frame("game.gover"), 2);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), c.picture);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_NE(door(), 4);
  EXPECT_FALSE(d.flag("stc3"));
}

INSTANTIATE_TEST_SUITE_P(Table, Stage2Failures, ::testing::Range(0, 11),
                         stageplay::caseName<Stage2Failures>);

// The old man touched while the hero runs: his failure animation is the
// promised ending, so the hero's last frame may not send him on to frame 3.
TEST_F(Stage2, OldManTouchedWhileTheHeroRunsStillFails) {
  enter();
  takeCandy();
  feedHero();
  d.tick(kOjiMoves - 2);
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(oji(), 2);
  d.tick(5);  // past the hero's last frame
  EXPECT_EQ(oji(), 2);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_EQ(d.integer("fcat3"), 0);
  d.tick(kDoorOpens);
  EXPECT_EQ(oji(), 2);
  EXPECT_EQ(door(), 1) << "the old man never walked, so the door stays locked";
}

// The vase ended the attempt while the chain ran: the chain plays on, the door
// reaches frame 3 but no longer answers, and the vase's overlay follows.
TEST_F(Stage2, ChainRunsOnAfterTheVaseEndedTheAttempt) {
  enter();
  takeCandy();
  feedHero();
  d.tick(kDoorOpens - 20);
  d.tap(vase(), "the vase");
  EXPECT_EQ(vaseFrame(), 2);
  expectEnded();
  d.tick(20);
  EXPECT_EQ(door(), 3);
  EXPECT_EQ(board().dflag, 3);
  EXPECT_EQ(mirv(), 3);
  EXPECT_FALSE(overlayShown());
  // The arrows the chain gave back belong to the ended attempt: they draw
  // nothing and step nothing.
  EXPECT_EQ(d.frame("game.rightBtn"), 2);
  EXPECT_THROW(d.tap("game.rightBtn"), DriveError);
  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 3);
  EXPECT_EQ(count("doorSE"), 0);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 2);
  EXPECT_EQ(d.integer("fcat3"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  d.tick(60);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_FALSE(d.flag("stc3"));
}

TEST_F(Stage2, CandyDroppedAwayFromTheHeroComesBack) {
  enter();
  takeCandy();
  toView(2);
  d.dragTo("game.item2mc", 320, 60);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item2mc"});
  EXPECT_EQ(d.get("game.item2mc").x, 80);
  EXPECT_EQ(d.get("game.item2mc").y, 980);
  EXPECT_EQ(mirv(), 1);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  d.tick(kDoorOpens);
  EXPECT_EQ(oji(), 1);
  EXPECT_EQ(door(), 1);
  // Still usable: the second try feeds the hero.
  d.drag("game.item2mc", "game.bg.mirvMc");
  EXPECT_EQ(mirv(), 2);
}

TEST_F(Stage2, AlbumKeysAtTwoStayTwo) {
  auto& store = d.sim().stores().open("tapdoor");
  store.put("fcat2", std::int32_t{2});
  store.put("fcat3", std::int32_t{2});
  enter();
  toView(2);
  d.tap(vase(), "the vase");
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 2);
  EXPECT_EQ(d.integer("fcat2"), 2);
  EXPECT_EQ(d.integer("fcat3"), 2);
}

TEST_F(Stage2, RestartFromTheMenuWithTheCandyInTheTray) {
  enter();
  takeCandy();
  toView(2);
  d.tap("game.meBtn");
  EXPECT_EQ(d.frame("me"), 2);
  d.tap("me.reBtn");
  EXPECT_TRUE(d.trayNames().empty());
  d.awaitPlay();
  expectFresh();
}

TEST_F(Stage2, RestartFromTheMenuWhileTheChainRuns) {
  enter();
  takeCandy();
  feedHero();
  d.tick(30);
  retryFromMenu();
  expectFresh();
  d.tick(kDoorOpens);
  EXPECT_EQ(door(), 1);
  EXPECT_EQ(oji(), 1);
}

TEST_F(Stage2, RetryFromTheOverlayAndFromTheClearPanel) {
  enter();
  takeCandy();
  toView(2);
  d.tap("game.bg.ojiMc");
  awaitFailure();
  retryFromOverlay();
  expectFresh();

  takeCandy();
  feedHero();
  d.tick(kDoorOpens);
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc3"));
  retryFromPanel();
  expectFresh();
}

// The two hint steps, one per completed video from the menu.
TEST_F(Stage2, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(2, {"candy", "door"});
}

// The hero who has eaten and the old man who walked to the door touched
// again: neither answers, and the door still clears.
TEST_F(Stage2, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  d.toView(1);
  d.tap(d.findClass(&board(), "Stage2PickupItem2"), "the candy");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  d.drag("game.item2mc", "game.bg.mirvMc");
  d.tickUntil([&] { return d.frame("game.bg.dBox") == 3 && d.visible("game.rightBtn"); }, 200);
  answeronce::expectNoSecondAnswer(d, "game.bg.mirvMc");
  answeronce::expectNoSecondAnswer(d, "game.bg.ojiMc");
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc3"));
}

}  // namespace
