// Stage 13 played as a person would: six scenes walked through by blue doors
// and rides, the bee swatted at every moment of the landing and the
// garden, the garden gate, and what happens when the two cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "shell/app.h"
#include "testing/game_driver.h"
#include "stage13_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

// A blue door touched: the next scene shows 43 ticks later (30 frames of the
// door's animation, then transition frames 2 to 16). A ride shown: the next
// scene 43 ticks later. An ending animation shows its result on the 29th tick.
constexpr int kWalk = 43, kRide = 43, kEnding = 29;

class Stage13 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(13); }
  int scene() { return board().frame() - 1; }
  int next() { return d.frame("game.bg.nextMc"); }
  int trap() { return d.frame("game.bg.trapMc"); }
  int tenkan() { return d.frame("game.tenkanMc"); }
  bool mainPlaying() {
    auto m = d.musicPlaying();
    return std::find(m.begin(), m.end(), "bgm.mp3") != m.end();
  }
  // The view where the way on of a door scene stands.
  static int doorView(int scene) { return scene == 1 ? 1 : scene == 3 ? 2 : 3; }
  void blueDoor() {
    toView(doorView(scene()));
    d.tap("game.bg.nextMc");
  }
  void awaitScene(int n) { d.tickUntil([&] { return scene() == n; }, 200); }
  // Plays on, as the road does, until scene n shows.
  void toScene(int n) {
    while (scene() < n) {
      const int s = scene();
      if (s % 2 == 1) blueDoor();
      awaitScene(s + 1);
    }
  }
  // The bee that follows the player from the landing.
  void swatBee() {
    toView(3);
    d.tap("game.bg.trapMc");
  }
  void gate() {
    toView(3);
    d.tap("game.bg.goalMc");
  }
  // No door writes the board's dflag here: dBox is the signpost home.
  void expectFresh() {
    expectFreshFrame(0);
    EXPECT_EQ(scene(), 1);
    EXPECT_EQ(next(), 1);
    EXPECT_EQ(tenkan(), 1);
    EXPECT_FALSE(d.exists("game.bg.trapMc"));
    EXPECT_FALSE(d.exists("game.bg.goalMc"));
  }
};

TEST_F(Stage13, SixScenesInOrderToTheClear) {
  enter();
  expectFresh();
  EXPECT_FALSE(board().aflag || board().itemflag);
  EXPECT_TRUE(d.exists("game.bg.dBox"));
  EXPECT_FALSE(d.engine().has(&d.get("game.bg.dBox"), rt::Ev::TouchEnd, "dBoxTouchEnd"));
  EXPECT_TRUE(d.get("game.tenkanMc").screenBounds().empty()) << "the transition waits unseen";

  // Scene 1, the hall: the blue door opens once and walks the player through.
  d.tap("game.bg.nextMc");
  EXPECT_EQ(next(), 2);
  EXPECT_EQ(count("katyaSE"), 1);
  d.tick(kWalk - 1);
  EXPECT_EQ(scene(), 1);
  EXPECT_EQ(next(), 1) << "the door listens again once it has walked the player through";
  EXPECT_GT(tenkan(), 1);
  d.tick(1);
  EXPECT_EQ(scene(), 2);
  EXPECT_EQ(tenkan(), 16);
  EXPECT_FALSE(d.exists("game.bg.nextMc"));
  EXPECT_TRUE(d.exists("game.bg.sceneMc"));
  EXPECT_EQ(room().stflag, 1) << "the scene changes where the player stands";
  EXPECT_EQ(board().x, 0);

  // Scene 2: the lift carries the player on by itself.
  d.tick(kRide - 1);
  EXPECT_EQ(scene(), 2);
  EXPECT_EQ(tenkan(), 15);
  d.tick(1);
  EXPECT_EQ(scene(), 3);

  // The arrows work between scenes; the view outlasts the next change.
  toView(2);
  EXPECT_EQ(board().x, -624);
  d.tap("game.bg.nextMc");
  d.tick(kWalk);
  EXPECT_EQ(scene(), 4);
  EXPECT_EQ(room().stflag, 2);
  EXPECT_EQ(board().x, -624);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));

  // Scene 4: the little train.
  d.tick(kRide);
  EXPECT_EQ(scene(), 5);
  EXPECT_EQ(trap(), 1);

  // Scene 5, the landing: the blue door, not the bee.
  toView(3);
  d.tap("game.bg.nextMc");
  d.tick(kWalk);
  EXPECT_EQ(scene(), 6);
  EXPECT_EQ(trap(), 1) << "the bee follows into the garden";
  EXPECT_EQ(d.frame("game.bg.goalMc"), 1);
  EXPECT_EQ(count("katyaSE"), 3);

  // Scene 6: the garden gate ends the attempt at once, the clear follows.
  d.tap("game.bg.goalMc");
  EXPECT_EQ(d.frame("game.bg.goalMc"), 2);
  EXPECT_EQ(count("katyaSE"), 4);
  expectEnded();
  ASSERT_NO_FATAL_FAILURE(expectClearAfter(kEnding));
  expectClearedOnPictureOne(13);
  expectEnded();
  // Nothing moves the last scene on.
  d.tick(200);
  EXPECT_EQ(scene(), 6);
  // The bee is still armed after the clear; touching it ends the
  // attempt a second time, under the clear panel.
  EXPECT_EQ(trap(), 1);
}

