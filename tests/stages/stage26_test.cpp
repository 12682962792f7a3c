// Stage 26 played as a person would: the small peach that lets the river
// flow on, the boy's splash, the big peach that pleases the old man, then
// the door; the small peach only rewinds him; the stick is a trap; the
// peaches crossing the old man's rewind and unlock; late peaches while his
// failure runs, and the endings that cross each other.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "stage26_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// Ticks after the small peach is taken: the boy splashes (river frame 200),
// the splash sets aflag (its frame 31), the big peach lies at the bank
// (river frame 240).
constexpr int kSplash = 49, kSplashed = kSplash + 30, kBigPeach = 89;
// Ticks after a peach reaches the old man: the rewind sends him back to
// frame 1 (its frame 31), the unlock sets bflag (its frame 63).
constexpr int kRewound = 30, kUnlocked = 62;
constexpr int kSettle = 200;

class Stage26 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(26); }
  std::string failureCaption() {
    const rt::Look* l = d.get("game.gover.gmc.gimg").look();
    return l ? l->label : std::string();
  }
  rt::Node* small() { return d.findClass(&board(), "Stage26SmallPeachMc"); }
  rt::Node* big() { return d.findClass(&board(), "Stage26BigPeachMc"); }
  rt::Node* bush() { return d.findClass(&board(), "Stage26RustleProp"); }
  rt::Node* stick() { return d.findClass(&board(), "Stage26PickupItem37"); }
  int river() { return d.frame("game.bg.kawaMc"); }
  int boy() { return d.frame("game.bg.momotaroMc"); }

  void takeSmall() {
    toView(2);
    d.tap(small(), "the small peach");
    d.tap("game.itWin.closeBtn");
  }
  void awaitBigPeach() {
    d.tickUntil([&] { return big() != nullptr; }, 300);
  }
  void takeBig() {
    toView(2);
    awaitBigPeach();
    d.tap(big(), "the big peach");
    d.tap("game.itWin.closeBtn");
  }
  void takeBoth() {
    takeSmall();
    takeBig();
  }
  void giveSmall() {
    toView(2);
    d.drag("game.item35mc", "game.bg.ojiMc");
  }
  void giveBig() {
    toView(2);
    d.drag("game.item36mc", "game.bg.ojiMc");
  }
  void unlocked() {
    takeBoth();
    giveBig();
    d.tick(kUnlocked);
    ASSERT_TRUE(board().bflag);
  }
  void tapOji() {
    toView(2);
    d.tap("game.bg.ojiMc");
  }
  void tapDoor() {
    toView(2);
    d.tap("game.bg.dBox");
  }
  void takeStick() {
    toView(3);
    d.tap(bush(), "the rustling bush");
    d.tap(stick(), "the walking stick");
    d.tap("game.itWin.closeBtn");
  }
  void giveStick() {
    toView(1);
    d.drag("game.item37mc", "game.bg.momotaroMc");
  }

  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(oji(), 1);
    EXPECT_TRUE(ojiArmed());
    EXPECT_EQ(boy(), 1);
    EXPECT_LT(river(), 150);
    EXPECT_NE(small(), nullptr);
    EXPECT_EQ(big(), nullptr);
    EXPECT_EQ(frameOf(bush()), 1);
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag);
    for (const char* item : {"game.item35mc", "game.item36mc", "game.item37mc"})
      EXPECT_FALSE(d.exists(item)) << item;
  }
};

TEST_F(Stage26, PartsStandInOneViewClearOfTheControls) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  takeSmall();
  d.tick(kBigPeach);
  toView(3);
  d.tap(bush(), "the rustling bush");
  giveSmall();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{})
      << "the boy out of the pool, the big peach, the open bush, the old man's rewind";
}

