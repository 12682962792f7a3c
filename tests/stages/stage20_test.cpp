// Stage 20 played as a person would: the robe from the bush and the axe from
// the woodshed in either order, the bamboo cut open, the robe given once the
// princess stands still, the moon ship that waits for a touch and then moves
// the scene on without changing the view number; the door and the old man
// that fail at any time, and the endings that cross each other.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/old_man.h"
#include "stage20_road.h"
#include "stage_play.h"

namespace {

using drive::DriveError;

// What the failures' pictures say.
constexpr const char* kNeverOpens = "it never opens: help the princess home instead";
constexpr const char* kChasedOff = "the old man keeping watch hates a touch: he chased you off";

class Stage20 : public stageplay::StagePlay {
 public:
  void SetUp() override {
    d.toHome();
    d.enterStage(20);
  }
  int take() { return d.frame("game.bg.takeMc"); }
  std::string label(const char* path) {
    const rt::Look* l = d.get(path).look();
    return l ? l->label : std::string();
  }
  bool arrowsShown() { return d.visible("game.rightBtn") || d.visible("game.leftBtn"); }

  void touchBush() {
    toView(1);
    d.tap(part("Stage20TapPropA"), "the bush");
  }
  void takeRobe() {
    touchBush();
    d.tickUntil([&] { return frameOf("Stage20RevealAnim") == 31; }, 100);
    d.tap(part("Stage20PickupItem24")->child("hMc"), "the feather robe");
    d.tap("game.itWin.closeBtn");
  }
  void takeAxe() {
    toView(3);
    d.tap(part("Stage20TapPropB"), "the woodshed");
    d.tap(part("Stage20PickupItem25"), "the axe");
    d.tap("game.itWin.closeBtn");
  }
  void cutBamboo() {
    toView(2);
    d.drag("game.item25mc", "game.bg.takeMc.hMc");
  }
  // The princess stands still and the arrows are back.
  void awaitPrincess() { d.tickUntil([&] { return board().aflag; }, 100); }
  void giveRobe() {
    toView(2);
    d.drag("game.item24mc", "game.bg.takeMc.kagu.hMc");
  }
  rt::Node* ship() { return part("Stage20ClearAnim"); }
  int shipFrame() { return frameOf("Stage20ClearAnim"); }
  // Everything up to the moon ship on frame f (40: waiting for a touch).
  void shipAt(int f) {
    takeRobe();
    takeAxe();
    cutBamboo();
    awaitPrincess();
    d.tick();
    giveRobe();
    ASSERT_EQ(take(), 3);
    d.tickUntil([&] { return shipFrame() == f; }, 100);
  }
  void shipWaiting() { shipAt(40); }
  void expectFresh() {
    expectFreshFrame(1);
    EXPECT_EQ(oji(), 1);
    EXPECT_TRUE(ojiArmed());
    EXPECT_EQ(take(), 1);
    EXPECT_EQ(frameOf("Stage20TapPropA"), 1);
    EXPECT_EQ(frameOf("Stage20TapPropB"), 1);
    EXPECT_EQ(d.frame("game.bg.skyMc"), 1);
    EXPECT_FALSE(board().aflag);
    EXPECT_TRUE(stageplay::placementFaults(board()).empty());
  }
};

TEST_F(Stage20, StartsFresh) {
  expectFresh();
  for (int v = 1; v <= 3; ++v) {
    toView(v);
    EXPECT_TRUE(stageplay::placementFaults(board()).empty()) << "view " << v;
  }
}

TEST_F(Stage20, RoadToTheClear) {
  // The bush: the arrows go, the old man looks round at the reveal's frame
  // 16, the arrows come back at 31 with the robe in view.
  touchBush();
  EXPECT_EQ(frameOf("Stage20TapPropA"), 2);
  EXPECT_EQ(count("gasaSE"), 1);
  EXPECT_FALSE(arrowsShown());
  d.tickUntil([&] { return frameOf("Stage20RevealAnim") == 15; }, 40);
  EXPECT_EQ(oji(), 1);
  EXPECT_NE(label("game.bg.ojiMc").find("don't touch"), std::string::npos);
  d.tick();
  EXPECT_EQ(oji(), 4);
  EXPECT_TRUE(ojiArmed()) << "still armed in his pose";
  EXPECT_EQ(d.get("game.bg.ojiMc").look()->badge, "\U0001F6AB") << "and still says so";
  d.tickUntil([&] { return frameOf("Stage20RevealAnim") == 30; }, 40);
  EXPECT_FALSE(arrowsShown());
  d.tick();
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tap(part("Stage20PickupItem24")->child("hMc"), "the feather robe");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item24mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 24);
  EXPECT_EQ(frameOf("Stage20PickupItem24"), 2);
  d.tap("game.itWin.closeBtn");

