// Stage 4 played as a person would: the guitar from the lone bush,
// given to the hero and played, then the door; the bush by the door and the
// old man as traps, and the traps touched while an ending runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "testing/game_driver.h"
#include "stage03_play.h"
#include "stage04_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

// A 30-frame ending shows its panel or overlay on the 29th tick.
constexpr int kEnding = 29;

class Stage4 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(4); }
  rt::Clip& clip(rt::Node* n) { return dynamic_cast<rt::Clip&>(*n); }
  int mirv() { return d.frame("game.bg.mirvMc"); }
  int loneBush() { return clip(stage04::loneBush(d)).frame(); }
  int doorBush() { return clip(stage04::doorBush(d)).frame(); }

  void tapDoor() {
    toView(3);
    d.tap("game.bg.dBox");
  }
  void tapDoorBush() {
    toView(3);
    d.tap(stage04::doorBush(d), "the bush by the door");
  }
  void tapOji() {
    toView(2);
    d.tap("game.bg.ojiMc");
  }
  // A touch on the hero's label, below the body that takes the guitar.
  void tapHeroOffHisHands() {
    rt::Rect hero = d.get("game.bg.mirvMc").screenBounds();
    const double x = hero.l + 20, y = hero.b - 10;
    d.engine().touchDown(0, x, y);
    d.engine().touchUp(0, x, y);
  }
  void guitarGiven() {
    stage04::takeGuitar(d);
    stage04::giveGuitar(d);
  }
  void heroPlayed() {
    guitarGiven();
    stage04::play(d);
  }

  // A fresh attempt: view 1, nothing held or open, the door on frame 3.
  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_EQ(door(), 3);
    EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().itemflag);
    EXPECT_EQ(oji(), 1);
    EXPECT_EQ(mirv(), 1);
    EXPECT_EQ(loneBush(), 1);
    EXPECT_EQ(doorBush(), 1);
  }
};

TEST_F(Stage4, PartsStandInOneViewClearOfTheControls) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage4, RoadToTheClear) {
  enter();
  expectFresh();

  // The hero does nothing before he has the guitar.
  toView(2);
  d.tap("game.bg.mirvMc.hMc");
  tapHeroOffHisHands();
  EXPECT_EQ(mirv(), 1);
  EXPECT_FALSE(board().aflag);

  // The lone bush rustles and shows the guitar.
  toView(1);
  d.tap(stage04::loneBush(d), "the lone bush");
  EXPECT_EQ(loneBush(), 2);
  EXPECT_EQ(count("gasaSE"), 1);
  EXPECT_TRUE(d.trayNames().empty());
  d.tap(d.findClass(&board(), "Stage4PickupItem4"), "the guitar");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item4mc"});
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 4);
  EXPECT_TRUE(board().itemflag);
  d.tap("game.itWin.closeBtn");

  // Below the hero it comes back; on the hero himself he takes it.
  toView(2);
  rt::Rect hero = d.get("game.bg.mirvMc").screenBounds();
  d.dragTo("game.item4mc", (hero.l + hero.r) / 2, hero.b + 70);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item4mc"});
  EXPECT_EQ(d.get("game.item4mc").x, 80);
  EXPECT_EQ(mirv(), 1);
  stage04::giveGuitar(d);
  EXPECT_EQ(mirv(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(board().aflag);

  // The hero touched: he plays, once.
  tapHeroOffHisHands();
  EXPECT_EQ(mirv(), 2) << "only the hero above his label answers";
  d.tap("game.bg.mirvMc.hMc");
  EXPECT_TRUE(board().aflag);
  EXPECT_EQ(mirv(), 3);
  EXPECT_EQ(oji(), 4);
  EXPECT_EQ(count("gitarSE"), 1);
  d.tap("game.bg.mirvMc.hMc");
  EXPECT_EQ(count("gitarSE"), 1);
  EXPECT_EQ(board().dflag, 3);

  toView(3);
  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  expectClearAfter(kEnding);
  expectClearedOnPictureOne(4);
}

// Every ending of the stage, and the traps touched while an ending runs.
struct EndRow {
  const char* name;
  std::function<void(Stage4&)> play;  // up to and including the touches that end it
  int failure;                        // the failure picture shown; 0: no overlay
  bool clear;                         // the clear panel shows (picture 1)
  int gasa, ha;                       // rustles and the wasps' buzz heard
  const char* caption = nullptr;      // what the failure picture says (checked when given)
};

constexpr const char* kWatched = "shut: the old man watches it till he hears music";
constexpr const char* kWasps = "wasps nested in the buzzing bush: they stung you";

class Stage4Endings : public Stage4, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<EndRow> rows() {
    return {
        {"Clear", [](Stage4& t) { road04(t.d); }, 0, true, 1, 0},
        {"DoorAtOnce", [](Stage4& t) { t.tapDoor(); }, 1, false, 0, 0, kWatched},
        {"DoorWithTheGuitarInTheTray",
         [](Stage4& t) {
           stage04::takeGuitar(t.d);
           t.tapDoor();
         },
         1, false, 1, 0, kWatched},
        {"DoorBeforeTheHeroPlayed",
         [](Stage4& t) {
           t.guitarGiven();
           t.tapDoor();
         },
         1, false, 1, 0, "shut: the hero has his guitar but has not played"},
        {"DoorBushAtOnce", [](Stage4& t) { t.tapDoorBush(); }, 1, false, 1, 1, kWasps},
        {"DoorBushWithTheGuitarInTheTray",
         [](Stage4& t) {
           stage04::takeGuitar(t.d);
           t.tapDoorBush();
         },
         1, false, 2, 1},
        // The bush's Reset took the door's handler: the door no longer answers.
        {"DoorAfterTheDoorBush",
         [](Stage4& t) {
           t.heroPlayed();
           t.tapDoorBush();
           t.d.tap("game.bg.dBox");
           EXPECT_EQ(t.door(), 3);
         },
         1, false, 2, 1},
        {"OldManAtOnce", [](Stage4& t) { t.tapOji(); }, 1, false, 0, 0},
        {"OldManWithTheGuitarGiven",
         [](Stage4& t) {
           t.guitarGiven();
           t.tapOji();
         },
         1, false, 1, 0},
        // The guitar turns him (frame 4) but leaves him armed.
        {"OldManInHisPose",
         [](Stage4& t) {
           t.heroPlayed();
           ASSERT_EQ(t.oji(), 4);
           t.tapOji();
         },
         1, false, 1, 0},
        // His failure runs when the hero plays: the hero's frame 3 would turn
        // him to frame 4, which must not take the failure away.
        {"HeroPlaysJustAfterTheOldMan",
         [](Stage4& t) {
           t.guitarGiven();
           t.tapOji();
           t.d.tick(1);
           stage04::play(t.d);
           EXPECT_EQ(t.mirv(), 3);
           EXPECT_EQ(t.oji(), 2);
         },
         1, false, 1, 0},
        {"HeroPlaysOneTickBeforeTheOldMansOverlay",
         [](Stage4& t) {
           t.guitarGiven();
           t.tapOji();
           t.d.tick(kEnding - 1);
           stage04::play(t.d);
           EXPECT_EQ(t.oji(), 2);
         },
         1, false, 1, 0},
        // The bush by the door stays armed through the door's clear: the clear
        // counts and its panel stands over the wasps' overlay.
        {"DoorBushWhileTheDoorOpens",
         [](Stage4& t) {
           t.heroPlayed();
           t.tapDoor();
           t.d.tick(10);
           t.tapDoorBush();
         },
         1, true, 2, 1},
        {"DoorBushOneTickBeforeTheClearPanel",
         [](Stage4& t) {
           t.heroPlayed();
           t.tapDoor();
           t.d.tick(kEnding - 1);
           t.tapDoorBush();
         },
         1, true, 2, 1},
    };
  }
};

