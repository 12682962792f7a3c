// Stage 7 played as a person would: the toy robot from the toolbox, the
// cardboard box opened and the robot put into it, the box opening the door
// by itself, and the door as a trap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "testing/game_driver.h"
#include "stage07_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

using drive::DriveError;

// Ticks after the box is touched until it is open (its opening's frame 7);
// after the robot is put in: the robot's walk ends at its frame 41, then the
// door stands open and the clear shows after 90 frames more.
constexpr int kBoxOpens = 6, kRobotWalks = 40, kClearShows = kRobotWalks + 89;
// A drag takes this many ticks from the finger going down to the release.
constexpr int kDragTicks = 5;

class Stage7 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(7); }
  rt::Clip& toolbox() {
    return dynamic_cast<rt::Clip&>(*d.findClass(&board(), "Stage7PickupItem18"));
  }
  int box() { return d.frame("game.bg.danboMc"); }

  void takeRobot() {
    toView(1);
    d.tap(&toolbox(), "the toolbox");
    d.tap(&toolbox(), "the open toolbox");
    d.tap("game.itWin.closeBtn");
  }
  void openBox() {
    toView(2);
    d.tap("game.bg.danboMc");
  }
  void putRobotIn() {
    toView(2);
    d.drag("game.item18mc", "game.bg.danboMc");
  }
  void tapDoor() {
    toView(2);
    d.tap("game.bg.dBox");
  }

  // A fresh attempt: the frame's, with the door on its frame 3, and this
  // stage's parts.
  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(board().aflag);
    EXPECT_FALSE(board().itemflag);
    EXPECT_FALSE(d.exists("game.item18mc"));
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(box(), 1);
    EXPECT_EQ(toolbox().frame(), 1);
  }
  void retryFromTheOverlay() {
    retryFromOverlay();
    expectFresh();
  }
};

TEST_F(Stage7, RoadToTheClear) {
  enter();
  expectFresh();

  toView(1);
  d.tap(&toolbox(), "the toolbox");
  EXPECT_EQ(toolbox().frame(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  d.tap(&toolbox(), "the open toolbox");
  EXPECT_EQ(toolbox().frame(), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item18mc"});
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  EXPECT_TRUE(board().itemflag);
  d.tap("game.itWin.closeBtn");

  openBox();
  EXPECT_EQ(box(), 2);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(kBoxOpens - 1);
  EXPECT_FALSE(board().aflag);
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  // A second touch of the box does nothing.
  d.tap("game.bg.danboMc");
  EXPECT_EQ(box(), 2);

  putRobotIn();
  EXPECT_EQ(box(), 3);
  EXPECT_FALSE(d.exists("game.item18mc"));
  expectEnded();
  // The attempt has ended: the door no longer answers.
  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 3);
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 1);

  d.tick(kRobotWalks - 1);
  EXPECT_EQ(box(), 3);
  EXPECT_EQ(count("doorSE"), 0);
  d.tick(1);
  EXPECT_EQ(box(), 4);
  EXPECT_EQ(door(), 5);
  EXPECT_EQ(count("doorSE"), 1);
  EXPECT_EQ(board().dflag, 3);
  // Opened by the robot, the door does not answer either.
  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 5);
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 1);

  expectClearAfter(kClearShows - kRobotWalks);
  expectClearedOnPictureOne(7);
  // The clear is the box's: the door's own clear never ran.
  EXPECT_EQ(d.findClass(&board(), "DoorClearAnim"), nullptr);
  EXPECT_EQ(door(), 5);
  expectEnded();
  nextFromTheClearPanel();
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
}

TEST_F(Stage7, TheRoadHelperReachesTheClear) {
  enter();
  road07(d);
  expectClearShown(7, 1);
}

TEST_F(Stage7, BoxCanBeOpenedBeforeTheRobotIsTaken) {
  enter();
  openBox();
  d.tick(kBoxOpens);
  takeRobot();
  putRobotIn();
  EXPECT_EQ(box(), 3);
  d.tick(kClearShows);
  EXPECT_EQ(d.frame("game.sc"), 2);
  EXPECT_TRUE(d.flag("stc8"));
}

// The robot goes into the box only once it is open (aflag at the release);
// before that it goes back to its tray slot and can be tried again.
struct GateCase {
  const char* name;
  int releaseAt;  // ticks after the box was touched
  bool goesIn;
};

class Stage7Gate : public Stage7, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Stage7Gate, RobotAgainstTheOpening) {
  const GateCase c = GetParam();
  enter();
  takeRobot();
  openBox();
  d.tick(c.releaseAt - kDragTicks);
  putRobotIn();
  if (!c.goesIn) {
    EXPECT_EQ(box(), 2);
    EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item18mc"});
    EXPECT_EQ(d.get("game.item18mc").x, 80);
    EXPECT_EQ(d.get("game.item18mc").y, 980);
    EXPECT_EQ(d.frame("game.botmb"), 1);
    d.tick(1);
    EXPECT_TRUE(board().aflag);
    putRobotIn();
  }
  EXPECT_EQ(box(), 3);
  expectEnded();
  d.tick(kClearShows);
  EXPECT_EQ(d.frame("game.sc"), 2);
  expectClearedOnPictureOne(7);
  nextFromTheClearPanel();
}

