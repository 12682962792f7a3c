// Stage 22 played as a person would: the rice wine and the mallet to the red
// figure, the big fruit that must not be touched while it hangs, the boy's
// throw under the tree, the key from the split fruit, the door; the endings
// that cross each other, and what each ending and each trap says.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/room.h"
#include "stage22_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;

// The rice wine goes down in 30 frames; the boy aims for 10 and throws for 31
// (the middle room at 10, the fruit hit at 16).
constexpr int kDrink = 30, kAim = 10;
constexpr int kSettle = 250;
// What the endings' pictures say.
constexpr const char* kRoared = "the red figure hates a touch: it roared at you";
constexpr const char* kFell = "you touched the loose fruit: it fell on your head!";
constexpr const char* kOpens = "the door opens";

class Stage22 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(22); }
  // View n as the screen shows it. The throw shows the middle view, where
  // the boy stands; the view number (and so the arrows) keeps the view the
  // ball was dropped from.
  void view(int n) {
    if (board().x == frame::kViewX[n - 1]) return;
    if (board().x != frame::kViewX[room().stflag - 1]) toView(1);
    toView(n);
  }
  int red() { return d.frame("game.bg.redMc"); }
  std::string label(const char* path) {
    const rt::Look* l = d.get(path).look();
    return l ? l->label : std::string();
  }
  // What the picture on top says: the clear panel's when cleared.
  std::string says(bool cleared) {
    return label(cleared ? "game.sc.gmc.gimg" : "game.gover.gmc.gimg");
  }
  int fruit() { return d.frame("game.bg.miMc"); }
  int boy() { return d.frame("game.bg.mirvMc"); }
  int tire() { return d.frame("game.bg.taiyaMc"); }
  // The frame the boy's throw shows (0 while none runs).
  int hitThrow() { return frameOf("Stage22MirvHitAnim"); }

  void openBasket() {
    view(1);
    d.tap(part("Stage22PickupItem29"), "the basket");
  }
  void takeWine() {
    openBasket();
    d.tap(part("Stage22PickupItem29"), "the open basket");
    d.tap("game.itWin.closeBtn");
  }
  void giveWine() {
    view(1);
    d.drag("game.item29mc", "game.bg.redMc.hMc");
  }
  void cheer() {
    takeWine();
    giveWine();
    d.tickUntil([&] { return board().aflag; }, 100);
  }
  void takeMallet() {
    view(1);
    d.tap(part("Stage22PickupItem27"), "the mallet");
    d.tap("game.itWin.closeBtn");
  }
  void giveMallet() {
    view(1);
    d.drag("game.item27mc", "game.bg.redMc.hMc");
  }
  void growFruit() {
    cheer();
    takeMallet();
    giveMallet();
  }
  void takeBall() {
    view(2);
    d.tap(part("Stage22PickupItem28"), "the ball");
    d.tap("game.itWin.closeBtn");
  }
  void giveBall() {
    view(2);
    d.drag("game.item28mc", "game.bg.mirvMc");
  }
  void awaitThrown() {
    d.tickUntil([&] { return boy() == 1 && d.frame("game.leftBtn") == 1 && d.visible("game.leftBtn"); },
                100);
  }
  void knockDown() {
    growFruit();
    takeBall();
    giveBall();
    awaitThrown();
  }
  void takeKey() {
    rt::Node* key = part("Stage1PickupItem1");
    ASSERT_NE(key, nullptr);
    d.bringIntoView(*key, "the key");
    d.tap(key->child("keyMc"), "the key");
    d.tap("game.itWin.closeBtn");
  }
  void turnKey() {
    view(1);
    d.drag("game.item1mc", "game.bg.dBox.hMc");
  }
  void tapDoor() {
    view(1);
    d.tap("game.bg.dBox");
  }
  void tapRed() {
    d.bringIntoView("game.bg.redMc");
    d.tap("game.bg.redMc");
  }
  void tapFruit() {
    d.bringIntoView("game.bg.miMc.hMc");
    d.tap("game.bg.miMc.hMc");
  }

  void expectFresh() {
    expectFreshFrame(1);
    EXPECT_EQ(door(), 1);
    EXPECT_EQ(red(), 1);
    EXPECT_EQ(fruit(), 1);
    EXPECT_EQ(boy(), 1);
    EXPECT_EQ(tire(), 1);
    EXPECT_EQ(frameOf("Stage22PickupItem29"), 1);
    EXPECT_EQ(frameOf("Stage22PickupItem27"), 1);
    EXPECT_EQ(frameOf("Stage22PickupItem28"), 1);
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().itemflag);
    EXPECT_FALSE(d.exists("game.item29mc") || d.exists("game.item27mc") ||
                 d.exists("game.item28mc") || d.exists("game.item1mc"));
  }
};

