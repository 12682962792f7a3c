// Stage 21 played as a person would: the wrench from the crate unbolts it,
// the valve under it lets the water through, and only then does the exit in
// the last room open; the exit touched earlier fails, and the old door in
// the first room does nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "stage21_road.h"
#include "stage_play.h"

namespace {

using drive::DriveError;

// Shared by two rows of the exit table: holding the wrench doesn't change the caption, only moving
// the crate does.
constexpr const char* kUnderTheCrate = "jammed: the water valve is under the crate";

// The helpers that play a step turn to the view they need, so a test may call them from any room.
// Their order still matters: takeWrench() puts the item in the tray, unbolt() spends it and
// uncovers the valve, openValve() starts the clip. They are public because the exit table's
// lambdas call them from outside the class.
class Stage21 : public stageplay::StagePlay {
 public:
  void SetUp() override {
    d.toHome();
    d.enterStage(21);
  }
  int crate() { return d.frame("game.bg.puruMc"); }
  int valve() { return d.frame("game.bg.solveMc"); }
  // 3 is both the untouched exit and one touched too early, so a failure has to be read from its
  // endMc, which goes to 2; 4 is the exit opening.
  int exitFrame() { return d.frame("game.bg.exitMc"); }
  // The water clip's frame: 1 on the touch that opens the valve, then one more each tick until it
  // stops at 27.
  int solve() { return frameOf("Stage21SolveAnim"); }

  void takeWrench() {
    toView(2);
    d.tap(part("Stage21Pickup"), "the wrench");
    d.tap("game.itWin.closeBtn");
  }
  void unbolt() {
    toView(2);
    d.drag("game.item26mc", "game.bg.puruMc.hMc");
  }
  void openValve() {
    toView(2);
    d.tap("game.bg.solveMc");
  }
  void touchExit() {
    toView(3);
    d.tap("game.bg.exitMc");
  }
  // Run again after each retry, so a crate, valve or aflag left over from the last attempt shows
  // up here.
  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_EQ(exitFrame(), 3);
    EXPECT_EQ(d.frame("game.bg.dBox"), 1);
    EXPECT_EQ(crate(), 1);
    EXPECT_EQ(valve(), 1);
    EXPECT_EQ(frameOf("Stage21Pickup"), 1);
    EXPECT_FALSE(board().aflag);
    EXPECT_TRUE(stageplay::placementFaults(board()).empty());
  }
};

TEST_F(Stage21, StartsFresh) {
  expectFresh();
  for (int v = 1; v <= 3; ++v) {
    toView(v);
    EXPECT_TRUE(stageplay::placementFaults(board()).empty()) << "view " << v;
  }
}

// Two doors: the sign in each door's room says which is the way out.
TEST_F(Stage21, EachDoorSaysWhetherItIsTheWayOut) {
  struct Case {
    const char* sign;
    int view;
    const char* says;
  };
  for (const Case& c : {Case{"Stage21OldDoorSign", 1, "not the way out"},
                        Case{"Stage21ExitSign", 3, "EXIT"}}) {
    SCOPED_TRACE(c.sign);
    rt::Node* sign = part(c.sign);
    // Fatal, because the lines below dereference the sign.
    ASSERT_NE(sign, nullptr);
    toView(c.view);
    EXPECT_NO_THROW(d.touchPoint(*sign, c.sign));
    // Only part of the caption has to match; the label may hold more words.
    EXPECT_NE(sign->look()->label.find(c.says), std::string::npos);
  }
}

