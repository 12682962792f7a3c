// Stage 11 played as a person would: the plank, the old man in the pond, the
// bucket that slides aside, the key and the door; the old man touched before
// the plank, and the plank touched while his failure runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "stage11_road.h"
#include "answer_once.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// Ticks from the touch that starts an ending to its overlay or panel.
constexpr int kEnding = 29;
// Ticks from the plank to the last frame of the old man in the pond, and from
// the touch on the bucket to the last frame of its slide.
constexpr int kPond = 28, kSlide = 9;

class Stage11 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(11); }
  rt::Node* plank() { return part("Stage11TriggerProp"); }
  rt::Node* pond() { return part("Stage11DrowningAnim"); }
  rt::Node* bucket() { return part("Stage11SlideProp"); }
  rt::Node* key() { return part("Stage11Pickup"); }
  rt::Node* pondHit() { return pond() ? pond()->child("hMc") : nullptr; }
  rt::Node* bucketHit() { return bucket() ? bucket()->child("hMc") : nullptr; }
  int mirv() { return d.frame("game.bg.mirvMc"); }
  bool arrowsShown() { return d.visible("game.leftBtn") || d.visible("game.rightBtn"); }

  // The pond scene stands in view 2, the door in view 1.
  void tipIn() {
    toView(2);
    d.tap(plank(), "the wobbly plank");
  }
  void pullOut() {
    tipIn();
    d.tick(kPond);
    d.tap(pondHit(), "the old man in the pond");
  }
  void slide() {
    pullOut();
    d.tap(bucketHit(), "the bucket");
    d.tick(kSlide);
  }
  void takeKey() {
    slide();
    d.tap(key(), "the key");
    d.tap("game.itWin.closeBtn");
  }
  void turnKey() {
    takeKey();
    toView(1);
    d.drag("game.item1mc", "game.bg.dBox.hMc");
  }
  void tapOji() {
    toView(2);
    d.tap("game.bg.ojiMc");
  }
  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void expectFresh() {
    expectFreshFrame();
    EXPECT_FALSE(d.exists("game.item1mc"));
    EXPECT_EQ(door(), 1);
    EXPECT_EQ(oji(), 1);
    EXPECT_TRUE(ojiArmed());
    EXPECT_EQ(mirv(), 1);
    EXPECT_EQ(frameOf(plank()), 1);
    EXPECT_EQ(pond(), nullptr);
    EXPECT_EQ(bucket(), nullptr);
  }
};