TEST_F(Stage22, RoadToTheClear) {
  enter();
  expectFresh();

  // The red figure says it must not be touched, and its sign that what is
  // dragged onto it is taken.
  EXPECT_NE(label("game.bg.redMc").find("don't touch"), std::string::npos);
  rt::Node* sign = part("Stage22RedSign");
  ASSERT_NE(sign, nullptr);
  EXPECT_NO_THROW(d.touchPoint(*sign, "the red figure's sign"));
  EXPECT_NE(sign->look()->label.find("drag gifts onto it"), std::string::npos);
  // The basket opens with the first touch and gives the rice wine with the next.
  openBasket();
  EXPECT_EQ(frameOf("Stage22PickupItem29"), 2);
  EXPECT_TRUE(d.trayNames().empty());
  d.tap(part("Stage22PickupItem29"), "the open basket");
  EXPECT_EQ(frameOf("Stage22PickupItem29"), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item29mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  d.tap("game.itWin.closeBtn");

  // The rice wine to the red figure's hands: it drinks for 30 frames.
  giveWine();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(red(), 3);
  d.tick(kDrink - 2);
  EXPECT_FALSE(board().aflag);
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(frameOf("Stage22SolveAnim"), kDrink);
  EXPECT_NE(part("Stage22SolveAnim")->look()->label.find("its mallet back"), std::string::npos);

  d.tap(part("Stage22PickupItem27"), "the mallet");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item27mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 27);
  d.tap("game.itWin.closeBtn");
  giveMallet();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(red(), 4);
  EXPECT_EQ(fruit(), 2);
  EXPECT_TRUE(board().bflag);
  // The fruit grows out of sight; where the mallet was given, the scene says
  // so a moment later, and a touch on those words is harmless.
  d.tick(6);
  rt::Node* grew = part("Stage22GrowNote");
  ASSERT_NE(grew, nullptr);
  EXPECT_NO_THROW(d.touchPoint(*grew, "the note of the grown fruit")) << "it shows in the first room";
  EXPECT_NE(grew->look()->label.find("middle room"), std::string::npos);
  EXPECT_NE(label("game.bg.redMc").find("don't touch"), std::string::npos);
  d.tap(grew, "the note of the grown fruit");
  EXPECT_EQ(d.frame("game.gover"), 1);

  // The ball to the boy under the tree: he aims, then throws, and the whole
  // throw plays in the room he stands in.
  toView(2);
  EXPECT_NE(label("game.bg.miMc").find("don't touch"), std::string::npos);
  d.tap(part("Stage22PickupItem28"), "the ball");
  EXPECT_EQ(d.frame("game.itWin.itMc"), 28);
  d.tap("game.itWin.closeBtn");
  giveBall();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(boy(), 2);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(kAim - 1);
  EXPECT_EQ(boy(), 4);
  EXPECT_EQ(hitThrow(), 1);
  d.tick(9);
  EXPECT_EQ(hitThrow(), 10);
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(room().stflag, 2);
  EXPECT_EQ(tire(), 2);
  d.tick(5);
  EXPECT_EQ(fruit(), 2);
  d.tick(1);
  EXPECT_EQ(fruit(), 4);
  EXPECT_EQ(count("donSE"), 0);
  d.tick(4);
  EXPECT_EQ(count("donSE"), 1);
  d.tick(15);
  EXPECT_EQ(boy(), 1);
  EXPECT_EQ(tire(), 1);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_EQ(board().x, -624);

  // A touch on the split fruit does nothing; the key below it is taken.
  tapFruit();
  EXPECT_EQ(fruit(), 4);
  EXPECT_EQ(d.frame("game.gover"), 1);
  // The note of the hanging fruit has gone; the boy over there cheers.
  EXPECT_EQ(part("Stage22GrowNote"), nullptr);
  rt::Node* cheers = part("Stage22BoyCheers");
  ASSERT_NE(cheers, nullptr);
  EXPECT_NO_THROW(d.touchPoint(*cheers, "the cheering boy"));
  takeKey();
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item1mc"});
  d.tap("game.leftBtn");
  EXPECT_EQ(board().x, 0);
  EXPECT_EQ(room().stflag, 1);
  turnKey();
  EXPECT_EQ(door(), 2);
  EXPECT_EQ(board().dflag, 2);
  EXPECT_EQ(count("keySE"), 1);
  EXPECT_TRUE(d.trayNames().empty());
  tapDoor();
  EXPECT_EQ(door(), 4);
  expectEnded();
  awaitClear();
  expectClearedOnPictureOne(22);
  expectAlbum({1});
  nextFromTheClearPanel();
}