TEST_P(Stage4Endings, EndOnTheirPictures) {
  const EndRow r = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  r.play(*this);
  awaitEnding(r.failure != 0, r.clear);

  expectEndingPictures(4, r.failure, r.clear, 1);
  EXPECT_EQ(d.integer("fcat1"), r.clear ? 1 : 0);
  EXPECT_EQ(d.integer("fcat2"), r.failure ? 1 : 0);
  EXPECT_EQ(d.integer("fcat3"), 0);
  EXPECT_EQ(count("gasaSE"), r.gasa);
  EXPECT_EQ(count("haSE"), r.ha);
  if (r.caption) {
    EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, r.caption);
  }

  expectEnded();
  expectArrowsDead();

  stageplay::leaveByTheTop(d);
}

INSTANTIATE_TEST_SUITE_P(Table, Stage4Endings, stageplay::everyRow<Stage4Endings>(),
                         stageplay::rowName<Stage4Endings>);

TEST_F(Stage4, RestartFromTheMenuAfterTheGuitarWasGiven) {
  enter();
  guitarGiven();
  retryFromMenu();
  expectFresh();
  // The new attempt's hero waits for a new guitar.
  toView(2);
  d.tap("game.bg.mirvMc.hMc");
  EXPECT_EQ(mirv(), 1);
}

TEST_F(Stage4, RetryFromTheOverlayPlaysToTheClear) {
  enter();
  tapOji();
  awaitFailure();
  retryFromOverlay();
  expectFresh();
  road04(d);
  EXPECT_TRUE(d.flag("stc5"));
}

TEST_F(Stage4, HintsShowTheirThreeSteps) {
  enter();
  expectHintSteps(4, {"lone bush", "onto the hero", "door"});
}

// The parted bush and the hero's hands once he plays, touched again:
// neither answers, and the door still clears.
TEST_F(Stage4, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  stage04::takeGuitar(d);
  answeronce::expectNoSecondAnswer(d, stage04::loneBush(d), "the parted bush");
  stage04::giveGuitar(d);
  stage04::play(d);
  answeronce::expectNoSecondAnswer(d, "game.bg.mirvMc.hMc");
  d.toView(3);
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc5"));
}

}  // namespace
