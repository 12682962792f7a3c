// Stage 28 played as a person would: the two-step switch beside the pond that
// raises the robot (the board kept at the pond), the children who
// swap toys for robot parts, the parts that fit only once the robot stands,
// the touch on the robot that needs both wings and the bolted arm, and the
// door that always fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "stage28_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;

// Ticks from the button to the robot standing in the pond (`cflag`): the water
// clip from its frame 2 to 31, then the robot clip from its frame 2 to 15.
constexpr int kRobotStands = 29 + 13;
// Ticks from the arm's drop to its bolting (`fflag`).
constexpr int kArmBolted = 19;
constexpr int kDragTicks = 5;
constexpr int kSettle = 200;

class Stage28 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(28); }
  int ike() { return d.frame("game.bg.ikeMc"); }
  int mirv(int i) { return d.frame("game.bg.mirv" + std::to_string(i) + "Mc"); }
  int tray(const std::string& kind) {
    auto t = d.trayNames();
    return static_cast<int>(std::count(t.begin(), t.end(), kind));
  }
  void take(const char* cls, const char* what, int view) {
    toView(view);
    d.tap(part(cls), what);
    closeWindow();
  }
  void takeToys() {
    take("Stage28PickupItem41", "the candy jar", 1);
    take("Stage28PickupItem45", "the ball", 1);
    take("Stage28PickupItem46", "the book", 3);
  }
  void catchOff() {
    toView(2);
    d.tap(part("Stage28SwitchCatch"), "the safety catch");
  }
  void pressButton() { d.tap(part("Stage28SwitchButton"), "the button"); }
  void raiseRobot() {
    catchOff();
    pressButton();
    d.tick(kRobotStands);
    ASSERT_TRUE(board().cflag);
  }
  // The toys given to the children, from view 3; each robot part's window closed.
  void swapToys() {
    toView(3);
    for (auto [toy, who] : {std::pair{"item41mc", "mirv1Mc"}, std::pair{"item45mc", "mirv2Mc"},
                            std::pair{"item46mc", "mirv3Mc"}}) {
      d.drag(std::string("game.") + toy, std::string("game.bg.") + who);
      closeWindow();
    }
  }
  void fit(const char* kind) {
    toView(2);
    d.drag(std::string("game.") + kind, "game.bg.ikeMc.bodyMc");
  }
  // Robot raised, both wings and the arm fitted, the arm bolted.
  void completeRobot() {
    takeToys();
    raiseRobot();
    swapToys();
    fit("item47mc");
    fit("item47mc");
    fit("item44mc");
    d.tick(kArmBolted);
    ASSERT_TRUE(board().eflag && board().fflag);
  }
  void tapRobot() {
    toView(2);
    d.tap("game.bg.ikeMc.hMc");
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }

  void expectFresh() {
    expectFreshFrame(1);
    EXPECT_EQ(door(), 1);
    EXPECT_EQ(ike(), 1);
    EXPECT_EQ(frameOf("Stage28SwitchProp"), 1);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(mirv(i), 1);
    for (const char* c : {"Stage28PickupItem41", "Stage28PickupItem45", "Stage28PickupItem46"})
      EXPECT_EQ(frameOf(c), 1) << c;
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().eflag ||
                 board().fflag || board().itemflag);
  }
};