TEST_F(Stage21, RoadToTheClear) {
  toView(2);
  // The valve lies under the crate until the crate has moved.
  EXPECT_THROW(d.tap("game.bg.solveMc"), DriveError);
  d.tap(part("Stage21Pickup"), "the wrench");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item26mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 26);
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(frameOf("Stage21Pickup"), 2);
  d.tap("game.itWin.closeBtn");
  d.tap("game.bg.puruMc.hMc");  // where the wrench lay: nothing more to take
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item26mc"});
  // Frame 1 means the second touch brought up no item window.
  EXPECT_EQ(d.frame("game.itWin"), 1);
  EXPECT_EQ(crate(), 1);

  unbolt();
  EXPECT_EQ(crate(), 2);
  EXPECT_EQ(count("katyaSE"), 1);
  EXPECT_TRUE(d.trayNames().empty());
  // Moving the crate isn't enough: aflag waits for the end of the water clip.
  EXPECT_FALSE(board().aflag);
  // Checked again because the crate now stands in its second frame and the valve is uncovered.
  EXPECT_TRUE(stageplay::placementFaults(board()).empty());

  openValve();
  EXPECT_EQ(valve(), 2);
  EXPECT_EQ(solve(), 1);
  EXPECT_EQ(count("jabaSE"), 1);
  // From frame 1 this takes 19 ticks, within the limit of 30. The sound must still be silent at 20
  // and play on the tick to 21.
  d.tickUntil([&] { return solve() == 20; }, 30);
  EXPECT_EQ(count("mokuSE"), 0);
  d.tick();
  EXPECT_EQ(count("mokuSE"), 1);
  // Stops one tick short of the end, to pin aflag to the step from 26 to 27 and not earlier.
  d.tickUntil([&] { return solve() == 26; }, 10);
  EXPECT_FALSE(board().aflag);
  d.tick();
  EXPECT_EQ(solve(), 27);
  EXPECT_TRUE(board().aflag);
  d.tick(5);
  EXPECT_EQ(solve(), 27) << "the clip stops on its last frame";

  touchExit();
  EXPECT_EQ(exitFrame(), 4);
  expectEnded();
  d.tap("game.bg.exitMc");  // the handler is gone: nothing more
  EXPECT_EQ(exitFrame(), 4);
  awaitClear();
  expectEndingPictures(21, 0, true, 1);
  expectClearedOnPictureOne(21);
  nextFromTheClearPanel();
}

// The exit's rule, one tick either side of the clip's frame 27.
TEST_F(Stage21, TheExitOpensFromTheFrameTheWaterSpringsTheLock) {
  takeWrench();
  unbolt();
  openValve();
  // 25 ticks on from frame 1: the last frame at which aflag is still false, so this touch must
  // fail.
  d.tickUntil([&] { return solve() == 26; }, 40);
  touchExit();
  EXPECT_EQ(exitFrame(), 3);
  EXPECT_EQ(d.frame("game.bg.exitMc.endMc"), 2);
  awaitFailure();
  expectFailedOnPictureOne(21);
  retryFromOverlay();
  expectFresh();

  takeWrench();
  unbolt();
  openValve();
  // The same road with one more tick: at 27 aflag is set and the touch opens the exit.
  d.tickUntil([&] { return solve() == 27; }, 40);
  touchExit();
  EXPECT_EQ(exitFrame(), 4);
  awaitClear();
  expectEndingPictures(21, 0, true, 1);
  // A retry resets the board but not the pictures already seen, so both keys read 1 after a
  // failure and then a clear.
  EXPECT_EQ(d.integer("fcat1"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1) << "the first attempt's failure stays marked";
}

// Every early touch of the exit fails on the door's failure picture, which
// says what still keeps the exit shut.
struct ExitCase {
  const char* name;
  // Plays the road up to the state under test, on the running test's own fixture; the touch on the
  // exit comes afterwards.
  std::function<void(Stage21&)> before;
  const char* says;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
  // object's raw bytes.
  friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

class Stage21Exit : public Stage21, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Stage21Exit, FailsBeforeTheLockHasSprung) {
  GetParam().before(*this);
  touchExit();
  EXPECT_EQ(exitFrame(), 3);
  EXPECT_EQ(d.frame("game.bg.exitMc.endMc"), 2);
  expectEnded();
  d.tap("game.bg.exitMc");
  EXPECT_EQ(exitFrame(), 3) << "after Reset the exit does nothing";
  awaitFailure();
  expectFailedOnPictureOne(21);
  // The whole caption is compared, so each row proves which obstacle the picture names.
  EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, GetParam().says);
  expectEnded();
  retryFromOverlay();
  expectFresh();
}