TEST_F(Stage26, RoadToTheClear) {
  enter();
  expectFresh();

  // The small peach drifts to the bank and waits there.
  d.tickUntil([&] { return river() == 150; }, 200);
  d.tick(20);
  EXPECT_EQ(river(), 150);
  EXPECT_EQ(boy(), 1);

  toView(2);
  d.tap(small(), "the small peach");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item35mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 35);
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(river(), 151);
  EXPECT_EQ(small(), nullptr) << "its stretch of the river is gone";
  d.tap("game.itWin.closeBtn");

  d.tick(kSplash - 1);
  EXPECT_EQ(boy(), 1);
  d.tick();
  EXPECT_EQ(river(), 200);
  EXPECT_EQ(boy(), 2);
  d.tick(4);
  EXPECT_EQ(count("zabaSE"), 0);
  d.tick();
  EXPECT_EQ(count("zabaSE"), 1);
  d.tick(kSplashed - kSplash - 6);
  EXPECT_FALSE(board().aflag);
  d.tick();
  EXPECT_TRUE(board().aflag);
  // Its caption goes with the splash: the boy's own look says he is out.
  rt::Node* splash = part("Stage26SplashAnim");
  EXPECT_TRUE(splash && splash->look() == nullptr);

  EXPECT_EQ(big(), nullptr);
  d.tick(kBigPeach - kSplashed - 1);
  EXPECT_EQ(big(), nullptr);
  d.tick();
  ASSERT_NE(big(), nullptr);
  d.tap(big(), "the big peach");
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item35mc", "item36mc"}));
  EXPECT_EQ(d.frame("game.itWin.itMc"), 36);
  d.tap("game.itWin.closeBtn");
  d.tick(100);
  EXPECT_EQ(river(), 300) << "the river stops for good";

  giveBig();
  EXPECT_EQ(oji(), 4);
  EXPECT_FALSE(ojiArmed());
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item35mc"});
  tapOji();  // the old man unlocking does nothing to a touch
  EXPECT_EQ(oji(), 4);
  d.tick(kUnlocked - 1);
  EXPECT_FALSE(board().bflag);
  d.tick();
  EXPECT_TRUE(board().bflag);
  EXPECT_EQ(d.get("game.bg.dBox").look()->label, "door (unlocked)");

  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 4);
  expectEnded();
  EXPECT_FALSE(d.exists("game.item35mc")) << "the small peach leaves the tray with the end";
  awaitClear();
  expectClearedOnPictureOne(26);
  expectEnded();
  nextFromTheClearPanel();
}

TEST_F(Stage26, RoadHelperReachesTheClear) {
  enter();
  road26(d);
  expectClearShown(26, 1);
}

// The small peach taken before it reaches the bank: the river flows on at
// once.
TEST_F(Stage26, SmallPeachTakenWhileItDrifts) {
  enter();
  d.tick(10);
  ASSERT_LT(river(), 60);
  takeSmall();
  EXPECT_EQ(river(), 151);
  d.tick(kSplash);
  EXPECT_EQ(boy(), 2);
}

// The small peach rewinds the old man: he does not listen while he nibbles
// and listens again once the rewind is over.
TEST_F(Stage26, SmallPeachRewindsTheOldMan) {
  enter();
  takeSmall();
  giveSmall();
  EXPECT_EQ(oji(), 3);
  EXPECT_FALSE(ojiArmed());
  EXPECT_TRUE(d.trayNames().empty());
  tapOji();
  EXPECT_EQ(oji(), 3);
  EXPECT_EQ(d.frame("game.gover"), 1);
  d.tick(kRewound - 1);
  EXPECT_EQ(oji(), 3);
  d.tick();
  EXPECT_EQ(oji(), 1);
  EXPECT_TRUE(ojiArmed());
  EXPECT_FALSE(board().bflag);
}

// The stick: the bush parts once (gasaSE); before the splash is over the boy
// does not take it.
TEST_F(Stage26, TheStickWaitsForTheSplash) {
  enter();
  toView(3);
  d.tap(bush(), "the rustling bush");
  EXPECT_EQ(frameOf(bush()), 2);
  EXPECT_EQ(count("gasaSE"), 1);
  d.tap(stick(), "the walking stick");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item37mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 25);
  d.tap("game.itWin.closeBtn");
  d.tap(bush(), "the parted bush");
  EXPECT_EQ(count("gasaSE"), 1);

  giveStick();
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item37mc"}) << "the pool is calm";
  EXPECT_EQ(boy(), 1);
}