TEST_F(Stage28, RoadToTheClear) {
  enter();
  expectFresh();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  EXPECT_EQ(d.get("game.bg.mirv1Mc").className(), "Stage28PickupItem47");
  EXPECT_EQ(d.get("game.bg.mirv2Mc").className(), "Stage28PickupItem47");
  EXPECT_EQ(d.get("game.bg.mirv3Mc").className(), "Stage28PickupItem44");

  toView(1);
  d.tap(part("Stage28PickupItem41"), "the candy jar");
  EXPECT_EQ(d.frame("game.itWin.itMc"), 28);
  closeWindow();
  take("Stage28PickupItem45", "the ball", 1);
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item41mc", "item45mc"}));

  // The switch beside the pond: the button does nothing while the catch is on.
  toView(2);
  EXPECT_NE(d.get("game.bg.ikeMc").look()->label.find("robot"), std::string::npos)
      << "the pond says what lies in it";
  pressButton();
  EXPECT_EQ(count("switSE"), 0);
  EXPECT_EQ(d.frame("game.bg.ikeMc.mizuMc"), 1);
  catchOff();
  EXPECT_EQ(count("hipSE"), 1);
  EXPECT_EQ(frameOf("Stage28SwitchProp"), 2);
  pressButton();
  EXPECT_EQ(count("switSE"), 1);
  EXPECT_EQ(board().x, frame::kViewX[1]) << "the pond stays in sight";
  EXPECT_EQ(room().stflag, 2);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  EXPECT_EQ(d.frame("game.bg.ikeMc.mizuMc"), 2);
  d.tick(10);
  EXPECT_EQ(count("zabaSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("zabaSE"), 1);
  d.tick(18);
  EXPECT_EQ(d.frame("game.bg.ikeMc.roboMc"), 2);
  EXPECT_EQ(count("uinSE"), 1);
  d.tick(12);
  EXPECT_FALSE(board().cflag);
  EXPECT_EQ(ike(), 1);
  d.tick(1);
  EXPECT_EQ(ike(), 2);
  EXPECT_TRUE(board().cflag);
  EXPECT_EQ(count("gatyaSE"), 1);
  // Both arrows come back for the pond's view.
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_TRUE(d.visible("game.leftBtn"));
  d.tap("game.rightBtn");
  EXPECT_EQ(board().x, frame::kViewX[2]);
  EXPECT_EQ(room().stflag, 3);
  // The switch is spent.
  toView(2);
  pressButton();
  EXPECT_EQ(count("switSE"), 1);

  take("Stage28PickupItem46", "the book", 3);
  d.drag("game.item41mc", "game.bg.mirv1Mc");
  EXPECT_EQ(mirv(1), 3);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 47);
  closeWindow();
  d.drag("game.item45mc", "game.bg.mirv2Mc");
  closeWindow();
  d.drag("game.item46mc", "game.bg.mirv3Mc");
  EXPECT_EQ(d.frame("game.itWin.itMc"), 44);
  closeWindow();
  EXPECT_EQ(tray("item47mc"), 2);
  EXPECT_EQ(tray("item44mc"), 1);
  EXPECT_EQ(d.trayNames().size(), 3u);

  fit("item47mc");
  EXPECT_EQ(d.frame("game.bg.ikeMc.wingMc"), 2);
  EXPECT_FALSE(board().eflag);
  // The wing mounts are part of the robot: a wing let go on them fits.
  d.drag("game.item47mc", "game.bg.ikeMc.wingMc");
  EXPECT_EQ(d.frame("game.bg.ikeMc.wingMc"), 3);
  EXPECT_TRUE(board().eflag);
  fit("item44mc");
  EXPECT_EQ(d.frame("game.bg.ikeMc.armMc"), 2);
  EXPECT_TRUE(d.trayNames().empty());
  // The robot answers only once the arm is bolted.
  d.tick(kArmBolted - 1);
  EXPECT_FALSE(board().fflag);
  d.tap("game.bg.ikeMc.hMc");
  EXPECT_EQ(ike(), 2);
  EXPECT_TRUE(d.visible("game.meBtn"));
  d.tick(1);
  EXPECT_TRUE(board().fflag);
  EXPECT_EQ(d.frame("game.bg.ikeMc.armMc"), 1);
  EXPECT_EQ(d.frame("game.bg.ikeMc.bodyMc"), 2) << "the robot shows its arm";
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
  d.tap("game.bg.ikeMc.hMc");
  EXPECT_EQ(ike(), 3);
  EXPECT_EQ(count("fierSE"), 1);
  expectEnded();
  awaitClear();
  expectClearShown(28, 8);
  expectAlbum({1, 16});
}

TEST_F(Stage28, RoadHelperReachesTheClear) {
  enter();
  road28(d);
  expectClearShown(28, 8);
  nextFromTheClearPanel();
}

// The robot's parts are tested against its body only on ticks on which the
// robot stands (`cflag`), and the robot stands at the end of the tick that
// sends it there: let go on that tick, a part has not been measured over the
// body yet and goes back to its slot; one tick later, it fits.
class Stage28Gate : public Stage28,
                    public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(Stage28Gate, PartsFitOnlyOnceTheRobotStands) {
  const auto [kind, late] = GetParam();
  enter();
  takeToys();
  swapToys();
  const int had = tray(kind);
  catchOff();
  pressButton();
  // Dragged over the rising robot, where its body will stand.
  d.tick(kRobotStands - kDragTicks + late);
  d.drag(std::string("game.") + kind, "game.bg.ikeMc.roboMc");
  EXPECT_TRUE(board().cflag);
  const bool fitted = d.frame("game.bg.ikeMc.wingMc") == 2 || d.frame("game.bg.ikeMc.armMc") == 2;
  EXPECT_EQ(fitted, late == 1);
  EXPECT_EQ(tray(kind), late ? had - 1 : had);
  if (!late) {
    EXPECT_EQ(d.get(std::string("game.") + kind).y, 980);
    fit(kind);
    EXPECT_EQ(tray(kind), had - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Stage28Gate,
                         ::testing::Values(std::pair{"item47mc", 0}, std::pair{"item47mc", 1},
                                           std::pair{"item44mc", 0}, std::pair{"item44mc", 1}),
                         [](const auto& info) {
                           return std::string(info.param.first) +
                                  (info.param.second ? "OneTickAfter" : "OnTheTickItStands");
                         });

// The robot needs both wings and the bolted arm; short of that a touch does
// nothing and the robot keeps listening.
TEST_F(Stage28, RobotTouchedShortOfCompleteDoesNothing) {
  enter();
  takeToys();
  raiseRobot();
  swapToys();
  tapRobot();
  fit("item47mc");
  tapRobot();
  fit("item44mc");
  d.tick(kArmBolted);
  EXPECT_TRUE(board().fflag);
  EXPECT_FALSE(board().eflag);
  tapRobot();
  EXPECT_EQ(ike(), 2);
  EXPECT_TRUE(d.visible("game.meBtn"));
  EXPECT_EQ(d.frame("game.sc"), 1);
  fit("item47mc");
  EXPECT_TRUE(board().eflag);
  tapRobot();
  EXPECT_EQ(ike(), 3);
  awaitClear();
  EXPECT_TRUE(d.flag("stc29"));
}

// Touched, a child shrugs and is back after its clip; grandpa shrugs and stays.
// A toy given during the shrug still gets its robot part.
TEST_F(Stage28, ChildrenShrugAtATouchAndStillSwap) {
  enter();
  takeToys();
  toView(3);
  d.tap("game.bg.mirv1Mc");
  EXPECT_EQ(mirv(1), 2);
  d.tick(18);
  EXPECT_EQ(mirv(1), 2);
  d.tick(1);
  EXPECT_EQ(mirv(1), 1);
  d.tap("game.bg.mirv1Mc");
  EXPECT_EQ(mirv(1), 2);
  d.tap("game.bg.mirv3Mc");
  EXPECT_EQ(mirv(3), 2);
  d.tick(kSettle);
  EXPECT_EQ(mirv(3), 2) << "grandpa has no shrug clip";
  EXPECT_EQ(mirv(1), 1);
  d.tap("game.bg.mirv2Mc");
  d.drag("game.item45mc", "game.bg.mirv2Mc");
  EXPECT_EQ(mirv(2), 3);
  closeWindow();
  d.tick(kSettle);
  EXPECT_EQ(mirv(2), 3) << "the shrug clip went with its frame";
  d.drag("game.item46mc", "game.bg.mirv3Mc");
  EXPECT_EQ(mirv(3), 3);
  closeWindow();
  EXPECT_EQ(tray("item47mc"), 1);
  EXPECT_EQ(tray("item44mc"), 1);
  // A figure with its part handed out stays, and answers no touch.
  d.tap("game.bg.mirv2Mc");
  EXPECT_EQ(mirv(2), 3);
  // Each toy answers its own child only.
  d.drag("game.item41mc", "game.bg.mirv2Mc");
  d.drag("game.item41mc", "game.bg.mirv3Mc");
  EXPECT_EQ(tray("item41mc"), 1);
  EXPECT_EQ(d.get("game.item41mc").y, 980);
  d.drag("game.item41mc", "game.bg.mirv1Mc");
  EXPECT_EQ(mirv(1), 3);
  EXPECT_EQ(tray("item47mc"), 2);
}

// Every ending: the door fails at every time, and the clear. Each row checks
// what shows, the save keys, the tray and the controls, and that retry works.
struct Row {
  const char* name;
  std::function<void(Stage28&)> play;
  int failure;
  bool cleared;
  std::set<int> album;
};

class Stage28Endings : public Stage28, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    return {
        {"Road", [](Stage28& t) { road28(t.d); }, 0, true, {1, 16}},
        {"ToysSwappedBeforeTheSwitch",
         [](Stage28& t) {
           t.takeToys();
           t.swapToys();
           t.raiseRobot();
           t.fit("item44mc");
           t.fit("item47mc");
           t.fit("item47mc");
           t.d.tick(kArmBolted);
           t.tapRobot();
         },
         0, true, {1, 16}},
        {"DoorAtOnce", [](Stage28& t) { t.tapDoor(); }, 1, false, {2}},
        {"DoorToysInTray", [](Stage28& t) { t.takeToys(); t.tapDoor(); }, 1, false, {2}},
        {"DoorAfterTheCatch", [](Stage28& t) { t.catchOff(); t.tapDoor(); }, 1, false, {2}},
        {"DoorBeforeTheButton", [](Stage28& t) {
           t.takeToys();
           t.catchOff();
           t.tapDoor();
         },
         1, false, {2}},
        {"DoorOnceTheRobotIsComplete", [](Stage28& t) { t.completeRobot(); t.tapDoor(); },
         1, false, {2}},
    };
  }
};

TEST_P(Stage28Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(28, row.failure, row.cleared, 8, row.album, kSettle);
  if (row.failure == 1) {
    const rt::Look* l = d.get("game.gover.gmc.gimg").look();
    EXPECT_EQ(l ? l->label : "", "locked for good: look for another way");
  }
  expectEnded();
  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage28Endings, stageplay::everyRow<Stage28Endings>(),
                         stageplay::rowName<Stage28Endings>);

TEST_F(Stage28, RestartFromTheMenuWhileTheRobotRises) {
  enter();
  catchOff();
  pressButton();
  d.tick(20);
  retryFromMenu(1);
  expectFresh();
  d.tick(kSettle);
  EXPECT_EQ(ike(), 1);
  EXPECT_FALSE(board().cflag);
}

TEST_F(Stage28, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(28, {"safety catch", "wants", "bolted"});
}

}  // namespace