// The throw brings the middle room, where the fruit hangs, into view at its
// frame 10 from wherever the board stands, and leaves the view number (and
// so the arrows shown afterwards) as it was.
TEST_F(Stage22, ThrowShowsTheMiddleRoom) {
  enter();
  growFruit();
  takeBall();
  giveBall();
  d.tickUntil([&] { return hitThrow() == 9; }, 100);
  board().x = frame::kViewX[2];
  d.tick(1);
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(room().stflag, 2);
  awaitThrown();
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(fruit(), 4);
}

TEST_F(Stage22, RoadHelperReachesTheClear) {
  enter();
  road22(d);
  expectClearShown(22, 1);
}

// Every ending the stage offers, from the states a player reaches, the
// endings that cross each other included. After all animations have run,
// each row checks what shows on top, the save keys, the tray and the controls.
struct Row {
  const char* name;
  std::function<void(Stage22&)> play;
  int failure;           // failure picture shown (0: none)
  bool cleared;          // the clear panel (clear picture 1) stands on top
  std::set<int> album;   // fcat keys marked seen
  int red;               // the red figure's frame at the end
  int fruit;             // the fruit's frame at the end
  const char* says;      // the caption of the picture on top
};

class Stage22Endings : public Stage22, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    auto door = [](Stage22& t) { t.tapDoor(); };
    return {
        // The door before the key has turned it.
        {"DoorAtOnce", door, 1, false, {2}, 1, 1,
         "locked: its key is in a fruit not yet grown"},
        {"DoorWithTheFruitGrown", [](Stage22& t) { t.growFruit(); t.tapDoor(); }, 1, false, {2}, 4, 2,
         "locked: its key is in the fruit still hanging"},
        {"DoorWithTheKeyInTheTray",
         [](Stage22& t) {
           t.knockDown();
           t.takeKey();
           t.tapDoor();
         },
         1, false, {2}, 4, 4, "locked: the key isn't in its key hole yet"},
        // The red figure, whatever it shows, its hands included.
        {"RedAtOnce", [](Stage22& t) { t.tapRed(); }, 4, false, {2, 7}, 2, 1, kRoared},
        {"RedsHands", [](Stage22& t) { t.d.tap("game.bg.redMc.hMc"); }, 4, false, {2, 7}, 2, 1,
         kRoared},
        {"RedWhileDrinking",
         [](Stage22& t) {
           t.takeWine();
           t.giveWine();
           t.d.tick(10);
           t.tapRed();
           t.d.tick(kDrink);
           EXPECT_FALSE(t.board().aflag) << "the drink was cut short";
         },
         4, false, {2, 7}, 2, 1, kRoared},
        {"RedCheerful", [](Stage22& t) { t.cheer(); t.tapRed(); }, 4, false, {2, 7}, 2, 1, kRoared},
        {"RedWithTheMallet", [](Stage22& t) { t.growFruit(); t.tapRed(); }, 4, false, {2, 7}, 2, 2,
         kRoared},
        {"RedAfterTheKeyTurned",
         [](Stage22& t) {
           t.knockDown();
           t.takeKey();
           t.turnKey();
           t.tapRed();
         },
         4, false, {2, 7}, 2, 4, kRoared},
        // The hanging fruit.
        {"FruitHanging", [](Stage22& t) { t.growFruit(); t.tapFruit(); }, 1, false, {2}, 4, 3, kFell},
        // Touched while the ball flies at it: the hit must not take the
        // fruit's failure away.
        {"FruitWhileTheBallFlies",
         [](Stage22& t) {
           t.growFruit();
           t.takeBall();
           t.giveBall();
           t.d.tickUntil([&] { return t.hitThrow() == 12; }, 100);
           t.tapFruit();
           t.d.tickUntil([&] { return t.hitThrow() == 16; }, 100);
           EXPECT_EQ(t.fruit(), 3);
         },
         1, false, {2}, 4, 3, kFell},
        {"FruitOnTheHitsTick",
         [](Stage22& t) {
           t.growFruit();
           t.takeBall();
           t.giveBall();
           t.d.tickUntil([&] { return t.hitThrow() == 15; }, 100);
           t.tapFruit();
         },
         1, false, {2}, 4, 3, kFell},
        // The red figure touched, then rice wine taken and given after the
        // end: its failure stays.
        {"RedThenLateWine",
         [](Stage22& t) {
           t.tapRed();
           t.d.tick(5);
           t.openBasket();
           t.d.tap(t.part("Stage22PickupItem29"), "the open basket");
           t.d.tap("game.itWin.closeBtn");
           ASSERT_EQ(t.d.trayNames(), std::vector<std::string>{"item29mc"});
           t.giveWine();
           EXPECT_FALSE(t.d.exists("game.item29mc"));
           EXPECT_EQ(t.red(), 2);
         },
         4, false, {2, 7}, 2, 1, kRoared},
        // Two endings of one attempt: the later failure tells its own cause.
        {"DoorThenRed", [](Stage22& t) { t.tapDoor(); t.d.tick(10); t.tapRed(); },
         4, false, {2, 7}, 2, 1, kRoared},
        {"RedThenDoor",
         [](Stage22& t) {
           t.tapRed();
           t.tapDoor();
           EXPECT_EQ(t.d.frame("game.bg.dBox.endMc"), 1) << "the door answers once per attempt";
         },
         4, false, {2, 7}, 2, 1, kRoared},
        {"ClearThenRed",
         [](Stage22& t) {
           t.knockDown();
           t.takeKey();
           t.turnKey();
           t.tapDoor();
           t.d.tick(10);
           t.tapRed();
         },
         4, true, {1, 2, 7}, 2, 4, kOpens},
        // The clear.
        {"Road", [](Stage22& t) { road22(t.d); }, 0, true, {1}, 4, 4, kOpens},
    };
  }
};