  // The woodshed: the arrows stay.
  toView(3);
  d.tap(part("Stage20TapPropB"), "the woodshed");
  EXPECT_EQ(count("gasaSE"), 2);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  d.tap(part("Stage20PickupItem25"), "the axe");
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item24mc", "item25mc"}));
  EXPECT_EQ(d.frame("game.itWin.itMc"), 25);
  d.tap("game.itWin.closeBtn");

  // The axe cuts the bamboo open: the princess steps out.
  cutBamboo();
  EXPECT_EQ(take(), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item24mc"});
  EXPECT_FALSE(arrowsShown());
  d.tickUntil([&] { return count("syunSE") == 1; }, 20);
  EXPECT_EQ(frameOf("Stage20KaguProp"), 7);
  d.tickUntil([&] { return frameOf("Stage20KaguProp") == 25; }, 30);
  EXPECT_FALSE(board().aflag);
  d.tick();
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  // She stands clear of the cut bamboo's picture.
  rt::Node& bamboo = d.get("game.bg.takeMc");
  const rt::Rect cut = bamboo.look()->rect().moved(bamboo.screenX(), bamboo.screenY());
  EXPECT_FALSE(d.get("game.bg.takeMc.kagu").screenBounds().overlaps(cut));
  d.tick();

  // The robe on the princess: her ship comes and waits at its frame 40.
  giveRobe();
  EXPECT_EQ(take(), 3);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(arrowsShown());
  d.tickUntil([&] { return shipFrame() == 25; }, 40);
  EXPECT_EQ(count("ufo2SE"), 1);
  d.tickUntil([&] { return shipFrame() == 40; }, 40);
  d.tick(5);
  EXPECT_EQ(shipFrame(), 40) << "the ship waits for a touch";
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.meBtn"));
  EXPECT_EQ(d.frame("game.sc"), 1);

  // The touch: the attempt ends and the ship takes her away; the scene moves
  // to the last view while the view number stays where the player was.
  d.tap(ship(), "the moon ship");
  expectEnded();
  d.tickUntil([&] { return count("ufoSE") == 1; }, 10);
  EXPECT_EQ(shipFrame(), 45);
  d.tickUntil([&] { return shipFrame() == 121; }, 100);
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(d.frame("game.bg.skyMc"), 1);
  d.tick();
  EXPECT_EQ(count("ufo2SE"), 2);
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(d.frame("game.bg.skyMc"), 2);
  d.tickUntil([&] { return shipFrame() == 133; }, 20);
  EXPECT_EQ(board().x, -1250);
  EXPECT_EQ(d.frame("game.bg.skyMc"), 3);
  EXPECT_EQ(room().stflag, 2);
  // The flying ship is drawn where the scene has moved to.
  rt::Rect flying = d.get("game.bg.skyMc").screenBounds();
  EXPECT_GE(flying.l, 0);
  EXPECT_LE(flying.r, 640);
  d.tickUntil([&] { return shipFrame() == 169; }, 40);
  EXPECT_EQ(d.frame("game.sc"), 1);
  d.tick();
  EXPECT_EQ(d.frame("game.sc"), 2);
  expectEndingPictures(20, 0, true, 5);
  EXPECT_EQ(label("game.sc.gmc.gimg"), "the princess flies home to the moon");
  EXPECT_EQ(d.integer("fcat11"), 1);
  EXPECT_EQ(d.integer("fcat2"), 0);
  EXPECT_EQ(room().stflag, 2);
  expectEnded();
  nextFromTheClearPanel();
}

// The board moves by the ship, not by the arrows: from the first view the
// scene still goes on to the last one, and the view number stays 1.
TEST_F(Stage20, TheShipMovesTheSceneWhateverTheViewNumber) {
  shipWaiting();
  d.tap(ship(), "the moon ship");
  room().stflag = 1;
  d.tickUntil([&] { return shipFrame() == 133; }, 200);
  EXPECT_EQ(board().x, -1250);
  EXPECT_EQ(room().stflag, 1);
  awaitClear();
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 5);
}

// The robe and the axe in the other order: the road is the same.
TEST_F(Stage20, AxeFirstThenRobe) {
  takeAxe();
  cutBamboo();
  awaitPrincess();
  takeRobe();
  giveRobe();
  EXPECT_EQ(take(), 3);
  d.tickUntil([&] { return shipFrame() == 40; }, 100);
  toView(2);
  d.tap(ship(), "the moon ship");
  awaitClear();
  EXPECT_TRUE(d.flag("stc21"));
}