TEST_F(Stage13, RoadReachesTheClearPanel) {
  enter();
  road13(d);
  expectClearShown(13, 1);
  expectEnded();
}

// The blue door tapped twice: at once, while it opens, and again in the
// moment between its walk and the change of scene. The scene still changes
// once, when the first walk says so, and the scene after it lasts its time.
struct DoubleTap {
  const char* name;
  int scene;
  int gap;  // ticks between the taps; -1: until the door listens again
  friend void PrintTo(const DoubleTap& c, std::ostream* os) { *os << c.name; }
};

class Stage13DoubleTap : public Stage13, public ::testing::WithParamInterface<DoubleTap> {};

TEST_P(Stage13DoubleTap, ChangesTheSceneOnce) {
  const DoubleTap& c = GetParam();
  enter();
  toScene(c.scene);
  blueDoor();
  int t = 0;
  if (c.gap < 0)
    t = d.tickUntil([&] { return next() == 1; }, 100);
  else
    d.tick(t = c.gap);
  d.tap("game.bg.nextMc");
  const bool listening = c.gap < 0;
  EXPECT_EQ(next(), 2);
  EXPECT_EQ(count("katyaSE"), (c.scene + 1) / 2 + (listening ? 1 : 0));
  d.tick(kWalk - t - 1);
  EXPECT_EQ(scene(), c.scene);
  d.tick(1);
  EXPECT_EQ(scene(), c.scene + 1);
  if (c.scene + 1 < 6) {
    d.tick(kRide - 1);
    EXPECT_EQ(scene(), c.scene + 1) << "the ride lasts its full time";
    d.tick(1);
    EXPECT_EQ(scene(), c.scene + 2);
  } else {
    d.tick(200);
    EXPECT_EQ(scene(), 6);
    EXPECT_EQ(d.frame("game.bg.goalMc"), 1);
    EXPECT_EQ(d.frame("game.sc"), 1);
    EXPECT_TRUE(d.visible("game.meBtn")) << "nothing ended the attempt";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Stage13DoubleTap,
                         ::testing::Values(DoubleTap{"HallAtOnce", 1, 0},
                                           DoubleTap{"HallWhileItOpens", 1, 10},
                                           DoubleTap{"HallWhenItListensAgain", 1, -1},
                                           DoubleTap{"CorridorWhenItListensAgain", 3, -1},
                                           DoubleTap{"LandingAtOnce", 5, 0},
                                           DoubleTap{"LandingWhenItListensAgain", 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bee at every moment it can be swatted: the failure stays, even
// when the scene changes under it.
struct Bee {
  const char* name;
  int scene;
  int afterBlueDoor;  // ticks after the blue door was touched; -1: not touched
  friend void PrintTo(const Bee& c, std::ostream* os) { *os << c.name; }
};

class Stage13Bee : public Stage13, public ::testing::WithParamInterface<Bee> {};

TEST_P(Stage13Bee, EndsOnFailurePictureOne) {
  const Bee& c = GetParam();
  enter();
  toScene(c.scene);
  if (c.afterBlueDoor >= 0) {
    blueDoor();
    d.tick(c.afterBlueDoor);
  }
  const int before = count("katyaSE");
  swatBee();
  EXPECT_EQ(trap(), 2);
  EXPECT_EQ(count("katyaSE") - before, 1);
  expectEnded();
  d.tick(kEnding - 1);
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(trap(), 2);
  d.tick(1);
  ASSERT_TRUE(overlayShown());
  expectFailedOnPictureOne(13);
  EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, "you swatted at the bee: it stung you");
  expectEnded();
  // Whatever still runs, the overlay stays and nothing clears.
  d.tick(200);
  if (c.afterBlueDoor >= 0) {
    EXPECT_EQ(scene(), 6) << "the walk went on meanwhile";
  }
  EXPECT_EQ(d.frame("game.gover"), 2);
  EXPECT_EQ(trap(), 2);
  EXPECT_EQ(d.frame("game.sc"), 1);
  // Its buttons work: back to the stage select, the music on again.
  awaitOverlayButtons();
  d.tap("game.gover.gmc.beBtn");
  EXPECT_EQ(d.rootLabel(), "select");
  EXPECT_TRUE(mainPlaying());
}

// A scene whose way on stands in another view than the one the player came
// in by shows a sign where the player stands, pointing on; the bee warns.
TEST_F(Stage13, ScenesThatComeInAwayFromTheirWayOnPointToIt) {
  enter();
  for (auto [scene, sign] : {std::pair{3, "Stage13PaintingMc"}, std::pair{5, "Stage13PlantMc"}}) {
    SCOPED_TRACE(sign);
    toScene(scene);
    ASSERT_NE(doorView(scene), room().stflag) << "the way on stands in another view";
    rt::Node* n = d.findClass(&board(), sign);
    ASSERT_NE(n, nullptr);
    const rt::Rect r = n->screenBounds();
    EXPECT_TRUE(r.l >= 0 && r.r <= 640) << "the sign shows where the player stands";
    EXPECT_NE(n->look()->label.find("further on"), std::string::npos);
  }
  EXPECT_NE(d.get("game.bg.trapMc").look()->label.find("do not swat"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stage13Bee,
    ::testing::Values(Bee{"LandingOnArrival", 5, -1}, Bee{"JustAfterTheBlueDoor", 5, 0},
                      Bee{"WhileTheBlueDoorWalks", 5, 20},
                      Bee{"OneTickBeforeTheGarden", 5, kWalk - 1},
                      Bee{"InTheGarden", 6, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The bee and the garden gate both touched: the clear panel stands over
// the failure overlay, both endings' keys stay written, and the panel works.
struct Both {
  const char* name;
  bool gateFirst;
  friend void PrintTo(const Both& c, std::ostream* os) { *os << c.name; }
};

class Stage13Both : public Stage13, public ::testing::WithParamInterface<Both> {};

TEST_P(Stage13Both, ClearPanelOnTopAndWorking) {
  const Both& c = GetParam();
  enter();
  toScene(6);
  if (c.gateFirst) gate(); else swatBee();
  d.tick(5);
  if (c.gateFirst) swatBee(); else gate();
  EXPECT_EQ(trap(), 2);
  EXPECT_EQ(d.frame("game.bg.goalMc"), 2);
  expectEnded();
  d.tick(kEnding);
  ASSERT_TRUE(overlayShown());
  ASSERT_EQ(d.frame("game.sc"), 2);
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 1);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_TRUE(d.flag("stc14"));
  EXPECT_EQ(d.integer("fcat1"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  expectEnded();
  nextFromTheClearPanel();
  EXPECT_TRUE(d.flag("stc14"));
}

INSTANTIATE_TEST_SUITE_P(Table, Stage13Both,
                         ::testing::Values(Both{"GateThenBee", true},
                                           Both{"BeeThenGate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage13, RetryFromTheLandingStartsAgainInTheHall) {
  enter();
  toScene(5);
  swatBee();
  awaitFailure();
  retryFromOverlay();
  expectFresh();
  EXPECT_TRUE(mainPlaying());
  road13(d);
  EXPECT_TRUE(d.flag("stc14"));
}

// A restart while the scene is changing: nothing of the old transition
// reaches the new attempt.
TEST_F(Stage13, RestartFromTheMenuWhileTheSceneChanges) {
  enter();
  d.tap("game.bg.nextMc");
  d.tick(kWalk - 5);
  ASSERT_GT(tenkan(), 1);
  d.tap("game.meBtn");
  ASSERT_EQ(d.frame("me"), 2);
  d.tap("me.reBtn");
  d.awaitPlay();
  expectFresh();
  d.tick(kWalk + kRide);
  EXPECT_EQ(scene(), 1);
  EXPECT_EQ(tenkan(), 1);
}

// No part of the stage can start a transition in the garden; one started there
// all the same plays out and leaves the last scene standing as it was.
TEST_F(Stage13, TransitionInTheLastSceneLeavesItStanding) {
  enter();
  toScene(6);
  d.tickUntil([&] { return tenkan() == 1; }, 100);
  dynamic_cast<rt::Clip&>(d.get("game.tenkanMc")).jumpPlay(2);
  d.tick(40);
  EXPECT_EQ(scene(), 6);
  EXPECT_EQ(tenkan(), 1);
  EXPECT_EQ(trap(), 1);
  EXPECT_EQ(d.frame("game.bg.goalMc"), 1);
  gate();
  awaitClear();
  EXPECT_TRUE(d.flag("stc14"));
}

// Every part of every scene stands inside one view, above the tray row and
// clear of the arrows, the menu button and the transition's banner.
TEST_F(Stage13, EveryPartOfEverySceneStandsClearOfTheControls) {
  enter();
  for (int s = 1; s <= 6; ++s) {
    SCOPED_TRACE("scene " + std::to_string(s));
    toScene(s);
    // The banner shows while the scene comes in (not in scene 1).
    rt::Rect banner = d.get("game.tenkanMc").screenBounds();
    if (s > 1) {
      EXPECT_FALSE(banner.empty());
    }
    EXPECT_EQ(stageplay::placementFaults(board(), banner), std::vector<std::string>{});
  }
}

TEST_F(Stage13, MenuButtonOpensTheMenuOnClick) {
  enter();
  EXPECT_TRUE(d.engine().has(&d.get("game.meBtn"), rt::Ev::Click, "onClick"));
  d.press("game.meBtn");
  d.release("game.meBtn");
  EXPECT_EQ(d.frame("me"), 2);
}

TEST_F(Stage13, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(13, {"blue door", "middle room", "garden gate"});
}

// The goal touched a second time while its clear runs: nothing starts
// again, and the clear shows once.
TEST_F(Stage13, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  auto awaitScene = [&](int n) { d.tickUntil([&] { return board().frame() - 1 == n; }, 200); };
  for (int view : {1, 2, 3}) {
    d.toView(view);
    d.tap("game.bg.nextMc");
    awaitScene(2 * view);  // the ride, then the next scene
    if (view < 3) awaitScene(2 * view + 1);
  }
  d.toView(3);
  d.tap("game.bg.goalMc");
  d.tick(3);
  answeronce::expectNoSecondAnswerAtOnce(d, d.find("game.bg.goalMc"), "the goal");
  awaitClear();
  EXPECT_TRUE(d.flag("stc14"));
  EXPECT_EQ(count("katyaSE"), 4);
}

}  // namespace