TEST_F(Stage11, RoadToTheClear) {
  enter();
  expectFresh();

  // The plank tips him in: he stops listening, the arrows hide, he falls.
  tipIn();
  EXPECT_EQ(oji(), 3);
  EXPECT_FALSE(ojiArmed());
  EXPECT_EQ(frameOf(plank()), 2);
  EXPECT_EQ(count("donSE"), 1);
  EXPECT_FALSE(arrowsShown());
  ASSERT_NE(pond(), nullptr);
  // The plank answers once; the old man in the pond cannot fail.
  d.tap(plank(), "the tipped plank");
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(oji(), 3);
  EXPECT_EQ(count("donSE"), 1);
  EXPECT_FALSE(overlayShown());

  d.tick(21);
  EXPECT_EQ(count("zabaSE"), 0);
  d.tick(1);
  EXPECT_EQ(frameOf(pond()), 23);
  EXPECT_EQ(count("zabaSE"), 1);

  // One tick before its last frame he cannot be pulled out yet.
  d.tick(kPond - 23);
  EXPECT_EQ(frameOf(pond()), 28);
  d.tap(pondHit(), "the old man in the pond");
  EXPECT_EQ(oji(), 3);
  EXPECT_EQ(mirv(), 1);
  EXPECT_FALSE(arrowsShown());
  d.tick(1);
  EXPECT_EQ(frameOf(pond()), 29);
  EXPECT_EQ(mirv(), 3);
  EXPECT_EQ(count("basyaSE"), 1);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  d.tick(5);
  EXPECT_EQ(frameOf(pond()), 29) << "it stops on its last frame";

  d.tap(pondHit(), "the old man in the pond");
  EXPECT_EQ(oji(), 4);
  EXPECT_EQ(pond(), nullptr);
  ASSERT_NE(bucket(), nullptr);
  EXPECT_EQ(frameOf(bucket()), 1);
  EXPECT_EQ(key(), nullptr);
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(oji(), 4);

  // The bucket slides once, with the arrows hidden until its last frame.
  d.tap(bucketHit(), "the bucket");
  EXPECT_EQ(frameOf(bucket()), 2);
  EXPECT_EQ(count("subeSE"), 1);
  EXPECT_FALSE(arrowsShown());
  d.tap(bucketHit(), "the sliding bucket");
  EXPECT_EQ(count("subeSE"), 1);
  d.tick(kSlide - 1);
  EXPECT_EQ(frameOf(bucket()), 10);
  EXPECT_EQ(key(), nullptr);
  EXPECT_FALSE(arrowsShown());
  d.tick(1);
  EXPECT_EQ(frameOf(bucket()), 11);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  d.tap(bucketHit(), "the moved bucket");
  EXPECT_EQ(count("subeSE"), 1);
  EXPECT_TRUE(arrowsShown());

  // The key: into the tray; the item window hides the arrows until closed.
  d.tap(key(), "the key");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item1mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 1);
  EXPECT_EQ(frameOf(key()), 2);
  EXPECT_FALSE(arrowsShown());
  d.tap("game.itWin.closeBtn");
  EXPECT_TRUE(arrowsShown());

  toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  EXPECT_EQ(door(), 2);
  EXPECT_EQ(board().dflag, 2);
  EXPECT_EQ(count("keySE"), 1);
  EXPECT_TRUE(d.trayNames().empty());

  d.tap("game.bg.dBox");
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  awaitClear();
  expectClearedOnPictureOne(11);
  expectEnded();
  expectArrowsDead();
}

TEST_F(Stage11, RoadHeaderReachesTheClear) {
  enter();
  road11(d);
  expectClearShown(11, 1);
}

TEST_F(Stage11, KeyOffTheKeyHoleComesBack) {
  enter();
  takeKey();
  toView(1);
  d.dragTo("game.item1mc", 480, 700);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item1mc"});
  EXPECT_EQ(d.get("game.item1mc").x, 80);
  EXPECT_EQ(d.get("game.item1mc").y, 980);
  EXPECT_EQ(door(), 1);
  EXPECT_EQ(count("keySE"), 0);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  EXPECT_EQ(door(), 2);
}

// Every failure of the stage's table, from the states a player can reach
// (while the old man falls and the bucket slides the arrows are hidden, so the
// door in view 1 cannot be reached then).
struct FailureCase {
  const char* name;
  std::function<void(Stage11&)> before;
  bool byOji;   // the old man is touched, else the door
  int ojiAfter;
};

class Stage11Failures : public Stage11, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    auto none = [](Stage11&) {};
    return {
        {"OldManAtOnce", none, true, 2},
        {"DoorAtOnce", none, false, 1},
        {"DoorOldManCallingForHelp", [](Stage11& t) { t.tipIn(); t.d.tick(kPond); }, false, 3},
        {"DoorOldManPulledOut", [](Stage11& t) { t.pullOut(); }, false, 4},
        {"DoorKeyShown", [](Stage11& t) { t.slide(); }, false, 4},
        {"DoorKeyInTray", [](Stage11& t) { t.takeKey(); }, false, 4},
    };
  }
};