// The stick let go over the boy one tick before his splash has ended comes
// back; let go on that tick, it is taken (a drag lasts kDrag ticks from the
// touch to the release).
constexpr int kDrag = 5;

class Stage26StickGate : public Stage26, public ::testing::WithParamInterface<int> {};

TEST_P(Stage26StickGate, TheBoyTakesTheStickOnceHisSplashHasEnded) {
  const int releasedAt = GetParam();  // ticks after the small peach is taken
  enter();
  takeStick();
  takeSmall();
  d.tick(releasedAt - kDrag);
  giveStick();
  const bool taken = releasedAt >= kSplashed;
  EXPECT_EQ(board().aflag, releasedAt >= kSplashed);
  EXPECT_EQ(boy(), taken ? 3 : 2);
  EXPECT_EQ(d.exists("game.item37mc"), !taken);
}

INSTANTIATE_TEST_SUITE_P(Ticks, Stage26StickGate, ::testing::Values(kSplashed - 1, kSplashed));

// Every ending from the states a player reaches.
struct Row {
  const char* name;
  std::function<void(Stage26&)> play;
  int failure;  // the failure picture left on the overlay (0: none)
  bool cleared;
  std::set<int> album;
  int oji;  // the old man's frame at the end
  // The failure picture's caption, which says why (null: a clear alone).
  const char* caption;
  std::function<void(Stage26&)> also = {};
};

constexpr const char* kLocked = "locked: the old man by the river has the key";
constexpr const char* kUnlocking = "the door is stuck: he is still unlocking it";
constexpr const char* kStartled = "your touch startled the old man watching the river";
constexpr const char* kBonk = "bonk! the wild boy hit you with the stick you gave him";

