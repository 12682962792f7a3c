// The opening movie at "op" and the tutorial over stage 1: their lengths,
// that nothing answers while they play, close writing `opflag`, replay, and
// the first-run road coming back until the tutorial has been closed.
#include <gtest/gtest.h>

#include <string>

#include "frame/room.h"
#include "screens/movies.h"
#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;
constexpr const char* kTutorial = "game.tyu.tutoMc";

class Movies : public ::testing::Test {
 public:
  drive::GameDriver d;

  platform::Store& store() { return d.sim().stores().open("tapdoor"); }
  // Home's start, one tick after arrival (its controls go live on frame 2).
  void startFromHome() {
    if (d.rootLabel() != "home") d.toHome();
    d.tick();
    d.tap("homeScreen.stBtn");
  }
  int tutorialFrame() { return d.frame(kTutorial); }
  // From the root's arrival at "st1" to the tutorial's first frame.
  void awaitTutorial() {
    d.tickUntil([&] { return d.exists("game.tyu") && d.frame("game.tyu") == 2; }, 100);
    ASSERT_EQ(tutorialFrame(), 1);
  }
  void awaitTutorialButtons() {
    d.tickUntil([&] { return tutorialFrame() == screens::TutorialMovieAnim::kFrames; }, 300);
  }
};

TEST_F(Movies, OpeningRunsItsFramesIntoStageOne) {
  d.toHome();
  startFromHome();
  ASSERT_EQ(d.rootLabel(), "op");
  auto* movie = dynamic_cast<screens::OpeningMovieAnim*>(d.find("opMovie"));
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->frame(), 1);
  ASSERT_NE(movie->look(), nullptr);
  EXPECT_EQ(movie->look()->label, "opening") << "a title, no frame counter";

  // It cannot be skipped: a tap anywhere on it changes nothing.
  d.tick(100);
  d.tap("opMovie");
  EXPECT_EQ(movie->frame(), 101);
  EXPECT_EQ(movie->look()->label, "opening");

  d.tick(619);
  EXPECT_EQ(d.rootLabel(), "op");
  EXPECT_EQ(movie->frame(), 720);
  d.tick();
  EXPECT_EQ(d.rootLabel(), "st1");
  awaitTutorial();
}

TEST_F(Movies, OpeningLeadsToStageOneWhateverTheStore) {
  store().put("opflag", true);
  store().put("stc2", true);
  d.toHome();
  d.root().jumpStop("op");
  d.tick(screens::OpeningMovieAnim::kFrames - 1);
  EXPECT_EQ(d.rootLabel(), "st1");
  d.awaitPlay();
  EXPECT_EQ(d.frame("game.tyu"), 1) << "no tutorial once it has been closed";
  EXPECT_FALSE(d.exists(kTutorial));
}

TEST_F(Movies, TutorialCoversTheStageWhileItPlays) {
  d.toHome();
  d.root().jumpStop("st1");
  awaitTutorial();
  EXPECT_FALSE(d.exists("game.tyu.tutoMc.closeBtn"));
  EXPECT_FALSE(d.exists("game.tyu.tutoMc.repBtn"));
  EXPECT_THROW(d.tap("game.meBtn"), DriveError) << "the stage below takes no touch";
  EXPECT_THROW(d.tap("game.rightBtn"), DriveError);
  d.tap(kTutorial);  // nothing answers during frames 1..241
  d.tick(240);
  EXPECT_EQ(tutorialFrame(), 241);
  EXPECT_EQ(d.frame("game.tyu"), 2);
  d.tick();
  EXPECT_EQ(tutorialFrame(), 242);
  EXPECT_FALSE(dynamic_cast<rt::Clip&>(d.get(kTutorial)).playing());
  EXPECT_FALSE(d.flag("opflag"));
}

TEST_F(Movies, ReplayThenCloseWritesOpflag) {
  d.toHome();
  d.root().jumpStop("st1");
  awaitTutorial();
  awaitTutorialButtons();

  d.tap("game.tyu.tutoMc.repBtn");
  EXPECT_EQ(tutorialFrame(), 1);
  EXPECT_FALSE(d.flag("opflag"));
  EXPECT_FALSE(d.exists("game.tyu.tutoMc.closeBtn"));
  d.tick(240);
  EXPECT_EQ(tutorialFrame(), 241);
  d.tick();
  ASSERT_EQ(tutorialFrame(), 242);

  d.tap("game.tyu.tutoMc.closeBtn");
  EXPECT_TRUE(d.flag("opflag"));
  EXPECT_EQ(d.frame("game.tyu"), 1);
  EXPECT_FALSE(d.exists(kTutorial));
  // Stage 1 goes on below: its controls answer now.
  d.tap("game.rightBtn");
  EXPECT_EQ(d.room().stflag, 2);
}

TEST_F(Movies, WaitFrameSwitchesToTouchPoints) {
  d.toHome();
  d.root().jumpStop("st1");
  awaitTutorial();
  d.engine().setMode(rt::InputMode::Gesture);
  awaitTutorialButtons();
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
  auto* t = dynamic_cast<screens::TutorialMovieAnim*>(d.find(kTutorial));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->parentObject.get(), d.find("game.tyu"));
  d.tap("game.tyu.tutoMc.closeBtn");
  EXPECT_TRUE(d.flag("opflag"));
}

// Leaving stage 1 before the tutorial is closed (the app is closed and
// started again) keeps the first-run road: start plays the opening again.
TEST_F(Movies, LeavingBeforeCloseKeepsTheFirstRun) {
  d.toHome();
  startFromHome();
  d.tick(screens::OpeningMovieAnim::kFrames - 1);
  ASSERT_EQ(d.rootLabel(), "st1");
  awaitTutorial();
  awaitTutorialButtons();

  d.relaunch();
  d.toHome();
  EXPECT_FALSE(d.flag("opflag"));
  startFromHome();
  EXPECT_EQ(d.rootLabel(), "op");
  d.tick(screens::OpeningMovieAnim::kFrames - 1);
  ASSERT_EQ(d.rootLabel(), "st1");
  awaitTutorial();
  awaitTutorialButtons();
  d.tap("game.tyu.tutoMc.closeBtn");
  ASSERT_TRUE(d.flag("opflag"));

  // Once closed, start leads to the stage select and stage 1 has no tutorial.
  d.root().jumpStop("home");
  startFromHome();
  EXPECT_EQ(d.rootLabel(), "select");
  d.enterStage(1);
  EXPECT_EQ(d.frame("game.tyu"), 1);
}

// Every start of stage 1 shows the tutorial from its first frame until it
// has been closed once.
TEST_F(Movies, EachArrivalAtStageOneShowsItAgain) {
  d.toHome();
  d.root().jumpStop("st1");
  awaitTutorial();
  d.tick(50);
  d.root().jumpStop("select");
  d.root().jumpStop("st1");
  awaitTutorial();
}

}  // namespace