// Each row goes one step further along the road. The last name generator reuses the row's name as
// the test's suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Stage21Exit,
    ::testing::Values(ExitCase{"AtOnce", [](Stage21&) {}, kUnderTheCrate},
                      ExitCase{"WrenchInTheTray", [](Stage21& t) { t.takeWrench(); },
                               kUnderTheCrate},
                      ExitCase{"CrateUnbolted",
                               [](Stage21& t) {
                                 t.takeWrench();
                                 t.unbolt();
                               },
                               "jammed: no water yet, the valve is shut"},
                      ExitCase{"WhileTheWaterRuns",
                               [](Stage21& t) {
                                 t.takeWrench();
                                 t.unbolt();
                                 t.openValve();
                                 // Leaves the clip at frame 6, well short of 27.
                                 t.d.tick(5);
                               },
                               "jammed: the water hasn't sprung its lock yet"}),
    [](const auto& info) { return std::string(info.param.name); });

// The old door in the first room does nothing, before, during and after the
// road; the exit still clears afterwards.
TEST_F(Stage21, TheOldDoorDoesNothing) {
  // Checks that no ending began: the door and its endMc stay on frame 1, the right arrow is still
  // shown and no failure picture is up.
  auto touchOldDoor = [&] {
    toView(1);
    d.tap("game.bg.dBox");
    EXPECT_EQ(d.frame("game.bg.dBox"), 1);
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 1);
    EXPECT_TRUE(d.visible("game.rightBtn"));
    EXPECT_EQ(d.frame("game.gover"), 1);
  };
  touchOldDoor();
  takeWrench();
  unbolt();
  openValve();
  // Puts the clip at frame 4, so the next touch falls while the water runs.
  d.tick(3);
  touchOldDoor();
  d.tickUntil([&] { return board().aflag; }, 40);
  touchOldDoor();
  // Gives a failure that starts late time to show before the check.
  d.tick(60);
  EXPECT_EQ(d.frame("game.gover"), 1);
  EXPECT_EQ(board().dflag, 3);
  touchExit();
  awaitClear();
  expectClearedOnPictureOne(21);
}

TEST_F(Stage21, WrenchOffTheCrateReturnsToTheTray) {
  takeWrench();
  // A drop on a spot away from the crate: the wrench goes back to its slot at x 80 and isn't used
  // up.
  d.dragTo("game.item26mc", 480, 300);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item26mc"});
  EXPECT_EQ(d.get("game.item26mc").x, 80);
  EXPECT_EQ(crate(), 1);
  EXPECT_EQ(count("katyaSE"), 0);
  toView(3);
  d.drag("game.item26mc", "game.bg.exitMc");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item26mc"});
  EXPECT_EQ(exitFrame(), 3);
}

TEST_F(Stage21, TheValveOpensOnce) {
  takeWrench();
  unbolt();
  openValve();
  // Moves the clip from 1 to 11. A restart would put it back to 1 and play jabaSE a second time.
  d.tick(10);
  d.tap("game.bg.solveMc");
  EXPECT_EQ(solve(), 11) << "a second touch does not start the water again";
  EXPECT_EQ(count("jabaSE"), 1);
}

TEST_F(Stage21, HintsLeadToTheClear) {
  expectHintSteps(21, {"wrench", "water valve", "door"});
}

TEST_F(Stage21, RoadRunsFromAFreshAttempt) {
  // Uses the shared road instead of the fixture's helpers; it starts from the play frame that
  // SetUp() leaves and returns once game.sc reaches frame 2.
  road21(d);
  EXPECT_TRUE(d.flag("stc22"));
}

}  // namespace
