// Stage 23 played as a person would: the earmuffs on the giant before the
// bell rings, the way past him that the order decides, the useless bell, and
// the door that never opens.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/room.h"
#include "stage23_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// The bell rings for 45 frames (the boom at 17); the way past takes 211.
constexpr int kRing = 45, kBoom = 17, kPass = 211;
constexpr int kSettle = 300;
// What the endings' pictures say.
constexpr const char* kCaught = "no earmuffs when the bell rang: the giant woke and caught you";
constexpr const char* kLocked = "locked for good: the way out is past the giant";
constexpr const char* kFree = "out and free!";

class Stage23 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(23); }
  int giant() { return d.frame("game.bg.gokuMc"); }
  int post() { return d.frame("game.bg.bellMc"); }
  int ring() { return frameOf("Stage23TriggerAnim"); }

  void takeMuffs() {
    toView(1);
    d.tap(part("Stage23PickupItem30"), "the earmuffs");
    d.tap("game.itWin.closeBtn");
  }
  void giveMuffs() {
    toView(2);
    d.drag("game.item30mc", "game.bg.gokuMc");
  }
  void takeBell() {
    toView(3);
    d.tap(part("Stage23PickupItem31"), "the bell");
    d.tap("game.itWin.closeBtn");
  }
  void awaitStill() { d.tickUntil([&] { return board().bflag; }, 100); }
  void tapWay(const char* way) {
    toView(2);
    d.tap(std::string("game.bg.gokuMc.") + way);
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }

  void expectFresh() {
    expectFreshFrame(1);
    EXPECT_EQ(giant(), 1);
    EXPECT_EQ(post(), 1);
    EXPECT_EQ(frameOf("Stage23PickupItem30"), 1);
    EXPECT_EQ(frameOf("Stage23PickupItem31"), 1);
    EXPECT_EQ(d.frame("game.bg.dBox"), 1);
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().itemflag);
    EXPECT_FALSE(d.exists("game.item30mc") || d.exists("game.item31mc"));
  }
};

TEST_F(Stage23, RoadToTheClear) {
  enter();
  EXPECT_EQ(room().className(), "Stage23Room");
  expectFresh();

  d.tap(part("Stage23PickupItem30"), "the earmuffs");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item30mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 30);
  EXPECT_EQ(frameOf("Stage23PickupItem30"), 2);
  d.tap("game.itWin.closeBtn");
  giveMuffs();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(giant(), 2);
  EXPECT_TRUE(board().aflag);

  toView(3);
  d.tap(part("Stage23PickupItem31"), "the bell");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item31mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 31);
  EXPECT_EQ(post(), 2);
  EXPECT_EQ(part("Stage23PickupItem31"), nullptr) << "the bell left its post";
  d.tap("game.itWin.closeBtn");
  d.tick(kBoom - 2);
  EXPECT_EQ(count("gogoSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("gogoSE"), 1);
  d.tick(kRing - kBoom - 1);
  EXPECT_FALSE(board().bflag);
  EXPECT_EQ(giant(), 2);
  d.tick(1);
  EXPECT_TRUE(board().bflag);
  EXPECT_EQ(giant(), 4);
  EXPECT_FALSE(d.exists("game.bg.gokuMc.goku2Mc"));
  // The giant says why he sleeps on, and the way past him asks for a touch.
  EXPECT_NE(d.get("game.bg.gokuMc").look()->label.find("earmuffs kept the bell out"),
            std::string::npos);
  EXPECT_NE(d.get("game.bg.gokuMc.goku3Mc").look()->label.find("touch here"), std::string::npos);

  // The bell, useless anywhere, over the giant too, goes back to its slot.
  toView(2);
  d.drag("game.item31mc", "game.bg.gokuMc");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item31mc"});
  EXPECT_EQ(d.get("game.item31mc").x, 80);
  EXPECT_EQ(giant(), 4);

  // The way past while the giant sleeps on: the bell leaves with the tray.
  d.tap("game.bg.gokuMc.goku3Mc");
  EXPECT_EQ(giant(), 6);
  expectEnded();
  EXPECT_FALSE(d.exists("game.item31mc"));
  // Wherever the board stands, the way past ends in the middle view; the
  // view number stays.
  board().x = -1250;
  auto sounds = [&](int giri, int kuti, int tru) {
    EXPECT_EQ(count("giriSE"), giri);
    EXPECT_EQ(count("kutibueSE"), kuti);
    EXPECT_EQ(count("truSE"), tru);
  };
  // Its frame 1 shows with the touch.
  d.tick(34);
  sounds(0, 0, 0);
  d.tick(1);
  sounds(1, 0, 0);
  d.tick(85);
  sounds(1, 0, 0);
  d.tick(1);
  sounds(1, 1, 0);
  d.tick(45);
  EXPECT_EQ(board().x, -1250);
  d.tick(1);
  sounds(1, 1, 1);
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(room().stflag, 2);
  d.tick(kPass - 169);
  EXPECT_EQ(d.frame("game.sc"), 1);
  d.tick(1);
  EXPECT_EQ(d.frame("game.sc"), 2);
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 6);
  EXPECT_TRUE(d.flag("stc24"));
  expectAlbum({1, 12});
  EXPECT_EQ(d.frame("game.gover"), 1);
  nextFromTheClearPanel();
}

TEST_F(Stage23, RoadHelperReachesTheClear) {
  enter();
  road23(d);
  expectClearShown(23, 6);
}

// Every ending, by the order the player took. After all animations have run,
// each row checks what shows on top, the save keys, the tray and the controls.
struct Row {
  const char* name;
  std::function<void(Stage23&)> play;
  int failure;          // failure picture shown (0: none)
  bool cleared;         // the clear panel (clear picture 6) stands on top
  std::set<int> album;  // fcat keys marked seen
  int giant;            // the giant's frame at the end
  const char* says;     // the caption of the picture on top
};

