// Stage 18 played as a person would: the milk from the cabinet, the red figure
// pleased by it and still a trap, the door before and after, a late bottle
// dropped on the figure while its failure runs, and the endings that cross
// each other.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "stage18_road.h"
#include "stage_play.h"

namespace {

// The red figure's failure shows the overlay 29 ticks after the touch.
constexpr int kRedFailure = 29;
// A drag takes this many ticks from the touch on the item to the drop.
constexpr int kDrag = 5;
constexpr int kSettle = 200;
// What the endings' pictures say.
constexpr const char* kStuck = "the red figure keeps it shut: it wants a drink";
constexpr const char* kRoared = "the red figure hates a touch: it roared at you";
constexpr const char* kOpens = "the door opens";

class Stage18 : public stageplay::StagePlay {
 public:
  void SetUp() override {
    d.toHome();
    d.enterStage(18);
  }
  rt::Node* bottle() { return d.findClass(&board(), "Stage18Pickup"); }
  int bottleFrame() { return dynamic_cast<rt::Clip&>(*bottle()).frame(); }
  int red() { return d.frame("game.bg.redMc"); }
  // What the picture on top says: the clear panel's when cleared.
  std::string says(bool cleared) {
    const rt::Look* l = d.get(cleared ? "game.sc.gmc.gimg" : "game.gover.gmc.gimg").look();
    return l ? l->label : std::string();
  }

  void takeMilk() {
    toView(1);
    d.tap(bottle(), "the bottle of milk");
    d.tap("game.itWin.closeBtn");
  }
  void giveMilk() { d.drag("game.item9mc", "game.bg.redMc"); }
  void tapDoor() { d.tap("game.bg.dBox"); }
  void tapRed() { d.tap("game.bg.redMc"); }

  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(d.exists("game.item9mc"));
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(red(), 1);
    EXPECT_EQ(bottleFrame(), 1);
    EXPECT_EQ(d.frame("game.bg.onsenMc"), 1);
    EXPECT_FALSE(board().aflag);
  }
};

TEST_F(Stage18, RoadToTheClear) {
  expectFresh();
  // The sign beside the red figure, in the same room, says that a touch
  // angers it and that a drink is given by dragging it there.
  rt::Node* sign = part("Stage18SignMc");
  ASSERT_NE(sign, nullptr);
  EXPECT_NE(sign->look()->label.find("never touch it"), std::string::npos);
  EXPECT_NE(sign->look()->label.find("Drag a drink onto it"), std::string::npos);
  EXPECT_NO_THROW(d.touchPoint(*sign, "the sign"));
  EXPECT_NO_THROW(d.touchPoint("game.bg.redMc"));
  toView(1);
  d.tap(bottle(), "the bottle of milk");
  EXPECT_EQ(bottleFrame(), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item9mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 6);
  d.tap("game.itWin.closeBtn");
  d.tap(part("Stage18ShelfMc"), "the bare cabinet");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item9mc"}) << "one bottle only";

  giveMilk();
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.exists("game.item9mc"));
  EXPECT_EQ(red(), 3);
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(count("donSE"), 1);

  tapDoor();
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(red(), 3);
  expectEnded();
  awaitClear();
  expectClearedOnPictureOne(18);
  expectAlbum({1});
  nextFromTheClearPanel();
}

// Every ending of the stage from the states a player reaches, the endings
// that cross each other and the late bottle included. After all animations
// have run, each row checks what shows on top, the save keys, the tray and
// the controls, and that the one on top still answers.
struct Row {
  const char* name;
  std::function<void(Stage18&)> play;
  int failure;   // failure picture shown at the end (0: none)
  bool cleared;  // the clear panel shows (clear picture 1)
  std::set<int> album;
  int red;       // the red figure's frame at the end
  const char* says;  // the caption of the picture on top
  std::function<void(Stage18&)> also = {};
};

