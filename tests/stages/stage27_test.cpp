// Stage 27 played as a person would: the hat and the scarf given to the red
// figure in either order, the swish whose wind lifts the kite, the string, the
// door that always fails, the figure that must not be touched bare, and the
// endings that cross each other. The clear ends nothing: the controls stay
// live until the clear panel covers them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "stage27_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;

// The swish's frames: the kite is lifted at the last one.
constexpr int kSwishFrames = 23;
// A drag takes this many ticks from the touch down to the release.
constexpr int kDragTicks = 5;
constexpr int kSettle = 200;

class Stage27 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(27); }
  std::string labelOf(const char* path) {
    const rt::Look* l = d.get(path).look();
    return l ? l->label : std::string();
  }
  std::string failureCaption() { return labelOf("game.gover.gmc.gimg"); }
  int red() { return d.frame("game.bg.redMc"); }
  int koma() { return d.frame("game.bg.komaMc"); }
  // The frame the swish shows (0 while it does not run).
  int swish() { return frameOf("Stage27SwishAnim"); }
  void takeHat() {
    toView(1);
    d.tap(part("Stage27PickupItem38"), "the straw hat");
    closeWindow();
  }
  void takeScarf() {
    toView(1);
    d.tap(part("Stage27PickupItem39"), "the scarf");
    closeWindow();
  }
  void takeString() {
    toView(3);
    d.tap(part("Stage27PickupItem40"), "the sewing basket");
    d.tap(part("Stage27PickupItem40"), "the open sewing basket");
    closeWindow();
  }
  void giveHat() {
    toView(1);
    d.drag("game.item38mc", "game.bg.redMc");
  }
  void giveScarf() {
    toView(1);
    d.drag("game.item39mc", "game.bg.redMc");
  }
  // Both given, the string in the tray, the kite in sight.
  void dressAndTakeString() {
    takeHat();
    takeScarf();
    giveHat();
    giveScarf();
    takeString();
    toView(2);
  }
  void awaitWound() { d.tickUntil([&] { return koma() == 2; }, 100); }
  void giveString() {
    toView(2);
    d.drag("game.item40mc", "game.bg.komaMc");
  }
  // The string let go on the tick the swish stands on frame `f`.
  void giveStringReleasedAtSwish(int f) {
    d.tickUntil([&] { return swish() == f - kDragTicks; }, 100);
    giveString();
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void tapRed() { d.tap("game.bg.redMc"); }

  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(red(), 1);
    EXPECT_EQ(koma(), 1);
    EXPECT_EQ(frameOf("Stage27PickupItem38"), 1);
    EXPECT_EQ(frameOf("Stage27PickupItem39"), 1);
    EXPECT_EQ(frameOf("Stage27PickupItem40"), 1);
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().itemflag);
    for (const char* k : {"item38mc", "item39mc", "item40mc"}) EXPECT_FALSE(d.exists(std::string("game.") + k));
  }
};