TEST_P(Stage22Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(22, row.failure, row.cleared, 1, row.album, kSettle);
  EXPECT_EQ(red(), row.red);
  EXPECT_EQ(fruit(), row.fruit);
  EXPECT_EQ(says(row.cleared), row.says);
  expectEnded();
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage22Endings, stageplay::everyRow<Stage22Endings>(),
                         stageplay::rowName<Stage22Endings>);

// The mallet is taken only by a cheerful figure: dropped before the wine,
// while it goes down, or one tick before the last sip, it returns to its
// slot; on the tick of the last sip it is taken.
TEST_F(Stage22, MalletWaitsForTheLastSip) {
  enter();
  takeMallet();
  giveMallet();
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item27mc"});
  EXPECT_EQ(red(), 1);
  EXPECT_EQ(fruit(), 1);

  takeWine();
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item27mc", "item29mc"}));
  giveWine();
  EXPECT_EQ(red(), 3);
  giveMallet();  // the drag runs 5 ticks: released at the drink's frame 6
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item27mc"});
  EXPECT_EQ(d.get("game.item27mc").x, 80);
  EXPECT_FALSE(board().bflag);
  // Released one tick before the last sip.
  d.tickUntil([&] { return frameOf("Stage22SolveAnim") == kDrink - 6; }, 100);
  giveMallet();
  EXPECT_FALSE(board().aflag);
  EXPECT_EQ(red(), 3);
  EXPECT_EQ(fruit(), 1);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item27mc"});
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(d.frame("game.bg.miMc"), 1);
}