class Stage23Endings : public Stage23, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    return {
        // The bell before the earmuffs: the giant wakes and watches the way.
        {"BellFirstThenTheWay",
         [](Stage23& t) {
           t.takeBell();
           t.awaitStill();
           EXPECT_EQ(t.giant(), 3);
           EXPECT_FALSE(t.d.exists("game.bg.gokuMc.goku3Mc"));
           t.tapWay("goku2Mc");
         },
         7, false, {2, 13}, 5, kCaught},
        {"BellFirstThenTheEarmuffs",
         [](Stage23& t) {
           t.takeBell();
           t.takeMuffs();
           t.awaitStill();
           t.giveMuffs();
         },
         7, false, {2, 13}, 5, kCaught},
        // The earmuffs while the bell still rings count as given first: released
        // on the bell's frame 44, the way past opens; on its frame 45, the giant
        // wakes.
        {"EarmuffsOneTickBeforeTheBellIsStill",
         [](Stage23& t) {
           t.takeBell();
           t.takeMuffs();
           t.toView(2);
           t.d.tickUntil([&] { return t.ring() == kRing - 6; }, 100);
           t.giveMuffs();
           EXPECT_EQ(t.ring(), kRing - 1);
           EXPECT_EQ(t.giant(), 2);
           t.d.tick();
           EXPECT_EQ(t.giant(), 4);
           t.tapWay("goku3Mc");
         },
         0, true, {1, 12}, 6, kFree},
        {"EarmuffsOnTheTickTheBellIsStill",
         [](Stage23& t) {
           t.takeBell();
           t.takeMuffs();
           t.toView(2);
           t.d.tickUntil([&] { return t.ring() == kRing - 5; }, 100);
           t.giveMuffs();
           EXPECT_TRUE(t.board().bflag);
         },
         7, false, {2, 13}, 5, kCaught},
        // The door, at any time.
        {"DoorAtOnce", [](Stage23& t) { t.tapDoor(); }, 1, false, {2}, 1, kLocked},
        {"DoorWithTheWayOpen",
         [](Stage23& t) {
           t.takeMuffs();
           t.giveMuffs();
           t.takeBell();
           t.awaitStill();
           ASSERT_EQ(t.giant(), 4);
           t.tapDoor();
           t.tapDoor();
         },
         1, false, {2}, 4, kLocked},
        // The door while the bell rings: the bell's end still wakes the giant
        // (or lets him sleep), but the attempt is over.
        {"DoorWhileTheBellRings",
         [](Stage23& t) {
           t.takeBell();
           t.tapDoor();
           t.awaitStill();
         },
         1, false, {2}, 3, kLocked},
        {"Road", [](Stage23& t) { road23(t.d); }, 0, true, {1, 12}, 6, kFree},
    };
  }
};

TEST_P(Stage23Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(23, row.failure, row.cleared, 6, row.album, kSettle);
  EXPECT_EQ(giant(), row.giant);
  const rt::Look* told = d.get(row.cleared ? "game.sc.gmc.gimg" : "game.gover.gmc.gimg").look();
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->label, row.says);
  expectEnded();
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage23Endings, stageplay::everyRow<Stage23Endings>(),
                         stageplay::rowName<Stage23Endings>);

// Touches that do nothing: the giant himself, asleep or with earmuffs; the
// spent hook; the bell post once the bell is gone; the bell dropped anywhere.
TEST_F(Stage23, HarmlessTouchesAndTheUselessBell) {
  enter();
  toView(2);
  d.tap("game.bg.gokuMc");
  EXPECT_EQ(giant(), 1);
  takeMuffs();
  d.tap(part("Stage23PickupItem30"), "the empty hook");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item30mc"});
  giveMuffs();
  d.tap("game.bg.gokuMc");
  EXPECT_EQ(giant(), 2);
  takeBell();
  d.tap("game.bg.bellMc");
  EXPECT_EQ(post(), 2);
  d.dragTo("game.item31mc", 320, 300);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item31mc"});
  EXPECT_EQ(d.get("game.item31mc").x, 80);
  EXPECT_EQ(d.frame("game.gover"), 1);
  // Once the giant wakes, the attempt can only fail or wait.
  d.tickUntil([&] { return giant() == 4; }, 100);
  EXPECT_TRUE(d.visible("game.meBtn"));
}

// Awake, the giant waits: the way past him is watched until it is tried, and
// the menu's restart starts afresh.
TEST_F(Stage23, AWakeGiantWaitsForTheRestart) {
  enter();
  takeBell();
  awaitStill();
  d.tick(100);
  EXPECT_EQ(giant(), 3);
  EXPECT_EQ(d.frame("game.gover"), 1);
  // He says the bell woke him, and the way past him warns of the catch.
  EXPECT_NE(d.get("game.bg.gokuMc").look()->label.find("the bell woke him"), std::string::npos);
  EXPECT_NE(d.get("game.bg.gokuMc.goku2Mc").look()->label.find("he catches you"),
            std::string::npos);
  EXPECT_TRUE(d.trayNames() == std::vector<std::string>{"item31mc"});
  retryFromMenu(1);
  expectFresh();
}

TEST_F(Stage23, EveryPartLiesWholeInAView) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  takeMuffs();
  giveMuffs();
  takeBell();
  awaitStill();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage23, HintsNameWhatIsDrawn) {
  enter();
  expectHintSteps(23, {"earmuffs", "bell", "tiptoe"});
}

}  // namespace