TEST_F(Stage27, RoadToTheClear) {
  enter();
  expectFresh();
  EXPECT_EQ(dynamic_cast<rt::Clip&>(d.get("game.bg.dBox")).className(), "DoorProp");
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  // The bare figure warns that a touch ends the attempt; dressed, it does not.
  EXPECT_NE(labelOf("game.bg.redMc").find("touchy"), std::string::npos);

  takeHat();
  EXPECT_EQ(frameOf("Stage27PickupItem38"), 2);
  toView(1);
  d.tap(part("Stage27PickupItem39"), "the scarf");
  EXPECT_EQ(d.frame("game.itWin.itMc"), 39);
  closeWindow();
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item38mc", "item39mc"}));
  EXPECT_TRUE(board().itemflag);

  giveHat();
  EXPECT_EQ(red(), 3);
  EXPECT_EQ(labelOf("game.bg.redMc").find("touchy"), std::string::npos);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item39mc"});
  // Wearing the hat, the figure no longer answers a touch.
  tapRed();
  EXPECT_EQ(red(), 3);
  EXPECT_TRUE(d.visible("game.meBtn"));
  EXPECT_EQ(koma(), 1);

  giveScarf();
  EXPECT_EQ(red(), 5);
  EXPECT_EQ(swish(), 1);
  EXPECT_TRUE(d.trayNames().empty());
  d.tick(kSwishFrames - 5);
  EXPECT_EQ(count("syunSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("syunSE"), 1);
  d.tick(2);
  EXPECT_EQ(koma(), 1);
  EXPECT_FALSE(board().cflag);
  d.tick(1);
  EXPECT_EQ(koma(), 2);
  EXPECT_TRUE(board().cflag);
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});

  takeString();
  EXPECT_EQ(d.frame("game.itWin"), 1);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item40mc"});
  giveString();
  EXPECT_EQ(koma(), 3);
  EXPECT_TRUE(d.trayNames().empty());
  // No Reset: the arrows, the bar and the menu button stay live.
  EXPECT_EQ(d.frame("game.leftBtn"), 1);
  EXPECT_EQ(d.frame("game.botmb"), 1);
  EXPECT_TRUE(d.visible("game.meBtn"));
  d.tick(14);
  EXPECT_EQ(count("ufoSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("ufoSE"), 1);
  EXPECT_FALSE(d.flag("stc28"));
  awaitClear();
  expectClearShown(27, 7);
  expectAlbum({1, 15});
  // The panel hides the menu button and lies over the arrows.
  EXPECT_FALSE(d.visible("game.meBtn"));
  EXPECT_THROW(d.tap("game.leftBtn"), DriveError);
}

TEST_F(Stage27, RoadHelperReachesTheClear) {
  enter();
  road27(d);
  expectClearShown(27, 7);
  nextFromTheClearPanel();
}

// While the clear animation runs the controls answer: the arrows step the
// board, and the menu opens and closes again; the clear still comes.
TEST_F(Stage27, ControlsAnswerDuringTheClearAnimation) {
  enter();
  dressAndTakeString();
  awaitWound();
  giveString();
  d.tick(5);
  d.tap("game.rightBtn");
  EXPECT_EQ(room().stflag, 3);
  d.tap("game.leftBtn");
  d.tap("game.leftBtn");
  EXPECT_EQ(room().stflag, 1);
  d.tap("game.meBtn");
  d.tick();
  EXPECT_EQ(d.topPanel(), "menu");
  d.tap("me.closeBtn");
  awaitClear();
  EXPECT_EQ(d.frame("game.gover"), 1);
  EXPECT_TRUE(d.flag("stc28"));
}

// The string answers the kite only once the swish has lifted it: let go one
// tick before, it goes back to its slot and can be given again.
TEST_F(Stage27, StringBeforeTheKiteIsLiftedGoesBackToTheTray) {
  enter();
  dressAndTakeString();
  giveStringReleasedAtSwish(kSwishFrames - 1);
  EXPECT_EQ(koma(), 1);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item40mc"});
  EXPECT_EQ(d.get("game.item40mc").x, 80);
  d.tick();
  EXPECT_EQ(koma(), 2);
  giveString();
  EXPECT_EQ(koma(), 3);
  awaitClear();
  EXPECT_TRUE(d.flag("stc28"));
}

TEST_F(Stage27, StringLetGoOnTheTickTheKiteIsLifted) {
  enter();
  dressAndTakeString();
  giveStringReleasedAtSwish(kSwishFrames);
  EXPECT_EQ(koma(), 3);
  EXPECT_TRUE(d.trayNames().empty());
}

// One item alone never lifts the kite, whichever it is.
TEST_F(Stage27, OneItemAloneLeavesTheKiteStill) {
  enter();
  takeScarf();
  giveScarf();
  EXPECT_EQ(red(), 4);
  EXPECT_TRUE(board().bflag);
  EXPECT_FALSE(board().aflag);
  d.tick(kSettle);
  EXPECT_EQ(koma(), 1);
  EXPECT_EQ(swish(), 0);
  tapRed();
  EXPECT_EQ(red(), 4);
  EXPECT_TRUE(d.visible("game.meBtn"));
  takeHat();
  giveHat();
  EXPECT_EQ(red(), 5);
  d.tick(kSwishFrames);
  EXPECT_EQ(koma(), 2);
}

// Every ending of the stage from the states a player reaches, the endings
// that cross each other included. After all animations have run, each row
// checks what shows on top, the save keys, the tray and the controls.
struct Row {
  const char* name;
  std::function<void(Stage27&)> play;  // from the fresh attempt to the last touch
  int failure;                         // failure picture shown at the end (0: none)
  bool cleared;                        // the clear panel shows (clear picture 7)
  std::set<int> album;                 // fcat keys marked seen
  bool ended;                          // Reset ran: arrows, bar and menu button ended
  int red;                             // the red figure's frame at the end
};

class Stage27Endings : public Stage27, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    auto clearRoad = [](Stage27& t) {
      t.dressAndTakeString();
      t.awaitWound();
      t.giveString();
    };
    return {
        {"Road", [](Stage27& t) { road27(t.d); }, 0, true, {1, 15}, false, 5},
        {"ScarfBeforeHat",
         [](Stage27& t) {
           t.takeHat();
           t.takeScarf();
           t.giveScarf();
           t.giveHat();
           t.takeString();
           t.awaitWound();
           t.giveString();
         },
         0, true, {1, 15}, false, 5},
        // The door fails at every time.
        {"DoorAtOnce", [](Stage27& t) { t.tapDoor(); }, 1, false, {2}, true, 1},
        {"DoorItemsInTray", [](Stage27& t) { t.takeHat(); t.takeScarf(); t.tapDoor(); },
         1, false, {2}, true, 1},
        {"DoorAfterTheHat", [](Stage27& t) { t.takeHat(); t.giveHat(); t.tapDoor(); },
         1, false, {2}, true, 3},
        {"DoorWhileTheSwishPlays",
         [](Stage27& t) {
           t.dressAndTakeString();
           ASSERT_GT(t.swish(), 0);
           t.tapDoor();
         },
         1, false, {2}, true, 5},
        {"DoorOnceTheKiteIsLifted",
         [](Stage27& t) {
           t.dressAndTakeString();
           t.awaitWound();
           t.tapDoor();
         },
         1, false, {2}, true, 5},
        // The bare red figure.
        {"RedAtOnce", [](Stage27& t) { t.tapRed(); }, 4, false, {2, 7}, true, 2},
        {"RedItemsInTray", [](Stage27& t) { t.takeHat(); t.takeScarf(); t.tapRed(); },
         4, false, {2, 7}, true, 2},
        {"RedTouchedTwice", [](Stage27& t) { t.tapRed(); t.d.tick(5); t.d.tap("game.bg.redMc"); },
         4, false, {2, 7}, true, 2},
        // Two endings of one attempt: the one that ends last shows.
        {"DoorThenRed", [](Stage27& t) { t.tapDoor(); t.d.tick(10); t.tapRed(); },
         4, false, {2, 7}, true, 2},
        // The figure's Reset took the door's handler: the door stays shut.
        {"RedThenDoor",
         [](Stage27& t) {
           t.tapRed();
           t.d.tick(10);
           t.tapDoor();
           EXPECT_EQ(t.d.frame("game.bg.dBox.endMc"), 1);
         },
         4, false, {2, 7}, true, 2},
        // A still armed pickup hands out an item after the figure's failure
        // began; dropped on the figure, it must not take the failure away.
        {"RedThenLateHat",
         [](Stage27& t) {
           t.tapRed();
           t.d.tick(5);
           t.d.tap(t.part("Stage27PickupItem38"), "the straw hat");
           t.closeWindow();
           t.d.drag("game.item38mc", "game.bg.redMc");
         },
         4, false, {2, 7}, true, 2},
        {"RedThenLateScarf",
         [](Stage27& t) {
           t.tapRed();
           t.d.tap(t.part("Stage27PickupItem39"), "the scarf");
           t.closeWindow();
           t.d.drag("game.item39mc", "game.bg.redMc");
         },
         4, false, {2, 7}, true, 2},
        // The door answers during the clear: its failure shows after the clear
        // began, and both endings count.
        {"DoorDuringTheClear",
         [clearRoad](Stage27& t) {
           clearRoad(t);
           t.d.tick(10);
           t.tapDoor();
         },
         1, true, {1, 2, 15}, true, 5},
        {"DoorJustBeforeTheClearPanel",
         [clearRoad](Stage27& t) {
           clearRoad(t);
           t.d.tick(62);
           ASSERT_EQ(t.d.frame("game.sc"), 1);
           t.tapDoor();
         },
         1, true, {1, 2, 15}, true, 5},
    };
  }
};

