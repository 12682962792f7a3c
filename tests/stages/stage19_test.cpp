// Stage 19 played as a person would: two presents that look alike, the sock
// from the first opened and the teddy bear from the other, the bear given to
// the baby, the door that always fails, and the clear that follows a failure
// of the same attempt.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "stage19_road.h"
#include "stage_play.h"

namespace {

using Tray = std::vector<std::string>;

constexpr int kClearAnim = 29;  // ticks from the bear to the clear panel
constexpr int kSettle = 200;
// What the endings' pictures say: the door is no way out.
constexpr const char* kLocked = "locked for good: make the baby smile instead";
constexpr const char* kSmiles = "the baby smiles!";

class Stage19 : public stageplay::StagePlay {
 public:
  void SetUp() override {
    d.toHome();
    d.enterStage(19);
  }
  std::vector<rt::Node*> presents() {
    std::vector<rt::Node*> p;
    for (rt::Node* n : board().children())
      if (n->className() == "Stage19Pickup") p.push_back(n);
    return p;
  }
  rt::Node* present(int i) { return presents().at(static_cast<std::size_t>(i)); }
  int presentFrame(int i) { return dynamic_cast<rt::Clip&>(*present(i)).frame(); }
  int baby() { return d.frame("game.bg.mirvMc"); }
  // What the picture on top says: the clear panel's when cleared.
  std::string says(bool cleared) {
    const rt::Look* l = d.get(cleared ? "game.sc.gmc.gimg" : "game.gover.gmc.gimg").look();
    return l ? l->label : std::string();
  }

  void open(int i) {
    toView(1);
    d.tap(present(i), i == 0 ? "the left present" : "the right present");
    d.tap("game.itWin.closeBtn");
  }
  void takeBear() {
    open(0);
    open(1);
  }
  void giveBear() { d.drag("game.item23mc", "game.bg.mirvMc"); }
  void tapDoor() { d.tap("game.bg.dBox"); }

  void expectFresh() {
    expectFreshFrame(1);
    EXPECT_FALSE(d.exists("game.item22mc"));
    EXPECT_FALSE(d.exists("game.item23mc"));
    EXPECT_EQ(door(), 1);
    EXPECT_EQ(baby(), 1);
    ASSERT_EQ(presents().size(), 2u);
    EXPECT_EQ(presentFrame(0), 1);
    EXPECT_EQ(presentFrame(1), 1);
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag);
  }
};

TEST_F(Stage19, RoadToTheClear) {
  expectFresh();
  toView(1);
  d.tap(present(0), "the left present");
  EXPECT_EQ(presentFrame(0), 2);
  EXPECT_EQ(d.trayNames(), Tray{"item22mc"});
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 22);
  d.tap("game.itWin.closeBtn");
  d.tap(present(0), "the opened present");
  EXPECT_EQ(d.trayNames(), Tray{"item22mc"}) << "an opened present gives nothing more";
  // What the unopened present says still holds once the sock is out.
  EXPECT_NE(present(1)->look()->label.find("holds a teddy"), std::string::npos);

  // The sock fits nobody, the baby included.
  d.drag("game.item22mc", "game.bg.mirvMc");
  EXPECT_EQ(d.trayNames(), Tray{"item22mc"});
  EXPECT_EQ(d.get("game.item22mc").x, 80);
  EXPECT_EQ(baby(), 1);

  d.tap(present(1), "the right present");
  EXPECT_EQ(presentFrame(1), 2);
  EXPECT_EQ(d.trayNames(), Tray{"item23mc"}) << "the sock went back";
  EXPECT_FALSE(d.exists("game.item22mc"));
  EXPECT_EQ(d.get("game.item23mc").x, 80);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 23);
  d.tap("game.itWin.closeBtn");

  giveBear();
  EXPECT_EQ(baby(), 2);
  EXPECT_FALSE(d.exists("game.item23mc"));
  expectEnded();
  expectClearAfter(kClearAnim);
  expectClearedOnPictureOne(19);
  expectAlbum({1});
  nextFromTheClearPanel();
}

// Which present is opened first does not matter: the first holds the sock.
class Stage19Order : public Stage19, public ::testing::WithParamInterface<int> {};

TEST_P(Stage19Order, FirstPresentHoldsTheSock) {
  const int first = GetParam(), second = 1 - first;
  open(first);
  EXPECT_EQ(d.trayNames(), Tray{"item22mc"});
  EXPECT_EQ(presentFrame(second), 1);
  open(second);
  EXPECT_EQ(d.trayNames(), Tray{"item23mc"});
  giveBear();
  awaitClear();
  EXPECT_TRUE(d.flag("stc20"));
}

