// Stage 24 played as a person would: the heavy stone onto the seesaw, the
// old man flung off, then the door; the bucket and the hot spring on the
// side; the door touched one tick before and at the end of the solve.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "stage24_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// The solve reaches its frame k on the (k - 1)th tick after the drop.
constexpr int kSolved = 19;
constexpr int kSettle = 200;

class Stage24 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(24); }
  std::string labelOf(const char* path) {
    const rt::Look* l = d.get(path).look();
    return l ? l->label : std::string();
  }
  std::string failureCaption() { return labelOf("game.gover.gmc.gimg"); }
  rt::Node* stone() { return d.findClass(&board(), "Stage24PickupItem10"); }
  rt::Node* bucket() { return d.findClass(&board(), "Stage24PickupItem5"); }
  int siso() { return d.frame("game.bg.sisoMc"); }
  int spring() { return d.frame("game.bg.onsenMc"); }
  int shed() { return d.frame("game.bg.koyaMc"); }
  int solve() { return frameOf(d.find("game.bg.sisoMc.solveMc")); }

  void takeStone() {
    toView(3);
    d.tap(stone(), "the heavy stone");
    d.tap("game.itWin.closeBtn");
  }
  void dropStone() {
    toView(1);
    d.drag("game.item10mc", "game.bg.sisoMc.hMc");
  }
  void takeBucket() {
    toView(2);
    d.tap(bucket(), "the bucket");
    d.tap("game.itWin.closeBtn");
  }
  void pour() {
    toView(2);
    d.drag("game.item5mc", "game.bg.onsenMc.hMc");
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }

  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(siso(), 1);
    EXPECT_EQ(spring(), 1);
    EXPECT_EQ(shed(), 1);
    EXPECT_FALSE(board().aflag);
    EXPECT_FALSE(d.exists("game.item10mc"));
    EXPECT_FALSE(d.exists("game.item5mc"));
    ASSERT_NE(stone(), nullptr);
    EXPECT_EQ(dynamic_cast<rt::Clip&>(*stone()).frame(), 1);
    EXPECT_NE(bucket(), nullptr);
  }
};

TEST_F(Stage24, PartsStandInOneViewClearOfTheControls) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  takeStone();
  dropStone();
  d.tick(kSolved);
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{})
      << "the old man flung off still stands in the first view";
}

TEST_F(Stage24, RoadToTheClear) {
  enter();
  expectFresh();

  toView(3);
  d.tap(stone(), "the heavy stone");
  EXPECT_EQ(dynamic_cast<rt::Clip&>(*stone()).frame(), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item10mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 6);
  d.tap("game.itWin.closeBtn");

  // Let go on the seesaw but off its empty end: the stone comes back.
  toView(1);
  const rt::Rect seesaw = d.get("game.bg.sisoMc").screenBounds();
  d.dragTo("game.item10mc", seesaw.r - 60, (seesaw.t + seesaw.b) / 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item10mc"});
  EXPECT_EQ(siso(), 1);

  dropStone();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(siso(), 3);
  EXPECT_EQ(solve(), 1);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tick(6);
  EXPECT_EQ(d.frame("game.bg.sisoMc.solveMc.siso.oji"), 1);
  EXPECT_EQ(count("donSE"), 0);
  d.tick();
  EXPECT_EQ(d.frame("game.bg.sisoMc.solveMc.siso.oji"), 2);
  EXPECT_EQ(count("donSE"), 1);
  d.tick(5);
  EXPECT_EQ(count("truSE"), 1);
  d.tick(kSolved - 13);
  EXPECT_FALSE(board().aflag);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  EXPECT_EQ(labelOf("game.bg.dBox"), "door (stuck)") << "it would still fail";
  d.tick();
  EXPECT_EQ(solve(), 20);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(labelOf("game.bg.dBox"), "door (unlocked)");
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tick(10);
  EXPECT_EQ(solve(), 20) << "the solve stops on its last frame";
  EXPECT_EQ(d.frame("game.bg.sisoMc.solveMc.siso.oji"), 2);

  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 4);
  expectEnded();
  awaitClear();
  expectClearedOnPictureOne(24);
  expectEnded();
  nextFromTheClearPanel();
}

TEST_F(Stage24, RoadHelperReachesTheClear) {
  enter();
  road24(d);
  expectClearShown(24, 1);
}

