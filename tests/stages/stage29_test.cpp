// Stage 29 played as a person would: the well's clips (the coin that turns up
// the plate, the dango that brings up the key, the bell's lullaby that puts
// the red figure to sleep), the door's three answers, the stone and the
// firecracker, the awake red figure, the endings that cross each other, and
// the orders that leave the stage without a way forward.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "stage27_road.h"
#include "stage28_road.h"
#include "stage29_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;

// Ticks from a drop to the last frame of the clip it plays in the well.
constexpr int kCoinClip = 26, kDangoClip = 20, kBellClip = 65;
constexpr int kDragTicks = 5;
constexpr int kSettle = 200;

class Stage29 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(29); }
  std::string labelOf(const char* path) {
    const rt::Look* l = d.get(path).look();
    return l ? l->label : std::string();
  }
  int well() { return d.frame("game.bg.idoMc"); }
  int plate() { return d.frame("game.bg.saraMc"); }
  int red() { return d.frame("game.bg.redMc"); }
  // The frame the clip of class `cls` shows (0 while it does not run).
  int clip(const char* cls) { return frameOf(cls); }
  // To view v unless the board stands there already (after an ending the
  // arrows no longer answer).
  void view(int v) {
    if (room().stflag != v) toView(v);
  }
  void takeDango() {
    view(1);
    d.tap(part("Stage29PickupItem49"), "the dango");
    closeWindow();
  }
  void shakePiggy() {
    view(2);
    d.tap(part("Stage29PiggyHitArea"), "the piggy bank");
  }
  void takeCoin() {
    shakePiggy();
    d.tap(part("Stage29PiggyHitArea"), "the rattling piggy bank");
    closeWindow();
  }
  void takeBell() {
    view(2);
    d.tap(part("Stage29PickupItem48"), "the bell");
    closeWindow();
  }
  void takeStone() {
    view(3);
    d.tap(part("Stage29PickupItem51"), "the stone");
    closeWindow();
  }
  void takeCracker() {
    view(3);
    d.tap(part("Stage29PickupItem52"), "the firecracker");
    closeWindow();
  }
  // Into the well (or onto the plate) from the middle view, where the board
  // stands while a well clip hides the arrows.
  void drop(const char* kind) {
    // While a well clip runs the arrows are hidden and the board stays.
    if (d.visible("game.rightBtn") || d.visible("game.leftBtn")) view(2);
    d.drag(std::string("game.") + kind, std::string(kind) == "item49mc" ? "game.bg.saraMc"
                                                                         : "game.bg.idoMc.hMc");
  }
  void takeKey() {
    d.tap(part("Stage29PickupItem1"), "the key");
    closeWindow();
  }
  void turnKey() {
    toView(1);
    d.drag("game.item1mc", "game.bg.dBox.hMc");
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void tapRed() { d.tap("game.bg.redMc"); }
  // The coin dropped and its clip over: the plate is ready.
  void readyPlate() {
    takeCoin();
    drop("item50mc");
    d.tick(kCoinClip);
    ASSERT_TRUE(board().bflag);
  }
  // The dango on the plate and its clip over: the key floats in the well.
  void raiseKey() {
    takeDango();
    readyPlate();
    drop("item49mc");
    d.tick(kDangoClip);
    ASSERT_TRUE(board().kflag);
  }
  // The bell dropped and its clip over: the figure sleeps.
  void lullaby() {
    takeBell();
    drop("item48mc");
    d.tick(kBellClip);
    ASSERT_TRUE(board().aflag);
  }

  void expectFresh() {
    expectFreshFrame(1);
    EXPECT_EQ(door(), 1);
    EXPECT_EQ(well(), 1);
    EXPECT_EQ(plate(), 1);
    EXPECT_EQ(red(), 1);
    EXPECT_EQ(frameOf("Stage29PickupItem50"), 1);
    for (const char* c : {"Stage29PickupItem48", "Stage29PickupItem49", "Stage29PickupItem51",
                          "Stage29PickupItem52"})
      EXPECT_EQ(frameOf(c), 1) << c;
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().kflag ||
                 board().itemflag);
  }
  // No clear ever follows: everything left is tried, the clock runs out, and
  // the restart from the menu gives a fresh attempt.
  void expectDeadEndAndRestart() {
    d.tick(kSettle);
    EXPECT_EQ(d.frame("game.sc"), 1);
    EXPECT_FALSE(d.flag("stc30"));
    retryFromMenu(1);
    expectFresh();
  }
};