// The robe reaches the princess only once she stands still: her overlap is
// tested from the tick after she has set aflag.
struct RobeCase {
  const char* name;
  int kaguFrameAtRelease;  // 0: before the bamboo is cut
  int ticksAfter;          // ticks past that frame before the release
  bool takes;
  friend void PrintTo(const RobeCase& c, std::ostream* os) { *os << c.name; }
};

class Stage20Robe : public Stage20, public ::testing::WithParamInterface<RobeCase> {};

TEST_P(Stage20Robe, OnlyOnceThePrincessStandsStill) {
  const RobeCase& c = GetParam();
  takeRobe();
  takeAxe();
  if (c.kaguFrameAtRelease == 0) {
    toView(2);
    d.drag("game.item24mc", "game.bg.takeMc");
  } else {
    cutBamboo();
    // The drag takes five ticks before the release.
    d.tickUntil([&] { return frameOf("Stage20KaguProp") == c.kaguFrameAtRelease - 5; }, 40);
    d.tick(c.ticksAfter);
    const rt::Rect item = d.get("game.item24mc").screenBounds();
    const rt::Rect target = d.get("game.bg.takeMc.kagu.hMc").screenBounds();
    auto [px, py] = d.touchPoint("game.item24mc");
    d.dragTo("game.item24mc", px + (target.l + target.r - item.l - item.r) / 2,
             py + (target.t + target.b - item.t - item.b) / 2);
    if (!c.takes) {
      EXPECT_EQ(frameOf("Stage20KaguProp"), c.kaguFrameAtRelease);
    }
  }
  if (c.takes) {
    EXPECT_EQ(take(), 3);
    EXPECT_TRUE(d.trayNames().empty());
  } else {
    EXPECT_EQ(take(), c.kaguFrameAtRelease == 0 ? 1 : 2);
    ASSERT_FALSE(d.trayNames().empty()) << "the robe is back in the tray";
    EXPECT_EQ(d.trayNames().front(), "item24mc");
    EXPECT_EQ(d.get("game.item24mc").x, 80) << "back in its slot";
    // Once she stands still the same robe is taken.
    if (c.kaguFrameAtRelease == 0) cutBamboo();
    awaitPrincess();
    d.tick();
    giveRobe();
    EXPECT_EQ(take(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Stage20Robe,
                         ::testing::Values(RobeCase{"BeforeTheBambooIsCut", 0, 0, false},
                                           RobeCase{"WhileSheStepsOut", 20, 0, false},
                                           RobeCase{"TheTickSheStandsStill", 26, 0, false},
                                           RobeCase{"OneTickAfter", 26, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage20, AxeOffTheBambooReturnsToTheTray) {
  takeAxe();
  toView(2);
  d.dragTo("game.item25mc", 320, 760);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item25mc"});
  EXPECT_EQ(d.get("game.item25mc").x, 80);
  EXPECT_EQ(take(), 1);
  d.drag("game.item25mc", "game.bg.dBox");
  EXPECT_EQ(take(), 1);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item25mc"});
}

TEST_F(Stage20, TakenPickupsHandOutNothingMore) {
  takeRobe();
  takeAxe();
  toView(3);
  d.tap(part("Stage20TapPropB"), "the open woodshed");
  toView(1);
  d.tap(part("Stage20TapPropA"), "the parted bush");
  // The spent pickups stand empty: there is nothing left to touch.
  EXPECT_EQ(frameOf("Stage20PickupItem24"), 2);
  EXPECT_FALSE(part("Stage20PickupItem24")->child("hMc"));
  EXPECT_THROW(d.tap(part("Stage20PickupItem24"), "the spent robe"), DriveError);
  toView(3);
  EXPECT_EQ(frameOf("Stage20PickupItem25"), 2);
  EXPECT_THROW(d.tap(part("Stage20PickupItem25"), "the spent axe"), DriveError);
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item24mc", "item25mc"}));
  EXPECT_EQ(count("gasaSE"), 2);
  EXPECT_EQ(d.frame("game.itWin"), 1);
}

// Every failure, by the state it is reached in: the door sends the old man
// round and fails; the old man fails on frame 1 or in his pose on frame 4.
struct EndCase {
  const char* name;
  std::function<void(Stage20&)> before;
  bool door;  // the door touched, else the old man
  const char* says;  // the caption of the failure's picture
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class Stage20Ends : public Stage20, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Stage20Ends, FailOnPictureOne) {
  const EndCase& c = GetParam();
  c.before(*this);
  if (c.door) {
    toView(2);
    d.tap("game.bg.dBox");
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
    EXPECT_EQ(oji(), 4);
  } else {
    toView(1);
    d.tap("game.bg.ojiMc");
    EXPECT_EQ(oji(), 2);
  }
  expectEnded();
  awaitFailure();
  expectFailedOnPictureOne(20);
  EXPECT_EQ(label("game.gover.gmc.gimg"), c.says);
  EXPECT_EQ(d.integer("fcat11"), 0);
  expectEnded();
  retryFromOverlay();
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stage20Ends,
    ::testing::Values(EndCase{"DoorAtOnce", [](Stage20&) {}, true, kNeverOpens},
                      EndCase{"DoorWithThePrincessOut",
                              [](Stage20& t) {
                                t.takeAxe();
                                t.cutBamboo();
                                t.awaitPrincess();
                              },
                              true, kNeverOpens},
                      EndCase{"DoorWhileTheShipWaits", [](Stage20& t) { t.shipWaiting(); }, true,
                              kNeverOpens},
                      EndCase{"OldManAtOnce", [](Stage20&) {}, false, kChasedOff},
                      EndCase{"OldManLookingRound", [](Stage20& t) { t.takeRobe(); }, false,
                              kChasedOff},
                      EndCase{"OldManWhileTheShipWaits", [](Stage20& t) { t.shipWaiting(); },
                              false, kChasedOff}),
    [](const auto& info) { return std::string(info.param.name); });

// The old man touched while the bush's reveal runs, or the bush touched just
// after him: the reveal's frame 16 would send him round, but his failure
// holds him on frame 2 until the overlay shows, and its buttons work.
struct RevealCase {
  const char* name;
  bool bushFirst;
  int ticks;  // between the two touches
  friend void PrintTo(const RevealCase& c, std::ostream* os) { *os << c.name; }
};

class Stage20RevealLock : public Stage20, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(Stage20RevealLock, TheOldMansFailureStands) {
  const RevealCase& c = GetParam();
  toView(1);
  if (c.bushFirst) {
    d.tap(part("Stage20TapPropA"), "the bush");
    d.tick(c.ticks);
    d.tap("game.bg.ojiMc");
  } else {
    d.tap("game.bg.ojiMc");
    d.tick(c.ticks);
    d.tap(part("Stage20TapPropA"), "the bush");
  }
  EXPECT_EQ(oji(), 2);
  d.tickUntil([&] { return frameOf("Stage20RevealAnim") == 16; }, 40);
  EXPECT_EQ(oji(), 2) << "the failure keeps him";
  EXPECT_FALSE(overlayShown());
  awaitFailure();
  expectFailedOnPictureOne(20);
  expectEnded();
  retryFromOverlay();
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage20RevealLock,
                         ::testing::Values(RevealCase{"OnTheRevealsFirstFrame", true, 0},
                                           RevealCase{"OnTheRevealsFrame15", true, 14},
                                           RevealCase{"BushRightAfter", false, 0},
                                           RevealCase{"Bush13TicksAfter", false, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// The door touched while the ship comes down or waits, and then the waiting
// ship before the door's overlay shows: the ship keeps its handler after the
// door's Reset and ends the attempt again. The clear panel comes over the
// door's overlay, both keys stay written and the panel's buttons work.
class Stage20DoorThenShip : public Stage20, public ::testing::WithParamInterface<int> {};

TEST_P(Stage20DoorThenShip, ClearsOverTheDoorsFailure) {
  shipAt(GetParam());
  d.tap("game.bg.dBox");
  expectEnded();
  d.tickUntil([&] { return shipFrame() == 40; }, 40);
  ASSERT_FALSE(overlayShown());
  d.tap(ship(), "the waiting ship");
  EXPECT_EQ(shipFrame(), 40);
  d.tick();
  EXPECT_EQ(shipFrame(), 41);
  awaitFailure();
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  awaitClear();
  expectClearShown(20, 5);
  EXPECT_EQ(d.integer("fcat11"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_TRUE(overlayShown());
  expectEnded();
  retryFromPanel();
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(ShipFrame, Stage20DoorThenShip, ::testing::Values(20, 40),
                         [](const auto& info) {
                           return "DoorOnShipFrame" + std::to_string(info.param);
                         });

// Once the door's overlay shows, the ship beneath it cannot be reached.
TEST_F(Stage20, TheOverlayCoversTheWaitingShip) {
  shipWaiting();
  d.tap("game.bg.dBox");
  awaitFailure();
  awaitOverlayButtons();
  EXPECT_THROW(d.tap(ship(), "the ship under the overlay"), DriveError);
  EXPECT_EQ(shipFrame(), 40);
  retryFromOverlay();
  expectFresh();
}

TEST_F(Stage20, HintsLeadToTheClear) {
  expectHintSteps(20, {"bush", "bamboo", "moon ship"});
}

TEST_F(Stage20, RoadRunsFromAFreshAttempt) {
  road20(d);
  expectClearShown(20, 5);
}

}  // namespace