class Stage18Endings : public Stage18, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    auto door = [](Stage18& t) { t.tapDoor(); };
    auto red = [](Stage18& t) { t.tapRed(); };
    // The red figure touched, then the bottle (its pickup still armed) taken
    // and dropped on the figure `late` ticks after the touch.
    auto lateMilk = [](int late) {
      return [late](Stage18& t) {
        t.tapRed();
        t.d.tick(late - kDrag);
        t.d.tap(t.bottle(), "the bottle of milk");
        t.d.tap("game.itWin.closeBtn");
        t.giveMilk();
      };
    };
    return {
        // The door too early: the red figure turns to it.
        {"DoorAtOnce", door, 1, false, {2}, 4, kStuck},
        {"DoorMilkInTray", [](Stage18& t) { t.takeMilk(); t.tapDoor(); }, 1, false, {2}, 4, kStuck,
         [](Stage18& t) { EXPECT_FALSE(t.d.exists("game.item9mc")); }},
        // The red figure, whatever it shows.
        {"RedAtOnce", red, 4, false, {2, 7}, 2, kRoared},
        {"RedMilkInTray", [](Stage18& t) { t.takeMilk(); t.tapRed(); }, 4, false, {2, 7}, 2,
         kRoared},
        {"RedPleased", [](Stage18& t) { t.takeMilk(); t.giveMilk(); t.tapRed(); },
         4, false, {2, 7}, 2, kRoared},
        {"RedTouchedTwice", [](Stage18& t) { t.tapRed(); t.d.tick(5); t.tapRed(); },
         4, false, {2, 7}, 2, kRoared},
        // Two endings of one attempt: the figure stays armed after Reset.
        {"DoorThenRedTurned",
         [](Stage18& t) {
           t.tapDoor();
           ASSERT_EQ(t.red(), 4);
           t.d.tick(10);
           t.tapRed();
         },
         4, false, {2, 7}, 2, kRoared},
        {"RedThenDoor", [](Stage18& t) { t.tapRed(); t.tapDoor(); }, 4, false, {2, 7}, 2, kRoared,
         [](Stage18& t) {
           EXPECT_EQ(t.door(), 3);
           EXPECT_EQ(t.d.frame("game.bg.dBox.endMc"), 1);
         }},
        {"ClearThenRed",
         [](Stage18& t) {
           t.takeMilk();
           t.giveMilk();
           t.tapDoor();
           t.d.tick(10);
           t.tapRed();
         },
         4, true, {1, 2, 7}, 2, kOpens},
        // A late bottle while the figure's failure runs: the figure stays on
        // its failure until the overlay shows; the bottle is used up.
        {"RedThenLateMilkAtOnce", lateMilk(kDrag), 4, false, {2, 7}, 2, kRoared,
         [](Stage18& t) { EXPECT_FALSE(t.board().aflag); }},
        {"RedThenLateMilkOneTickBeforeTheOverlay", lateMilk(kRedFailure - 1), 4, false,
         {2, 7}, 2, kRoared},
        // Dropped as the overlay shows (the drag begun before), the bottle
        // pleases the figure under it.
        {"RedThenLateMilkAsTheOverlayShows", lateMilk(kRedFailure), 4, false, {2, 7}, 3, kRoared,
         [](Stage18& t) { EXPECT_TRUE(t.board().aflag); }},
        // The door's failure and a late bottle: the figure is pleased, the
        // door no longer listens.
        {"DoorThenLateMilk",
         [](Stage18& t) {
           t.tapDoor();
           t.d.tap(t.bottle(), "the bottle of milk");
           t.d.tap("game.itWin.closeBtn");
           t.giveMilk();
           t.tapDoor();
         },
         1, false, {2}, 3, kStuck,
         [](Stage18& t) { EXPECT_EQ(t.door(), 3); }},
        // The clears.
        {"Road", [](Stage18& t) { road18(t.d); }, 0, true, {1}, 3, kOpens},
    };
  }
};

TEST_P(Stage18Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(18, row.failure, row.cleared, 1, row.album, kSettle);
  if (!row.cleared) {
    EXPECT_NE(door(), 4);
  }
  EXPECT_EQ(red(), row.red);
  EXPECT_EQ(says(row.cleared), row.says);
  expectEnded();
  if (row.also) row.also(*this);

  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage18Endings, stageplay::everyRow<Stage18Endings>(),
                         stageplay::rowName<Stage18Endings>);

// The late bottle while the failure runs: the figure is not taken off its
// failure, so the overlay still comes on time and its buttons work.
TEST_F(Stage18, LateMilkLeavesTheFailureStanding) {
  tapRed();
  d.tick(10);
  d.tap(bottle(), "the bottle of milk");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item9mc"});
  d.tap("game.itWin.closeBtn");
  giveMilk();
  EXPECT_EQ(red(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(count("donSE"), 0);
  expectFailureAfter(kRedFailure - 10 - kDrag);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 4);
  retryFromOverlay();
  expectFresh();
}

TEST_F(Stage18, ClearPanelStandsOverTheRedFiguresFailure) {
  takeMilk();
  giveMilk();
  tapDoor();
  d.tick(10);
  tapRed();
  awaitClear();
  awaitFailure();
  EXPECT_TRUE(d.flag("stc19"));
  nextFromThePanelOverTheOverlay();
}

TEST_F(Stage18, MilkLetGoAwayFromTheRedFigureComesBack) {
  takeMilk();
  d.dragTo("game.item9mc", 560, 700);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item9mc"});
  EXPECT_EQ(d.get("game.item9mc").x, 80);
  EXPECT_EQ(red(), 1);
  EXPECT_FALSE(board().aflag);
}

TEST_F(Stage18, RestartFromTheMenuWithTheFigurePleased) {
  takeMilk();
  giveMilk();
  retryFromMenu();
  expectFresh();
  road18(d);
  EXPECT_TRUE(d.flag("stc19"));
}

TEST_F(Stage18, EveryPartStandsClearOfTheControls) {
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage18, HintsShowTheirStepsInOrder) {
  expectHintSteps(18, {"cabinet", "red figure", "door"});
}

}  // namespace