TEST_P(Stage11Failures, EndInFailurePictureOne) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  enter();
  c.before(*this);
  if (c.byOji) {
    tapOji();
  } else {
    tapDoor();
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  }
  expectEnded();
  ASSERT_NO_FATAL_FAILURE(expectFailureAfter(kEnding));
  expectFailedOnPictureOne(11);
  EXPECT_NE(door(), 4);
  EXPECT_EQ(oji(), c.ojiAfter);
  expectEnded();
  expectArrowsDead();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage11Failures, ::testing::Range(0, 6),
                         stageplay::caseName<Stage11Failures>);

// The old man touched, then the plank before his failure has shown: the plank
// still answers (its handler is its own), but the old man stays on the frame
// of his failure and the overlay follows.
class Stage11PlankAfterTheOldMan : public Stage11, public ::testing::WithParamInterface<int> {};

TEST_P(Stage11PlankAfterTheOldMan, StillEndsOnTheOldMansFailure) {
  enter();
  tapOji();
  ASSERT_EQ(oji(), 2);
  d.tick(GetParam());
  d.tap(plank(), "the wobbly plank");
  EXPECT_EQ(frameOf(plank()), 2);
  EXPECT_EQ(oji(), 2);
  EXPECT_EQ(pond(), nullptr);
  EXPECT_EQ(count("donSE"), 0);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_FALSE(d.flag("stc12"));
  EXPECT_EQ(oji(), 2);
  expectEnded();
  expectArrowsDead();
  // The overlay's buttons work.
  retryFromOverlay();
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Ticks, Stage11PlankAfterTheOldMan, ::testing::Values(0, 14, kEnding - 1),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

TEST_F(Stage11, RestartFromTheMenuWhileTheBucketSlides) {
  enter();
  pullOut();
  d.tap(bucketHit(), "the bucket");
  d.tick(2);
  retryFromMenu();
  expectFresh();
  d.tick(20);
  EXPECT_EQ(oji(), 1);
}

TEST_F(Stage11, RetryFromTheOverlayWithTheKeyInTheTray) {
  enter();
  takeKey();
  tapDoor();
  awaitFailure();
  retryFromOverlay();
  expectFresh();
}

using Stage11Hints = Stage11;

TEST_F(Stage11Hints, ShowTheirThreeStepsInOrder) {
  enter();
  expectHintSteps(11, {"plank", "bucket", "lock drawn on the door"});
}

// This panel closes on the end of a touch: a finger that goes down on the
// panel and is lifted over the close button closes it, though that is no click
// of the button.
TEST_F(Stage11Hints, CloseOnTheEndOfATouch) {
  enter();
  buyHint();
  auto [x, y] = d.touchPoint("hint.closeBtn");
  d.engine().touchDown(0, 40, 40);
  d.engine().touchMove(0, x, y);
  d.engine().touchUp(0, x, y);
  EXPECT_EQ(d.frame("hint"), 1);
}

// The wobbly plank once the old man fell and again once he is out, and the
// bucket once it slid and its key is taken, touched again: neither answers
// (he does not fall again, the bucket does not slide again), and the key
// still opens the door.
TEST_F(Stage11, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  auto find = [&](const char* cls) { return d.findClass(&board(), cls); };
  d.toView(2);
  d.tap(find("Stage11TriggerProp"), "the wobbly plank");
  answeronce::expectNoSecondAnswer(d, find("Stage11TriggerProp"), "the plank after the fall");
  d.tap(find("Stage11DrowningAnim")->child("hMc"), "the old man in the pond");
  d.tap(find("Stage11SlideProp")->child("hMc"), "the bucket");
  d.tickUntil([&] { return find("Stage11Pickup") != nullptr; }, 100);
  d.tap(find("Stage11Pickup"), "the key");
  d.tap("game.itWin.closeBtn");
  answeronce::expectNoSecondAnswer(d, find("Stage11SlideProp")->child("hMc"),
                                   "the bucket after its slide");
  d.toView(2);
  answeronce::expectNoSecondAnswer(d, find("Stage11TriggerProp"),
                                   "the plank once the old man is out of the pond");
  d.toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc12"));
}

}  // namespace