// The bucket: taken, the shed shows its empty shelf and the bucket's pickup
// is gone with it; poured, the spring brims. Neither touches a flag.
TEST_F(Stage24, TheBucketOnlyTopsUpTheSpring) {
  enter();
  toView(2);
  d.tap(bucket(), "the bucket");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item5mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  d.tap("game.itWin.closeBtn");
  EXPECT_EQ(shed(), 2);
  EXPECT_EQ(bucket(), nullptr) << "the shelf left with the shed's first frame";
  EXPECT_FALSE(board().aflag);
  pour();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(spring(), 2);
  EXPECT_EQ(count("potySE"), 1);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(board().dflag, 3);
}

// Every ending: the door early (before the stone, with it in the tray, one
// tick before the solve's end), at the solve's end, and the clear with the
// bucket in the tray or poured. The door ends the attempt in the first view,
// where no pickup stands, so nothing can be handed out late.
struct Row {
  const char* name;
  std::function<void(Stage24&)> play;
  bool cleared;
  // The failure picture's caption: what the door was still waiting for.
  const char* caption = nullptr;
  std::vector<std::string> tray = {};
  std::function<void(Stage24&)> also = {};
};

constexpr const char* kHeldShut = "the door is stuck: the old man holds it shut";
constexpr const char* kNotLanded = "the door is stuck: the old man is still flying";

class Stage24Endings : public Stage24, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    auto doorAfter = [](int ticks) {
      return [ticks](Stage24& t) {
        t.takeStone();
        t.dropStone();
        t.d.tick(ticks);
        EXPECT_EQ(t.solve(), ticks + 1);
        t.d.tap("game.bg.dBox");
      };
    };
    return {
        {"DoorAtOnce", [](Stage24& t) { t.tapDoor(); }, false, kHeldShut},
        {"DoorStoneInTray", [](Stage24& t) { t.takeStone(); t.tapDoor(); }, false, kHeldShut},
        {"DoorAtTheSolvesFrame1", doorAfter(0), false, kNotLanded},
        // The arrows are hidden while the seesaw tips, but the door stands in
        // the view the drop was made in.
        {"DoorAtTheSolvesFrame19", doorAfter(kSolved - 1), false, kNotLanded, {},
         [](Stage24& t) {
           EXPECT_TRUE(t.board().aflag) << "the solve ran on to its end";
           EXPECT_EQ(t.d.frame("game.rightBtn"), 2) << "its arrows stay ended";
         }},
        {"DoorAtTheSolvesFrame20", doorAfter(kSolved), true},
        {"Road", [](Stage24& t) { road24(t.d); }, true},
        {"RoadBucketInTray",
         [](Stage24& t) {
           t.takeBucket();
           road24(t.d);
         },
         true, nullptr, {}, [](Stage24& t) { EXPECT_FALSE(t.d.exists("game.item5mc")); }},
        {"RoadBucketPoured",
         [](Stage24& t) {
           t.takeBucket();
           t.pour();
           road24(t.d);
         },
         true, nullptr, {}, [](Stage24& t) { EXPECT_EQ(t.spring(), 2); }},
    };
  }
};

TEST_P(Stage24Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectRowEnding(24, row.cleared ? 0 : 1, row.cleared, 1,
                  row.cleared ? std::set<int>{1} : std::set<int>{2}, kSettle);
  if (row.cleared) {
    expectClearedOnPictureOne(24);
  } else {
    expectFailedOnPictureOne(24);
    EXPECT_EQ(failureCaption(), row.caption);
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  }
  EXPECT_EQ(d.trayNames(), row.tray);
  expectEnded();
  if (row.also) row.also(*this);

  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage24Endings, stageplay::everyRow<Stage24Endings>(),
                         stageplay::rowName<Stage24Endings>);

TEST_F(Stage24, DoorTouchedAgainWhileItFailsDoesNothing) {
  enter();
  tapDoor();
  d.tick(5);
  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 3);
  awaitFailure();
  EXPECT_EQ(count("keySE"), 0);
  EXPECT_EQ(count("doorSE"), 0);
}

TEST_F(Stage24, RestartFromTheMenuWhileTheSeesawTips) {
  enter();
  takeStone();
  dropStone();
  d.tick(5);
  retryFromMenu();
  expectFresh();
  d.tick(kSolved + 5);
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(siso(), 1);
}

TEST_F(Stage24, HintsShowTheirThreeStepsInOrder) {
  enter();
  expectHintSteps(24, {"heavy stone", "seesaw", "door"});
}

}  // namespace