TEST_F(Stage29, RoadToTheClear) {
  enter();
  expectFresh();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});

  takeDango();
  // The piggy bank: the first touch only rattles it.
  shakePiggy();
  EXPECT_EQ(count("potySE"), 1);
  EXPECT_EQ(frameOf("Stage29PickupItem50"), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item49mc"});
  d.tap(part("Stage29PiggyHitArea"), "the rattling piggy bank");
  EXPECT_EQ(d.frame("game.itWin.itMc"), 50);
  EXPECT_EQ(frameOf("Stage29PickupItem50"), 3);
  closeWindow();

  // The dango does not go on the empty stand.
  drop("item49mc");
  EXPECT_TRUE(inTray("item49mc"));
  EXPECT_EQ(plate(), 1);

  drop("item50mc");
  EXPECT_EQ(well(), 2);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tick(15);
  EXPECT_EQ(count("subeSE"), 1);
  d.tick(kCoinClip - 16);
  EXPECT_FALSE(board().bflag);
  d.tick(1);
  EXPECT_TRUE(board().bflag);
  EXPECT_EQ(plate(), 2);
  EXPECT_EQ(well(), 2) << "the well stays after the coin's clip";
  EXPECT_TRUE(d.visible("game.leftBtn"));

  drop("item49mc");
  EXPECT_EQ(plate(), 3);
  EXPECT_EQ(well(), 3);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tick(kDangoClip - 1);
  EXPECT_FALSE(board().kflag);
  d.tick(1);
  EXPECT_TRUE(board().kflag);
  EXPECT_EQ(plate(), 2);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});

  // While the key floats, the well takes nothing.
  takeBell();
  drop("item48mc");
  EXPECT_TRUE(inTray("item48mc"));
  EXPECT_EQ(well(), 3);

  d.tap(part("Stage29PickupItem1"), "the key");
  EXPECT_EQ(d.frame("game.itWin.itMc"), 1);
  EXPECT_FALSE(board().kflag);
  EXPECT_EQ(well(), 1);
  closeWindow();

  drop("item48mc");
  EXPECT_EQ(well(), 4);
  d.tick(kBellClip - 1);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(red(), 1);
  EXPECT_NE(labelOf("game.bg.redMc").find("don't touch"), std::string::npos);
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(red(), 3);
  EXPECT_EQ(labelOf("game.bg.redMc").find("don't touch"), std::string::npos);
  EXPECT_EQ(well(), 1);
  // Asleep, the figure answers no touch.
  tapRed();
  EXPECT_EQ(red(), 3);
  EXPECT_TRUE(d.visible("game.meBtn"));

  // The door with the figure asleep but the key not turned: nothing, and it
  // keeps listening.
  tapDoor();
  EXPECT_EQ(door(), 1);
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 1);
  EXPECT_TRUE(d.visible("game.meBtn"));
  turnKey();
  EXPECT_EQ(door(), 2);
  EXPECT_EQ(board().dflag, 2);
  EXPECT_EQ(count("keySE"), 1);
  EXPECT_TRUE(d.trayNames().empty());
  tapDoor();
  EXPECT_EQ(door(), 4);
  expectEnded();
  awaitClear();
  expectClearShown(29, 1);
  expectAlbum({1});
}

// The clear opens the final stage: its button on the stage select.
TEST_F(Stage29, RoadOpensButtonThirty) {
  enter();
  road29(d);
  EXPECT_TRUE(d.flag("stc30"));
  nextFromTheClearPanel();
  d.tick();
  EXPECT_EQ(d.frame("selectScreen.st30"), 2);
}

// The last three stages through the stage select, as the journey plays them
// once every earlier stage is open: each clear opens the next button, and the
// clear of stage 29 opens button 30.
TEST(Stage27To29, ClearedInOrderThroughTheStageSelect) {
  drive::GameDriver d;
  d.toHome();
  d.sim().stores().open("tapdoor").put("stc27", true);
  d.root().jumpStop("select");
  d.tick();
  EXPECT_EQ(d.frame("selectScreen.st30"), 1) << "locked before stage 29 is cleared";
  const std::map<int, std::function<void(drive::GameDriver&)>> roads = {
      {27, road27}, {28, road28}, {29, road29}};
  for (const auto& [k, road] : roads) {
    SCOPED_TRACE("stage " + std::to_string(k));
    ASSERT_EQ(d.rootLabel(), "select");
    d.tick();
    const std::string button = "selectScreen.st" + std::to_string(k);
    ASSERT_EQ(d.frame(button), 2) << "open";
    d.tap(button);  // chosen
    d.tap(button);  // and entered
    ASSERT_EQ(d.rootLabel(), "st" + std::to_string(k));
    d.awaitPlay();
    road(d);
    ASSERT_EQ(d.frame("game.sc"), 2);
    EXPECT_TRUE(d.flag("stc" + std::to_string(k + 1)));
    d.tickUntil([&] { return d.visible("game.sc.nextBtn"); }, 200);
    d.tap("game.sc.nextBtn");
  }
  ASSERT_EQ(d.rootLabel(), "select");
  d.tick();
  EXPECT_EQ(d.frame("selectScreen.st30"), 2);
}

