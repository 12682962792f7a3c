// Stage 14 played as a person would: the glasses and the rice ball, the two
// presents in either order, the decoys, the flower for the girl, the door and
// the cupboard, and the endings that cross.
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
#include "stage14_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

using Tray = std::vector<std::string>;

// After a drop: a present comes on the 19th tick, the girl's sniff ends on the
// 14th, her clear shows on the 60th (truSE on the 29th); a 30-frame failure
// shows on the 29th tick after the touch.
constexpr int kGift = 19, kSniff = 14, kClear = 60, kTru = 29, kEnding = 29;

class Stage14 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(14); }
  rt::Node* glasses() { return d.findClass(&board(), "Stage14PickupItem11"); }
  rt::Node* lunchBox() { return d.findClass(&board(), "Stage14PickupItem15"); }
  rt::Node* cupboard() { return d.findClass(&board(), "Stage14TrapProp"); }
  int boy() { return d.frame("game.bg.mirvMc"); }
  int girl() { return d.frame("game.bg.mirv2Mc"); }

  void takeGlasses() {
    toView(1);
    d.tap(glasses(), "the glasses");
    closeWindow();
  }
  void takeRiceBall() {
    toView(3);
    d.tap(lunchBox(), "the lunch box");
    d.tap(lunchBox(), "the open lunch box");
    closeWindow();
  }
  void takeBoth() {
    takeGlasses();
    takeRiceBall();
  }
  void giveGlasses() {
    toView(2);
    d.drag("game.item11mc", "game.bg.ojiMc");
  }
  void giveRiceBall() {
    toView(2);
    d.drag("game.item15mc", "game.bg.mirvMc");
  }
  // Both presents given; the flower waited for, its window closed.
  void toFlower() {
    takeBoth();
    giveGlasses();
    giveRiceBall();
    d.tickUntil([&] { return inTray("item14mc"); }, 100);
    closeWindow();
  }
  void giveFlower() {
    toView(3);
    d.drag("game.item14mc", "game.bg.mirv2Mc");
  }
  void tapCupboard() {
    toView(3);
    d.tap(cupboard(), "the cupboard");
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  // Both items dropped with two fingers at once: the presents end on one tick.
  void giveBothAtOnce() {
    toView(2);
    auto from = [&](const char* item) { return d.touchPoint(item); };
    auto centre = [&](const char* path) {
      rt::Rect b = d.get(path).screenBounds();
      return std::pair<double, double>{(b.l + b.r) / 2, (b.t + b.b) / 2};
    };
    auto [ax, ay] = from("game.item11mc");
    auto [bx, by] = from("game.item15mc");
    auto [ac, acy] = centre("game.item11mc");
    auto [bc, bcy] = centre("game.item15mc");
    auto [ox, oy] = centre("game.bg.ojiMc");
    auto [mx, my] = centre("game.bg.mirvMc");
    const double atx = ax + ox - ac, aty = ay + oy - acy, btx = bx + mx - bc, bty = by + my - bcy;
    rt::Engine& e = d.engine();
    e.touchDown(1, ax, ay);
    e.touchDown(2, bx, by);
    for (int i = 1; i <= 4; ++i) {
      d.tick();
      e.touchMove(1, ax + (atx - ax) * i / 4, ay + (aty - ay) * i / 4);
      e.touchMove(2, bx + (btx - bx) * i / 4, by + (bty - by) * i / 4);
    }
    d.tick();
    e.touchUp(1, atx, aty);
    e.touchUp(2, btx, bty);
  }
  bool mainPlaying() {
    auto m = d.musicPlaying();
    return std::find(m.begin(), m.end(), "bgm.mp3") != m.end();
  }
  void expectFresh() {
    expectFreshFrame();
    EXPECT_EQ(d.frame("game.bg.dBox"), 1);
    EXPECT_EQ(oji(), 1);
    EXPECT_EQ(boy(), 1);
    EXPECT_EQ(girl(), 1);
    EXPECT_EQ(d.frame("game.bg.husenMc"), 1);
    EXPECT_EQ(frameOf(glasses()), 1);
    EXPECT_EQ(frameOf(lunchBox()), 1);
    EXPECT_EQ(frameOf(cupboard()), 1);
    EXPECT_FALSE(board().aflag || board().itemflag);
  }
  // The clear panel with picture 4 and its keys.
  void expectCleared() {
    ASSERT_EQ(d.frame("game.sc"), 2);
    EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 4);
    EXPECT_TRUE(d.flag("stc15"));
    EXPECT_EQ(d.integer("fcat1"), 1);
    EXPECT_EQ(d.integer("fcat8"), 1);
    expectEnded();
  }
};

