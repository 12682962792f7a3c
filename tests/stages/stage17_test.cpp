// Stage 17 played as a person would: the swim ring from the beach bag, the
// boy's way into the pool by two touches, the door before and after the
// splash, the old man who stays a trap, and the endings that cross each
// other.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/old_man.h"
#include "stage17_road.h"
#include "stage_play.h"

namespace {

// Ticks from the touch on the boy ready to jump: the run ends (24 frames)
// and the jump (38 frames) sets the flag on its last frame.
constexpr int kRun = 23, kJumpEnds = kRun + 37;
constexpr int kSettle = 200;
// What the endings' pictures say: the door by what was still missing.
constexpr const char* kNoRing = "stuck till the boy swims: he has no swim ring";
constexpr const char* kRingOff = "stuck till the boy swims: his ring isn't on";
constexpr const char* kNotIn = "stuck till the boy swims: he isn't in yet";
constexpr const char* kWoke = "your touch woke the old man from his nap: he shouted at you";
constexpr const char* kOpens = "the door opens";

class Stage17 : public stageplay::StagePlay {
 public:
  void SetUp() override {
    d.toHome();
    d.enterStage(17);
  }
  int bag() { return frameOf("Stage17Pickup"); }
  int boy() { return d.frame("game.bg.mirvMc"); }
  std::string label(const char* path) {
    const rt::Look* l = d.get(path).look();
    return l ? l->label : std::string();
  }
  // What the picture on top says: the clear panel's when cleared.
  std::string says(bool cleared) { return label(cleared ? "game.sc.gmc.gimg" : "game.gover.gmc.gimg"); }