// The dango answers the plate only once the coin's clip has turned it up.
TEST_F(Stage29, DangoLetGoOneTickBeforeThePlateIsReady) {
  for (int late = 0; late <= 1; ++late) {
    SCOPED_TRACE(late ? "on the tick" : "one tick before");
    if (late) {
      retryFromMenu(1);
    } else {
      enter();
    }
    takeDango();
    takeCoin();
    drop("item50mc");
    d.tick(kCoinClip - 1 - kDragTicks + late);
    drop("item49mc");
    EXPECT_EQ(board().bflag, late == 1);
    EXPECT_EQ(plate(), late ? 3 : 1);
    EXPECT_EQ(inTray("item49mc"), late == 0);
  }
}

// Taking the key while the well still bubbles ends that clip: the key flag
// stays clear, the plate stays full, and the arrows come back with the item
// window's close. The road goes on from there.
TEST_F(Stage29, KeyTakenWhileTheWellBubbles) {
  enter();
  takeDango();
  readyPlate();
  drop("item49mc");
  d.tick(8);
  takeKey();
  EXPECT_FALSE(board().kflag);
  EXPECT_EQ(plate(), 3);
  EXPECT_EQ(well(), 1);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  d.tick(kSettle);
  EXPECT_FALSE(board().kflag);
  EXPECT_EQ(plate(), 3);
  lullaby();
  turnKey();
  tapDoor();
  awaitClear();
  EXPECT_TRUE(d.flag("stc30"));
}

// Every ending from the states a player reaches, the endings that cross each
// other included; each row checks what shows, the save keys, the tray and
// the controls, and that the retry works.
struct Row {
  const char* name;
  std::function<void(Stage29&)> play;
  int failure;
  bool cleared;
  std::set<int> album;
  int red;  // the red figure's frame at the end (0: either)
};

class Stage29Endings : public Stage29, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    // The red figure touched while the bell's clip stands on frame `f`.
    auto redDuringBell = [](int f) {
      return [f](Stage29& t) {
        t.takeBell();
        t.drop("item48mc");
        t.d.tickUntil([&] { return t.clip("Stage29Item48Anim") == f; }, 100);
        t.tapRed();
      };
    };
    // The stone in the well, then the red figure `after` ticks later.
    auto stoneThenRed = [](int after) {
      return [after](Stage29& t) {
        t.takeStone();
        t.drop("item51mc");
        t.d.tick(after);
        t.tapRed();
      };
    };
    return {
        {"Road", [](Stage29& t) { road29(t.d); }, 0, true, {1}, 3},
        {"BellFirst",
         [](Stage29& t) {
           t.lullaby();
           t.raiseKey();
           t.takeKey();
           t.turnKey();
           t.tapDoor();
         },
         0, true, {1}, 3},
        {"KeyTurnedBeforeTheBell",
         [](Stage29& t) {
           t.raiseKey();
           t.takeKey();
           t.turnKey();
           t.lullaby();
           t.tapDoor();
         },
         0, true, {1}, 3},
        // The door while the figure is awake.
        {"DoorAtOnce", [](Stage29& t) { t.tapDoor(); }, 1, false, {2}, 1},
        {"DoorKeyTurnedFigureAwake",
         [](Stage29& t) {
           t.raiseKey();
           t.takeKey();
           t.turnKey();
           t.tapDoor();
         },
         1, false, {2}, 1},
        // The awake red figure.
        {"RedAtOnce", [](Stage29& t) { t.toView(2); t.tapRed(); }, 4, false, {2, 7}, 2},
        {"RedItemsInTray", [](Stage29& t) { t.takeDango(); t.takeCoin(); t.tapRed(); },
         4, false, {2, 7}, 2},
        // The stone and the firecracker make the well spit.
        {"Stone", [](Stage29& t) { t.takeStone(); t.drop("item51mc"); }, 2, false, {2, 3}, 1},
        {"Firecracker", [](Stage29& t) { t.takeCracker(); t.drop("item52mc"); }, 2, false,
         {2, 3}, 1},
        {"StoneWhileTheCoinSinks",
         [](Stage29& t) {
           t.takeStone();
           t.takeCoin();
           t.drop("item50mc");
           t.d.tick(5);
           t.drop("item51mc");
         },
         2, false, {2, 3}, 1},
        {"FirecrackerAfterTheKey",
         [](Stage29& t) {
           t.takeCracker();
           t.raiseKey();
           t.takeKey();
           t.drop("item52mc");
         },
         2, false, {2, 3}, 1},
        // The red figure touched while the lullaby plays: its failure must
        // stand even where the lullaby's end would send it to sleep.
        {"RedAtBellFrame10", redDuringBell(10), 4, false, {2, 7}, 0},
        {"RedAtBellFrame37", redDuringBell(37), 4, false, {2, 7}, 0},
        {"RedAtBellFrame38", redDuringBell(38), 4, false, {2, 7}, 2},
        {"RedAtBellFrame50", redDuringBell(50), 4, false, {2, 7}, 2},
        {"RedAtBellFrame65", redDuringBell(65), 4, false, {2, 7}, 2},
        // Two failures of one attempt: the one that ends last shows.
        {"StoneThenRedSoon", stoneThenRed(10), 2, false, {2, 3, 7}, 2},
        {"StoneThenRedLate", stoneThenRed(20), 4, false, {2, 3, 7}, 2},
        // Items a still armed pickup hands out after the well's failure began,
        // dropped into the spitting well within its 45 frames: the failure
        // still shows.
        {"StoneThenLateCoin",
         [](Stage29& t) {
           t.takeStone();
           t.drop("item51mc");
           t.shakePiggy();
           t.d.tap(t.part("Stage29PiggyHitArea"), "the rattling piggy bank");
           t.closeWindow();
           t.drop("item50mc");
           EXPECT_EQ(t.well(), 5);
         },
         2, false, {2, 3}, 1},
        {"StoneThenLateBell",
         [](Stage29& t) {
           t.takeStone();
           t.drop("item51mc");
           t.d.tick(30);
           t.takeBell();
           t.drop("item48mc");
           EXPECT_EQ(t.well(), 5);
         },
         2, false, {2, 3}, 1},
        // A late bell after the figure's failure: the lullaby plays on, but the
        // failure has shown by then.
        {"RedThenLateBell",
         [](Stage29& t) {
           t.toView(2);
           t.tapRed();
           t.takeBell();
           t.drop("item48mc");
         },
         4, false, {2, 7}, 0},
    };
  }
};