class Stage26Endings : public Stage26, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    auto doorInTheUnlock = [](int ticks) {
      return [ticks](Stage26& t) {
        t.takeBoth();
        t.giveBig();
        t.d.tick(ticks);
        t.d.tap("game.bg.dBox");
      };
    };
    auto stickAfterTheSplash = [](Stage26& t) {
      t.takeStick();
      t.takeSmall();
      t.d.tick(kSplashed);
      t.giveStick();
      EXPECT_EQ(t.boy(), 3);
    };
    return {
        // The door before the old man has unlocked it.
        {"DoorAtOnce", [](Stage26& t) { t.tapDoor(); }, 1, false, {2}, 1, kLocked},
        {"DoorOneTickBeforeTheUnlock", doorInTheUnlock(kUnlocked - 1), 1, false, {2}, 4,
         kUnlocking, [](Stage26& t) { EXPECT_TRUE(t.board().bflag) << "the unlock ran on"; }},
        {"DoorAtTheUnlock", doorInTheUnlock(kUnlocked), 0, true, {1}, 4, nullptr},
        {"Road", [](Stage26& t) { road26(t.d); }, 0, true, {1}, 4, nullptr},
        // The old man while he watches: at the start and after the rewind.
        {"OldManAtOnce", [](Stage26& t) { t.tapOji(); }, 1, false, {2}, 2, kStartled},
        {"OldManAfterTheRewind",
         [](Stage26& t) {
           t.takeSmall();
           t.giveSmall();
           t.d.tick(kRewound);
           t.tapOji();
         },
         1, false, {2}, 2, kStartled},
        // The stick given to the boy once he is out of the pool.
        {"StickToTheBoy", stickAfterTheSplash, 2, false, {2, 3}, 1, kBonk,
         [](Stage26& t) {
           EXPECT_EQ(t.boy(), 4);
           EXPECT_EQ(t.count("syunSE"), 1);
           EXPECT_EQ(t.count("haSE"), 2);
         }},
        // The small peach during the unlock sends him to the rewind: bflag
        // never comes, and with the big peach gone the door can only fail.
        {"SmallPeachDuringTheUnlock",
         [](Stage26& t) {
           t.takeBoth();
           t.giveBig();
           t.d.tick(30);
           t.giveSmall();
           EXPECT_EQ(t.oji(), 3);
           t.d.tick(kUnlocked);
           EXPECT_FALSE(t.board().bflag);
           EXPECT_EQ(t.oji(), 1);
           t.tapDoor();
         },
         1, false, {2}, 1, kLocked, [](Stage26& t) { EXPECT_FALSE(t.board().bflag); }},
        // The big peach during the rewind takes him straight to the unlock;
        // the rewind's end never sends him back.
        {"BigPeachDuringTheRewind",
         [](Stage26& t) {
           t.takeBoth();
           t.giveSmall();
           t.d.tick(10);
           t.giveBig();
           EXPECT_EQ(t.oji(), 4);
           t.d.tick(kRewound);
           EXPECT_EQ(t.oji(), 4);
           EXPECT_FALSE(t.ojiArmed());
           t.d.tick(kUnlocked - kRewound);
           t.tapDoor();
         },
         0, true, {1}, 4, nullptr},
        // The small peach after the unlock: bflag stays and the door clears,
        // though the old man watches again.
        {"SmallPeachAfterTheUnlock",
         [](Stage26& t) {
           t.unlocked();
           t.giveSmall();
           t.d.tick(kRewound);
           EXPECT_TRUE(t.ojiArmed());
           t.tapDoor();
         },
         0, true, {1}, 1, nullptr},
        // Late peaches while the old man's failure runs: the still-armed
        // river hands them out, and given to him they cannot take his failure
        // away.
        {"OldManThenALateSmallPeach",
         [](Stage26& t) {
           t.tapOji();
           t.d.tick(3);
           t.takeSmall();
           t.giveSmall();
           EXPECT_EQ(t.oji(), 2);
         },
         1, false, {2}, 2, kStartled},
        {"OldManThenALateBigPeach",
         [](Stage26& t) {
           t.takeSmall();
           t.awaitBigPeach();
           t.tapOji();
           t.d.tick(3);
           t.takeBig();
           t.giveBig();
           EXPECT_EQ(t.oji(), 2);
         },
         1, false, {2}, 2, kStartled},
        // Endings that cross: the old man, watching again, touched while the
        // door's clear runs (the clear panel stands over his overlay), and
        // while the door's failure runs.
        {"DoorClearsThenTheOldMan",
         [](Stage26& t) {
           t.unlocked();
           t.giveSmall();
           t.d.tick(kRewound);
           t.tapDoor();
           t.d.tick(5);
           t.tapOji();
         },
         1, true, {1, 2}, 2, kStartled},
        {"DoorFailsThenTheOldMan",
         [](Stage26& t) {
           t.tapDoor();
           t.d.tick(5);
           t.tapOji();
         },
         1, false, {2}, 2, kStartled},
    };
  }
};

TEST_P(Stage26Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectRowEnding(26, row.failure, row.cleared, 1, row.album, kSettle);
  EXPECT_EQ(oji(), row.oji);
  if (row.caption) {
    EXPECT_EQ(failureCaption(), row.caption);
  }
  if (!row.cleared) {
    EXPECT_NE(door(), 4);
  }
  expectEnded();
  if (row.also) row.also(*this);

  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage26Endings, stageplay::everyRow<Stage26Endings>(),
                         stageplay::rowName<Stage26Endings>);

// The old man touched on the tick after a late peach would have taken him
// away: his failure's overlay still comes on its last frame.
TEST_F(Stage26, OldMansFailureShowsOnItsLastFrameDespiteALatePeach) {
  enter();
  tapOji();
  takeSmall();
  giveSmall();  // lasts kDrag ticks
  expectFailureAfter(29 - kDrag);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(oji(), 2);
}

TEST_F(Stage26, RestartFromTheMenuWhileTheOldManUnlocks) {
  enter();
  takeBoth();
  giveBig();
  d.tick(20);
  retryFromMenu();
  expectFresh();
  d.tick(kUnlocked);
  EXPECT_FALSE(board().bflag);
}

TEST_F(Stage26, HintsShowTheirThreeStepsInOrder) {
  enter();
  expectHintSteps(26, {"small peach", "big peach", "reads unlocked"});
}

}  // namespace