TEST_F(Stage14, RoadToTheClear) {
  enter();
  expectFresh();

  // The glasses: one touch.
  toView(1);
  d.tap(glasses(), "the glasses");
  EXPECT_EQ(d.trayNames(), Tray{"item11mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 11);
  EXPECT_EQ(frameOf(glasses()), 2);
  EXPECT_TRUE(board().itemflag);
  closeWindow();

  // The lunch box: the first touch opens it, the second takes the rice ball.
  toView(3);
  d.tap(lunchBox(), "the lunch box");
  EXPECT_EQ(frameOf(lunchBox()), 2);
  EXPECT_EQ(d.trayNames(), Tray{"item11mc"});
  d.tap(lunchBox(), "the open lunch box");
  EXPECT_EQ(frameOf(lunchBox()), 3);
  EXPECT_EQ(d.trayNames(), (Tray{"item11mc", "item15mc"}));
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  closeWindow();

  // The glasses to the old man: he reads, and his present is the first.
  giveGlasses();
  EXPECT_EQ(oji(), 3);
  EXPECT_EQ(d.trayNames(), Tray{"item15mc"});
  d.tick(kGift - 1);
  EXPECT_FALSE(board().aflag);
  d.tick(1);
  EXPECT_EQ(d.trayNames(), (Tray{"item15mc", "item13mc"}));
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 13);
  EXPECT_EQ(d.frame("game.bg.husenMc"), 2);
  EXPECT_EQ(oji(), 3);
  closeWindow();

  // The rice ball to the boy: his present takes the pebble back and is the flower.
  giveRiceBall();
  EXPECT_EQ(boy(), 2);
  d.tick(kGift);
  EXPECT_EQ(d.trayNames(), Tray{"item14mc"});
  EXPECT_FALSE(d.exists("game.item13mc"));
  EXPECT_EQ(d.frame("game.itWin.itMc"), 14);
  EXPECT_EQ(boy(), 1);
  closeWindow();

  // The flower to the girl: the attempt ends at once, the clear follows.
  giveFlower();
  EXPECT_EQ(girl(), 3);
  expectEnded();
  d.tick(kTru - 1);
  EXPECT_EQ(count("truSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("truSE"), 1);
  d.tick(kClear - kTru - 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  d.tick(1);
  expectCleared();
  EXPECT_EQ(d.integer("fcat2"), 0);
  EXPECT_EQ(d.frame("game.gover"), 1);
}

TEST_F(Stage14, RoadReachesTheClearPanel) {
  enter();
  road14(d);
  expectCleared();
}

// What a present says while it comes: the first only that it comes; the
// second that it takes the first one back for the flower; and the note is
// gone once the present is in the tray. The old man's balloon goes with his.
// The cupboard warns before it is touched.
TEST_F(Stage14, EachPresentSaysWhatItDoes) {
  enter();
  EXPECT_NE(cupboard()->look()->label.find("do not open"), std::string::npos);
  EXPECT_FALSE(cupboard()->look()->badge.empty());
  takeBoth();
  auto note = [&](const char* path) { return d.get(path).look()->label; };
  giveGlasses();
  d.tick(1);
  EXPECT_EQ(note("game.bg.ojiMc.giftMc.noteMc"), "the old man lets go of his balloon to hand you a present");
  d.tick(kGift);
  ASSERT_TRUE(board().aflag);
  EXPECT_FALSE(d.exists("game.bg.ojiMc.giftMc.noteMc"));
  EXPECT_EQ(d.get("game.bg.husenMc").look()->label, "balloon (flying away)");
  closeWindow();
  giveRiceBall();
  d.tick(1);
  EXPECT_EQ(note("game.bg.mirvMc.giftMc.noteMc"), "the boy takes back the pebble and hands you a flower");
  d.tick(kGift);
  EXPECT_EQ(d.trayNames(), Tray{"item14mc"});
  EXPECT_FALSE(d.exists("game.bg.mirvMc.giftMc"));
}

// The presents in either order, and both on one tick: the first to end gives
// its decoy, the second the flower.
struct Order {
  const char* name;
  std::function<void(Stage14&)> give;
  const char* decoy;  // null: no tick on which the decoy alone is in the tray
  int decoyPicture;
  friend void PrintTo(const Order& c, std::ostream* os) { *os << c.name; }
};

class Stage14Order : public Stage14, public ::testing::WithParamInterface<Order> {};

TEST_P(Stage14Order, FirstPresentIsTheDecoyAndSecondTheFlower) {
  const Order& c = GetParam();
  enter();
  takeBoth();
  c.give(*this);
  EXPECT_EQ(oji(), 3);
  EXPECT_EQ(boy(), 2);
  d.tickUntil([&] { return board().aflag; }, 100);
  if (c.decoy) {
    EXPECT_EQ(d.trayNames(), Tray{c.decoy});
    EXPECT_EQ(d.frame("game.itWin.itMc"), c.decoyPicture);
    d.tickUntil([&] { return inTray("item14mc"); }, 100);
  }
  // On one tick the second present takes the first one's decoy back at once.
  EXPECT_EQ(d.trayNames(), Tray{"item14mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 14);
  EXPECT_EQ(oji(), 3);
  EXPECT_EQ(boy(), 1);
  EXPECT_EQ(d.frame("game.bg.husenMc"), 2);
  closeWindow();
  giveFlower();
  awaitClear();
  expectCleared();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stage14Order,
    ::testing::Values(
        Order{"OldManFirst", [](Stage14& t) { t.giveGlasses(); t.giveRiceBall(); }, "item13mc", 13},
        Order{"BoyFirst", [](Stage14& t) { t.giveRiceBall(); t.giveGlasses(); }, "item12mc", 12},
        Order{"BothOnOneTick", [](Stage14& t) { t.giveBothAtOnce(); }, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The decoy fits nowhere, the girl only sniffs at anything else, and one
// present alone never brings the flower.
TEST_F(Stage14, DecoyComesBackFromEveryPart) {
  enter();
  takeRiceBall();
  giveRiceBall();
  d.tick(kGift);
  ASSERT_EQ(d.trayNames(), (Tray{"item12mc"}));
  EXPECT_EQ(d.frame("game.itWin.itMc"), 12);
  closeWindow();
  d.tick(200);
  EXPECT_EQ(d.trayNames(), (Tray{"item12mc"})) << "no flower from one present";
  const char* parts[] = {"game.bg.mirvMc", "game.bg.husenMc", "game.bg.ojiMc"};
  for (const char* p : parts) {
    SCOPED_TRACE(p);
    d.drag("game.item12mc", p);
    EXPECT_EQ(d.trayNames(), (Tray{"item12mc"}));
    EXPECT_EQ(d.get("game.item12mc").x, 80);
    EXPECT_EQ(d.get("game.item12mc").y, 980);
  }
  toView(3);
  d.drag("game.item12mc", "game.bg.mirv2Mc");
  EXPECT_EQ(d.trayNames(), (Tray{"item12mc"}));
  EXPECT_EQ(girl(), 1);
  toView(1);
  d.drag("game.item12mc", "game.bg.dBox");
  EXPECT_EQ(d.trayNames(), (Tray{"item12mc"}));
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  EXPECT_EQ(oji(), 1);
  EXPECT_EQ(boy(), 1);
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(d.visible("game.meBtn"));
}

TEST_F(Stage14, GirlSniffsAtATouchAndWaitsAgain) {
  enter();
  toView(3);
  d.tap("game.bg.mirv2Mc");
  EXPECT_EQ(girl(), 2);
  d.tap("game.bg.mirv2Mc");  // not listening while she sniffs
  d.tick(kSniff - 1);
  EXPECT_EQ(girl(), 2);
  d.tick(1);
  EXPECT_EQ(girl(), 1);
  d.tap("game.bg.mirv2Mc");
  EXPECT_EQ(girl(), 2);
  d.tick(100);
  EXPECT_EQ(girl(), 1);
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(d.visible("game.meBtn"));
}

// The door and the cupboard, from every state a player can reach.
struct Failure {
  const char* name;
  std::function<void(Stage14&)> before;
  bool cupboard;
  Tray lateTray;  // what a present still running hands out after the end
  friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

class Stage14Failures : public Stage14, public ::testing::WithParamInterface<Failure> {};

TEST_P(Stage14Failures, EndOnFailurePictureOne) {
  const Failure& c = GetParam();
  enter();
  c.before(*this);
  const int ha = count("haSE");
  if (c.cupboard) tapCupboard(); else tapDoor();
  expectEnded();
  EXPECT_EQ(count("haSE") - ha, c.cupboard ? 1 : 0);
  if (c.cupboard) {
    EXPECT_EQ(frameOf(cupboard()), 2);
  } else {
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  }
  ASSERT_NO_FATAL_FAILURE(expectFailureAfter(kEnding));
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label,
            c.cupboard ? "the overfull cupboard burst open: pots fell on you"
                       : "locked for good: the girl knows another way out");
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_EQ(d.integer("fcat1"), 0);
  EXPECT_EQ(d.integer("fcat8"), 0);
  EXPECT_FALSE(d.flag("stc15"));
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_EQ(d.frame("game.leftBtn"), 2);
  EXPECT_EQ(d.frame("game.rightBtn"), 2);
  EXPECT_FALSE(d.visible("game.meBtn"));
  d.tick(100);
  EXPECT_EQ(d.trayNames(), c.lateTray);
  EXPECT_EQ(d.frame("game.gover"), 2);
  EXPECT_EQ(d.frame("game.sc"), 1);
  // The overlay's retry gives a fresh attempt, late items gone.
  retryFromOverlay();
  expectFresh();
  EXPECT_TRUE(mainPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stage14Failures,
    ::testing::Values(
        Failure{"DoorAtOnce", [](Stage14&) {}, false, {}},
        Failure{"DoorWithBothItems", [](Stage14& t) { t.takeBoth(); }, false, {}},
        Failure{"DoorWhileThePresentComes",
                [](Stage14& t) { t.takeBoth(); t.giveGlasses(); }, false, {"item13mc"}},
        Failure{"DoorWithTheFlower", [](Stage14& t) { t.toFlower(); }, false, {}},
        Failure{"CupboardAtOnce", [](Stage14&) {}, true, {}},
        Failure{"CupboardWithTheGlasses", [](Stage14& t) { t.takeGlasses(); }, true, {}},
        Failure{"CupboardWithTheDecoy",
                [](Stage14& t) {
                  t.takeBoth();
                  t.giveGlasses();
                  t.d.tick(kGift);
                  t.closeWindow();
                },
                true, {}},
        Failure{"CupboardWithTheFlower", [](Stage14& t) { t.toFlower(); }, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Touches that come while the girl's clear runs, and the flower while she
// sniffs: the clear shows and stc15 is written.
struct DuringClear {
  const char* name;
  std::function<void(Stage14&)> play;
  bool alsoFailed;  // a failure overlay of the same attempt stands below
  friend void PrintTo(const DuringClear& c, std::ostream* os) { *os << c.name; }
};

class Stage14DuringClear : public Stage14, public ::testing::WithParamInterface<DuringClear> {};

TEST_P(Stage14DuringClear, ClearStillShowsAndWorks) {
  const DuringClear& c = GetParam();
  enter();
  c.play(*this);
  EXPECT_EQ(girl(), 3);
  d.tick(kClear + 30);
  EXPECT_EQ(girl(), 3);
  expectCleared();
  EXPECT_EQ(d.frame("game.gover"), c.alsoFailed ? 2 : 1);
  EXPECT_EQ(d.integer("fcat2"), c.alsoFailed ? 1 : 0);
  // The panel is on top and its buttons work.
  nextFromTheClearPanel();
  EXPECT_TRUE(d.flag("stc15"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stage14DuringClear,
    ::testing::Values(
        DuringClear{"GirlTouchedDuringHerClear",
                    [](Stage14& t) {
                      t.toFlower();
                      t.giveFlower();
                      t.d.tick(10);
                      t.d.tap("game.bg.mirv2Mc");
                      t.d.tick(30);
                      t.d.tap("game.bg.mirv2Mc");
                    },
                    false},
        DuringClear{"FlowerWhileTheGirlSniffs",
                    [](Stage14& t) {
                      t.toFlower();
                      t.toView(3);
                      t.d.tap("game.bg.mirv2Mc");
                      ASSERT_EQ(t.girl(), 2);
                      t.giveFlower();
                    },
                    false},
        DuringClear{"CupboardDuringTheClear",
                    [](Stage14& t) {
                      t.toFlower();
                      t.giveFlower();
                      t.d.tick(10);
                      t.d.tap(t.cupboard(), "the cupboard");
                      EXPECT_EQ(t.frameOf(t.cupboard()), 2);
                    },
                    true},
        // The cupboard ends the attempt while the boy's present is on its way;
        // the flower comes after the end and still reaches the girl.
        DuringClear{"FlowerAfterTheCupboard",
                    [](Stage14& t) {
                      t.takeBoth();
                      t.giveGlasses();
                      t.giveRiceBall();
                      t.d.tickUntil([&] { return t.board().aflag; }, 100);
                      t.closeWindow();
                      t.tapCupboard();
                      ASSERT_FALSE(t.inTray("item14mc"));
                      t.d.tickUntil([&] { return t.inTray("item14mc"); }, 100);
                      t.d.drag("game.item14mc", "game.bg.mirv2Mc");
                    },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage14, RestartFromTheMenuWithItemsInTheTray) {
  enter();
  takeBoth();
  giveGlasses();
  d.tick(kGift);
  closeWindow();
  ASSERT_EQ(d.trayNames(), (Tray{"item15mc", "item13mc"}));
  d.tap("game.meBtn");
  d.tap("me.reBtn");
  EXPECT_TRUE(d.trayNames().empty());
  d.awaitPlay();
  expectFresh();
  EXPECT_FALSE(d.exists("game.item13mc"));
  road14(d);
  expectCleared();
}

TEST_F(Stage14, RetryFromTheClearPanel) {
  enter();
  road14(d);
  retryFromPanel();
  expectFresh();
}

// Every part stands inside one view, above the tray row and clear of the
// arrows and the menu button.
TEST_F(Stage14, EveryPartStandsClearOfTheControls) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage14, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(14, {"lunch box", "old man", "flower"});
}

// The emptied lunch box touched again: it hands out nothing more, and the
// road still clears.
TEST_F(Stage14, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  d.toView(1);
  d.tap(d.findClass(&board(), "Stage14PickupItem11"), "the glasses");
  closeWindow();
  d.toView(3);
  rt::Node* box = d.findClass(&board(), "Stage14PickupItem15");
  d.tap(box, "the lunch box");
  d.tap(box, "the open lunch box");
  closeWindow();
  answeronce::expectNoSecondAnswer(d, box, "the emptied lunch box");
  d.toView(2);
  d.drag("game.item11mc", "game.bg.ojiMc");
  d.drag("game.item15mc", "game.bg.mirvMc");
  d.tickUntil([&] { return inTray("item14mc"); }, 100);
  closeWindow();
  d.toView(3);
  d.drag("game.item14mc", "game.bg.mirv2Mc");
  awaitClear();
  EXPECT_TRUE(d.flag("stc15"));
}

}  // namespace