TEST_P(Stage29Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectRowEnding(29, row.failure, row.cleared, 1, row.album, kSettle);
  // The door's and the well's failures say why.
  const std::map<int, std::string> why = {
      {1, "the red figure keeps it shut: lull it to sleep"},
      {2, "the well spat it back: it takes gifts, not junk"}};
  if (why.contains(row.failure)) {
    EXPECT_EQ(labelOf("game.gover.gmc.gimg"), why.at(row.failure));
  }
  if (row.red) {
    EXPECT_EQ(red(), row.red);
  }
  expectEnded();
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage29Endings, stageplay::everyRow<Stage29Endings>(),
                         stageplay::rowName<Stage29Endings>);

// The orders that leave the stage without a way to the clear: the menu's
// restart is the way out.
TEST_F(Stage29, BellWhileTheCoinSinksLeavesNoPlate) {
  enter();
  takeDango();
  takeBell();
  takeCoin();
  drop("item50mc");
  d.tick(10);
  drop("item48mc");
  EXPECT_EQ(well(), 4);
  d.tick(kSettle);
  EXPECT_TRUE(board().aflag) << "the lullaby still ends";
  EXPECT_FALSE(board().bflag);
  EXPECT_EQ(plate(), 1);
  drop("item49mc");
  EXPECT_TRUE(inTray("item49mc"));
  tapDoor();
  EXPECT_EQ(door(), 1) << "no key: the door stays shut";
  expectDeadEndAndRestart();
}

TEST_F(Stage29, BellWhileTheWellBubblesTakesTheKeyAway) {
  enter();
  takeDango();
  takeBell();
  readyPlate();
  drop("item49mc");
  d.tick(5);
  drop("item48mc");
  EXPECT_EQ(well(), 4);
  d.tick(kSettle);
  EXPECT_FALSE(board().kflag);
  EXPECT_EQ(well(), 1);
  EXPECT_EQ(plate(), 3);
  EXPECT_EQ(part("Stage29PickupItem1"), nullptr) << "the key is gone for good";
  tapDoor();
  EXPECT_EQ(door(), 1);
  expectDeadEndAndRestart();
}

TEST_F(Stage29, CoinWhileTheLullabyPlaysLeavesTheFigureAwake) {
  enter();
  takeBell();
  takeCoin();
  drop("item48mc");
  d.tick(20);
  drop("item50mc");
  EXPECT_EQ(well(), 2);
  d.tick(kSettle);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(red(), 1);
  EXPECT_TRUE(board().bflag);
  expectDeadEndAndRestart();
}

TEST_F(Stage29, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(29, {"bell", "piggy bank", "firecracker", "lock"});
}

}  // namespace