TEST_F(Stage22, MalletTakenOnTheTickOfTheLastSip) {
  enter();
  takeMallet();
  takeWine();
  giveWine();
  d.tickUntil([&] { return frameOf("Stage22SolveAnim") == kDrink - 5; }, 100);
  giveMallet();
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(red(), 4);
  EXPECT_EQ(fruit(), 2);
  EXPECT_TRUE(d.trayNames().empty());
}

// The ball before the fruit has grown: the boy throws at the bare branch, the
// ball is gone and no key can be had; only a failure or a restart ends it.
TEST_F(Stage22, BallBeforeTheFruitIsADeadEnd) {
  enter();
  cheer();
  takeBall();
  giveBall();
  d.tick(kAim - 1);
  EXPECT_EQ(boy(), 3);
  EXPECT_EQ(frameOf("Stage22MirvMissAnim"), 1);
  awaitThrown();
  EXPECT_EQ(fruit(), 1);
  EXPECT_EQ(tire(), 1);
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(room().stflag, 2);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(part("Stage1PickupItem1"), nullptr);
  EXPECT_EQ(frameOf("Stage22PickupItem28"), 2);
  // The game goes on, without a way forward: the mallet still grows the
  // fruit, but the boy has no second ball.
  takeMallet();
  giveMallet();
  EXPECT_EQ(fruit(), 2);
  view(2);
  d.tap("game.bg.mirvMc");
  EXPECT_EQ(boy(), 1);
  // The menu's restart starts afresh.
  retryFromMenu(1);
  expectFresh();
}

// Touches that do nothing: the bare branch, the tire swing, the boy, the
// spent pickups, and the key dropped anywhere but the key hole.
TEST_F(Stage22, HarmlessTouchesAndAStrayKey) {
  enter();
  toView(2);
  d.tap("game.bg.miMc.hMc");
  d.tap("game.bg.taiyaMc");
  d.tap("game.bg.mirvMc");
  EXPECT_EQ(fruit(), 1);
  EXPECT_EQ(tire(), 1);
  EXPECT_EQ(boy(), 1);
  knockDown();
  takeKey();
  view(2);
  d.tap(part("Stage22PickupItem28"), "the spent ball pickup");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item1mc"});
  toView(1);
  d.drag("game.item1mc", "game.bg.redMc");  // beside the door
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item1mc"});
  EXPECT_EQ(door(), 1);
  EXPECT_EQ(d.frame("game.gover"), 1);
  view(1);
  d.dragTo("game.item1mc", 320, 700);
  EXPECT_EQ(d.get("game.item1mc").x, 80);
  EXPECT_EQ(door(), 1);
}

TEST_F(Stage22, EveryPartLiesWholeInAView) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  knockDown();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage22, HintsNameWhatIsDrawn) {
  enter();
  expectHintSteps(22, {"rice wine", "ball", "key"});
}

}  // namespace