INSTANTIATE_TEST_SUITE_P(Ticks, Stage7Gate,
                         ::testing::Values(GateCase{"OneTickEarly", kBoxOpens - 1, false},
                                           GateCase{"OnTheTick", kBoxOpens, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage7, RobotComesBackFromTheClosedBoxAndFromElsewhere) {
  enter();
  takeRobot();
  putRobotIn();
  EXPECT_EQ(box(), 1);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item18mc"});
  d.dragTo("game.item18mc", 320, 100);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item18mc"});
  EXPECT_EQ(d.get("game.item18mc").x, 80);
  EXPECT_EQ(d.get("game.item18mc").y, 980);
  EXPECT_EQ(box(), 1);
  EXPECT_EQ(door(), 3);
}

// Every failure of the stage's table: the door, whenever it can still be
// touched.
struct FailureCase {
  const char* name;
  std::function<void(Stage7&)> before;
};

class Stage7Failures : public Stage7, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    return {
        {"DoorAtOnce", [](Stage7&) {}},
        {"DoorRobotInTray", [](Stage7& t) { t.takeRobot(); }},
        {"DoorWhileTheBoxOpens", [](Stage7& t) { t.openBox(); t.d.tick(3); }},
        {"DoorBoxOpen", [](Stage7& t) { t.openBox(); t.d.tick(kBoxOpens); }},
        {"DoorBoxOpenRobotInTray",
         [](Stage7& t) { t.takeRobot(); t.openBox(); t.d.tick(kBoxOpens); }},
        // The robot tried too early came back; the door is touched next.
        {"DoorAfterTheRobotCameBack",
         [](Stage7& t) { t.takeRobot(); t.openBox(); t.putRobotIn(); }},
    };
  }
};

TEST_P(Stage7Failures, EndOnFailurePictureOne) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  enter();
  c.before(*this);
  const int boxBefore = box();
  tapDoor();
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  EXPECT_EQ(door(), 3);
  expectEnded();
  EXPECT_FALSE(d.exists("game.item18mc"));
  EXPECT_FALSE(overlayShown()) << "the overlay waits for the failure animation";
  awaitFailure();
  expectFailedOnPictureOne(7);
  d.tick(kClearShows);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_EQ(box(), boxBefore);
  EXPECT_EQ(door(), 3);
  expectEnded();
  retryFromTheOverlay();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage7Failures, ::testing::Range(0, 6),
                         stageplay::caseName<Stage7Failures>);

// The box keeps its own handler after the door's failure: it still opens,
// but the arrows it hands back belong to the ended attempt and nothing more
// can happen before the overlay shows.
TEST_F(Stage7, BoxOpenedAfterTheDoorFailed) {
  enter();
  tapDoor();
  d.tap("game.bg.danboMc");
  EXPECT_EQ(box(), 2);
  d.tick(kBoxOpens);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(d.frame("game.rightBtn"), 2);
  EXPECT_THROW(d.tap("game.leftBtn"), DriveError);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_FALSE(d.flag("stc8"));
  expectEnded();
  retryFromTheOverlay();
}

TEST_F(Stage7, RestartFromTheMenuWhileTheBoxOpens) {
  enter();
  takeRobot();
  openBox();
  d.tick(2);
  retryFromMenu();
  expectFresh();
  d.tick(kBoxOpens);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(box(), 1);
}

TEST_F(Stage7, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(7, {"box", "toolbox", "robot"});
}

// The emptied toolbox, and the cardboard box once open and again while it
// takes the tool, touched again: neither answers, and the tool still clears.
TEST_F(Stage7, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  d.toView(1);
  rt::Node* toolbox = d.findClass(&board(), "Stage7PickupItem18");
  d.tap(toolbox, "the toolbox");
  d.tap(toolbox, "the open toolbox");
  d.tap("game.itWin.closeBtn");
  answeronce::expectNoSecondAnswer(d, toolbox, "the emptied toolbox");
  d.toView(2);
  d.tap("game.bg.danboMc");
  d.tickUntil([&] { return d.visible("game.leftBtn"); }, 100);
  answeronce::expectNoSecondAnswer(d, "game.bg.danboMc");
  d.drag("game.item18mc", "game.bg.danboMc");
  d.tick(5);
  answeronce::expectNoSecondAnswerAtOnce(d, d.find("game.bg.danboMc"), "the box taking the tool");
  awaitClear();
  EXPECT_TRUE(d.flag("stc8"));
}

}  // namespace