INSTANTIATE_TEST_SUITE_P(LeftOrRight, Stage19Order, ::testing::Values(0, 1));

// Every ending of the stage from the states a player reaches, the clear that
// follows a failure of the same attempt included. After all animations have
// run, each row checks what shows on top, the save keys, the tray and the
// controls, and that the one on top still answers.
struct Row {
  const char* name;
  std::function<void(Stage19&)> play;
  bool failed;   // the failure overlay shows (failure picture 1)
  bool cleared;  // the clear panel shows (clear picture 1)
  std::set<int> album;
  const char* says;  // the caption of the picture on top
  std::function<void(Stage19&)> also = {};
};

class Stage19Endings : public Stage19, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    return {
        {"DoorAtOnce", [](Stage19& t) { t.tapDoor(); }, true, false, {2}, kLocked},
        {"DoorSockInTray", [](Stage19& t) { t.open(0); t.tapDoor(); }, true, false, {2}, kLocked,
         [](Stage19& t) { EXPECT_FALSE(t.d.exists("game.item22mc")); }},
        {"DoorBearInTray", [](Stage19& t) { t.takeBear(); t.tapDoor(); }, true, false, {2}, kLocked,
         [](Stage19& t) {
           EXPECT_FALSE(t.d.exists("game.item23mc"));
           EXPECT_EQ(t.baby(), 1);
         }},
        {"DoorTouchedTwice", [](Stage19& t) { t.tapDoor(); t.d.tick(5); t.tapDoor(); },
         true, false, {2}, kLocked},
        {"Road", [](Stage19& t) { road19(t.d); }, false, true, {1}, kSmiles},
        // The clear ends the attempt: the door no longer listens.
        {"ClearThenDoor", [](Stage19& t) { t.takeBear(); t.giveBear(); t.tapDoor(); },
         false, true, {1}, kSmiles,
         [](Stage19& t) { EXPECT_EQ(t.d.frame("game.bg.dBox.endMc"), 1); }},
        // The presents keep their handlers after the door's failure, and the
        // baby still takes the bear: the clear comes after the failure.
        {"DoorThenBear",
         [](Stage19& t) {
           t.tapDoor();
           t.takeBear();
           t.giveBear();
         },
         true, true, {1, 2}, kSmiles},
        {"DoorWithTheSockThenBear",
         [](Stage19& t) {
           t.open(1);
           t.tapDoor();
           t.open(0);
           EXPECT_EQ(t.d.trayNames(), Tray{"item23mc"});
           t.giveBear();
         },
         true, true, {1, 2}, kSmiles},
    };
  }
};

TEST_P(Stage19Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(19, row.failed ? 1 : 0, row.cleared, 1, row.album, kSettle);
  if (row.cleared) {
    EXPECT_EQ(baby(), 2);
  }
  EXPECT_EQ(door(), 1);
  EXPECT_EQ(says(row.cleared), row.says);
  expectEnded();
  if (row.also) row.also(*this);

  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage19Endings, stageplay::everyRow<Stage19Endings>(),
                         stageplay::rowName<Stage19Endings>);

// A failure and a later clear of one attempt: the panel stands on top, its
// buttons work and the overlay's under it do not.
TEST_F(Stage19, ClearPanelStandsOverTheDoorsFailure) {
  tapDoor();
  d.tick(10);
  takeBear();
  giveBear();
  awaitFailure();
  awaitClear();
  EXPECT_TRUE(d.flag("stc20"));
  nextFromThePanelOverTheOverlay();
}

TEST_F(Stage19, BearLetGoAwayFromTheBabyComesBack) {
  takeBear();
  d.dragTo("game.item23mc", 320, 520);
  EXPECT_EQ(d.trayNames(), Tray{"item23mc"});
  EXPECT_EQ(d.get("game.item23mc").x, 80);
  EXPECT_EQ(baby(), 1);
}

TEST_F(Stage19, RestartFromTheMenuWithTheSockInTheTray) {
  open(0);
  retryFromMenu();
  expectFresh();
  road19(d);
  EXPECT_TRUE(d.flag("stc20"));
}

TEST_F(Stage19, EveryPartStandsClearOfTheControls) {
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage19, HintsShowTheirStepsInOrder) {
  expectHintSteps(19, {"present", "teddy bear", "baby"});
}

}  // namespace