  void openBag() {
    toView(2);
    d.tap(part("Stage17Pickup"), "the beach bag");
  }
  void takeRing() {
    openBag();
    d.tap(part("Stage17Pickup"), "the open beach bag");
    d.tap("game.itWin.closeBtn");
  }
  void giveRing() {
    toView(1);
    d.drag("game.item20mc", "game.bg.mirvMc.hMc");
  }
  void touchBoy() {
    toView(1);
    d.tap("game.bg.mirvMc.hMc");
  }
  // Ring given, boy touched, and waiting until he is ready to jump.
  void readyToJump() {
    takeRing();
    giveRing();
    touchBoy();
    d.tickUntil([&] { return frameOf("Stage17MirvTapProp") == 10; }, 100);
  }
  void sendRunning() { d.tap(part("Stage17MirvTapProp"), "the boy ready to jump"); }
  // The jump's frame (0 while it does not show).
  int jump() { return frameOf("Stage17SolveAnim"); }
  void jumpTo(int f) {
    readyToJump();
    sendRunning();
    d.tickUntil([&] { return jump() == f; }, 200);
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void tapOji() {
    toView(1);
    d.tap("game.bg.ojiMc");
  }

  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(d.exists("game.item20mc"));
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(boy(), 1);
    EXPECT_EQ(bag(), 1);
    EXPECT_EQ(oji(), 1);
    EXPECT_TRUE(ojiArmed());
    EXPECT_FALSE(board().aflag);
  }
};

TEST_F(Stage17, RoadToTheClear) {
  expectFresh();
  // The old man beside the door says he is not to be woken.
  EXPECT_NE(label("game.bg.ojiMc").find("let him be"), std::string::npos);
  // The boy does not answer before he has the ring.
  touchBoy();
  EXPECT_EQ(boy(), 1);
  EXPECT_TRUE(d.visible("game.rightBtn"));

  openBag();
  EXPECT_EQ(bag(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  d.tap(part("Stage17Pickup"), "the open beach bag");
  EXPECT_EQ(bag(), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item20mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  d.tap("game.itWin.closeBtn");
  d.tap(part("Stage17Pickup"), "the empty beach bag");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item20mc"});

  giveRing();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(boy(), 2);
  EXPECT_TRUE(d.visible("game.rightBtn"));

  touchBoy();
  EXPECT_EQ(boy(), 3);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  // While he puts the ring on, a touch does nothing.
  d.tick(8);
  EXPECT_EQ(frameOf("Stage17MirvTapProp"), 9);
  sendRunning();
  EXPECT_EQ(boy(), 3);
  d.tick(1);
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));

  sendRunning();
  EXPECT_EQ(boy(), 5);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(kRun - 1);
  EXPECT_EQ(boy(), 5);
  d.tick(1);
  EXPECT_EQ(boy(), 4);
  EXPECT_EQ(jump(), 1);
  d.tick(3);
  EXPECT_EQ(count("donSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("donSE"), 1);
  d.tick(9);
  EXPECT_EQ(count("zabaSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("zabaSE"), 1);
  d.tick(kJumpEnds - kRun - 15);
  EXPECT_EQ(jump(), 37);
  EXPECT_FALSE(board().aflag);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_EQ(boy(), 4);
  // The splash's last words say what it did to the door.
  EXPECT_NE(part("Stage17SolveAnim")->look()->label.find("the door is free"), std::string::npos);

  tapDoor();
  EXPECT_EQ(door(), 4);
  expectEnded();
  awaitClear();
  expectClearedOnPictureOne(17);
  expectAlbum({1});
  nextFromTheClearPanel();
}

// Every ending of the stage from the states a player reaches, the endings
// that cross each other included. After all animations have run, each row
// checks what shows on top, the save keys, the tray and the controls, and
// that the one on top still answers.
struct Row {
  const char* name;
  std::function<void(Stage17&)> play;
  bool cleared;        // the clear panel shows (clear picture 1)
  bool failed;         // the failure overlay shows (failure picture 1)
  std::set<int> album;
  int oji;             // the old man's frame at the end
  const char* says;    // the caption of the picture on top
  std::function<void(Stage17&)> also = {};
};

class Stage17Endings : public Stage17, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    return {
        {"DoorAtOnce", [](Stage17& t) { t.tapDoor(); }, false, true, {2}, 1, kNoRing},
        {"DoorTouchedTwice", [](Stage17& t) { t.tapDoor(); t.d.tick(5); t.tapDoor(); },
         false, true, {2}, 1, kNoRing,
         [](Stage17& t) { EXPECT_EQ(t.count("doorSE") + t.count("keySE"), 0); }},
        {"DoorRingInTray", [](Stage17& t) { t.takeRing(); t.tapDoor(); }, false, true, {2}, 1,
         kNoRing},
        {"DoorRingGiven", [](Stage17& t) { t.takeRing(); t.giveRing(); t.tapDoor(); },
         false, true, {2}, 1, kRingOff},
        // The chain plays on to its end: the flag is set, but the door no
        // longer answers and the overlay stays.
        {"DoorWhileHeRuns",
         [](Stage17& t) {
           t.readyToJump();
           t.sendRunning();
           t.d.tick(5);
           t.tapDoor();
         },
         false, true, {2}, 1, kNotIn,
         [](Stage17& t) {
           EXPECT_TRUE(t.board().aflag);
           EXPECT_EQ(t.boy(), 4);
           EXPECT_EQ(t.door(), 3);
           EXPECT_EQ(t.d.frame("game.rightBtn"), 2);
         }},
        {"DoorOneTickBeforeTheSplashEnds", [](Stage17& t) { t.jumpTo(37); t.tapDoor(); },
         false, true, {2}, 1, kNotIn},
        {"DoorAtTheGate", [](Stage17& t) { t.jumpTo(38); t.tapDoor(); }, true, false, {1}, 1, kOpens},
        {"Road", [](Stage17& t) { road17(t.d); }, true, false, {1}, 1, kOpens},
        // The old man, whenever he is touched.
        {"OldManAtOnce", [](Stage17& t) { t.tapOji(); }, false, true, {2}, 2, kWoke},
        {"OldManRingInTray", [](Stage17& t) { t.takeRing(); t.tapOji(); }, false, true, {2}, 2,
         kWoke},
        {"OldManAfterTheSplash", [](Stage17& t) { t.jumpTo(38); t.tapOji(); },
         false, true, {2}, 2, kWoke,
         [](Stage17& t) { EXPECT_EQ(t.door(), 3) << "the door no longer listens"; }},
        // Two endings of one attempt: the old man stays armed after Reset.
        {"OldManThenDoor",
         [](Stage17& t) {
           t.tapOji();
           t.tapDoor();
         },
         false, true, {2}, 2, kWoke,
         [](Stage17& t) {
           EXPECT_EQ(t.door(), 3);
           EXPECT_EQ(t.d.frame("game.bg.dBox.endMc"), 1);
         }},
        {"DoorThenOldMan",
         [](Stage17& t) {
           t.tapDoor();
           t.d.tick(10);
           t.tapOji();
         },
         false, true, {2}, 2, kWoke},
        {"ClearThenOldMan",
         [](Stage17& t) {
           t.jumpTo(38);
           t.tapDoor();
           t.d.tick(10);
           t.tapOji();
         },
         true, true, {1, 2}, 2, kOpens},
    };
  }
};

TEST_P(Stage17Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(17, row.failed ? 1 : 0, row.cleared, 1, row.album, kSettle);
  if (row.cleared) {
    EXPECT_EQ(door(), 4);
  }
  EXPECT_EQ(oji(), row.oji);
  EXPECT_EQ(says(row.cleared), row.says);
  expectEnded();
  if (row.also) row.also(*this);

  // Whatever shows on top answers.
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage17Endings, stageplay::everyRow<Stage17Endings>(),
                         stageplay::rowName<Stage17Endings>);

// A clear and a later failure of one attempt: the panel on top works and the
// overlay under it does not.
TEST_F(Stage17, ClearPanelStandsOverTheOldMansFailure) {
  jumpTo(38);
  tapDoor();
  d.tick(10);
  tapOji();
  awaitClear();
  awaitFailure();
  EXPECT_TRUE(d.flag("stc18"));
  nextFromThePanelOverTheOverlay();
}

TEST_F(Stage17, RingLetGoAwayFromTheBoyComesBack) {
  takeRing();
  toView(1);
  d.dragTo("game.item20mc", 320, 820);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item20mc"});
  EXPECT_EQ(d.get("game.item20mc").x, 80);
  EXPECT_EQ(boy(), 1);
}

TEST_F(Stage17, RestartFromTheMenuWhileHeRuns) {
  readyToJump();
  sendRunning();
  d.tick(5);
  retryFromMenu();
  expectFresh();
  road17(d);
  EXPECT_TRUE(d.flag("stc18"));
}

TEST_F(Stage17, EveryPartStandsClearOfTheControls) {
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  jumpTo(38);
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage17, HintsShowTheirStepsInOrder) {
  expectHintSteps(17, {"beach bag", "boy", "door"});
}

}  // namespace