TEST_P(Stage27Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectRowEnding(27, row.failure, row.cleared, 7, row.album, kSettle);
  if (row.failure == 1) {
    EXPECT_EQ(failureCaption(), "locked for good: look for another way");
  }
  EXPECT_EQ(red(), row.red);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.visible("game.meBtn"));
  if (row.ended) {
    expectEnded();
  } else {
    // The clear alone ends nothing, but its panel covers the controls.
    EXPECT_EQ(d.frame("game.rightBtn"), 1);
    EXPECT_EQ(d.frame("game.botmb"), 1);
    EXPECT_THROW(d.tap("game.leftBtn"), DriveError);
    EXPECT_THROW(d.tap("game.bg.dBox"), DriveError);
  }

  // Whatever shows on top answers: the panel's or the overlay's retry.
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage27Endings, stageplay::everyRow<Stage27Endings>(),
                         stageplay::rowName<Stage27Endings>);

// The clear panel stands over the door's late failure, and its buttons work.
TEST_F(Stage27, ClearPanelStandsOverTheDoorsLateFailure) {
  enter();
  dressAndTakeString();
  awaitWound();
  giveString();
  d.tick(10);
  tapDoor();
  awaitFailure();
  awaitClear();
  nextFromThePanelOverTheOverlay();
}

TEST_F(Stage27, RestartFromTheMenuDuringTheClear) {
  enter();
  dressAndTakeString();
  awaitWound();
  giveString();
  d.tick(20);
  retryFromMenu(1);
  expectFresh();
  d.tick(kSettle);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_FALSE(d.flag("stc28"));
}

TEST_F(Stage27, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(27, {"straw hat", "scarf", "string"});
}

}  // namespace
