// The in-stage menu: opening mutes, the sound switch, close, home, restart,
// and the hint bought with a rewarded video under each outcome.
#include <gtest/gtest.h>

#include <string>

#include "frame/board.h"
#include "frame/menu.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "testing/game_driver.h"

namespace {

using drive::GameDriver;

// Drives the in-stage menu with taps in a simulated game and checks the effects on volume, video
// requests, stored keys and frames. Each fixture test starts at home and enters stage 2, with the
// menu resting on frame 1; frame 2 means open. The members act on one driver, so the order of taps
// and ticks within a test matters: opening, one tick, then the hint button.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    d.toHome();
    d.enterStage(2);
  }

  shell::AppRoot& root() { return shell::app(d.root()); }
  double volume() { return d.sim().audio().currentVolume(); }
  void open() {
    d.tap("game.meBtn");
    ASSERT_EQ(d.frame("me"), 2);
  }
  // Opens the menu, lets the hint button go live and asks for a video.
  void askForVideo() {
    // The tick between opening and tapping is required: the hint button takes no request before
    // the first tick, and the pending check would then fail.
    open();
    d.tick();
    d.tap("me.hintBtn");
    ASSERT_TRUE(d.sim().ads().videoPending());
  }

  GameDriver d;
};

TEST_F(Menu, OpeningMutesCoversTheScreenAndPreparesAVideo) {
  ASSERT_DOUBLE_EQ(volume(), 0.4);
  // Read before opening because the check is on the difference: one opening adds one handle.
  const int handles = d.sim().ads().handles();
  open();
  EXPECT_DOUBLE_EQ(volume(), 0);
  EXPECT_EQ(d.frame("me.myuBtn"), 1);
  EXPECT_EQ(d.sim().ads().handles(), handles + 1);
  EXPECT_EQ(d.sim().calls().count("ads", "prepare"), 1);
  // Nothing of the scene below takes a touch while it is open.
  EXPECT_THROW(d.tap("game.meBtn"), drive::DriveError);
  // The scene goes on: ticks still advance the room's clips.
  EXPECT_TRUE(d.engine().hasTick(root().me(), "moveStage"));
}

TEST_F(Menu, HintButtonIsLiveFromTheFirstTickAfterOpening) {
  open();
  // This tap comes before any tick, so the count stays 0; the same tap after one tick brings it to
  // 1.
  d.tap("me.hintBtn");
  EXPECT_EQ(d.sim().calls().count("ads", "loadAndShow"), 0);
  d.tick();
  d.tap("me.hintBtn");
  EXPECT_EQ(d.sim().calls().count("ads", "loadAndShow"), 1);
  EXPECT_TRUE(d.sim().ads().hasReward("shipin"));
  EXPECT_DOUBLE_EQ(d.get("me.hintBtn").alpha, 1);
}

TEST_F(Menu, CloseGivesTheVolumeBackAndDropsTheHandlers) {
  open();
  d.tick();
  d.tap("me.closeBtn");
  EXPECT_EQ(d.frame("me"), 1);
  EXPECT_DOUBLE_EQ(volume(), 0.4);
  EXPECT_FALSE(d.engine().hasTick(root().me(), "moveStage"));
  EXPECT_FALSE(d.exists("me.hintBtn"));
  d.tap("game.meBtn");  // and it opens again
  EXPECT_EQ(d.frame("me"), 2);
  EXPECT_EQ(d.sim().ads().handles(), 2);  // a new handle at every opening
}

TEST_F(Menu, SoundSwitchTakesEffectWhenTheMenuCloses) {
  open();
  // The flag and the button's frame change at once, but an open menu is silent either way, so the
  // setting can be heard only after closing.
  d.tap("me.myuBtn");
  EXPECT_TRUE(d.flag("soundd"));
  EXPECT_EQ(d.frame("me.myuBtn"), 2);
  EXPECT_DOUBLE_EQ(volume(), 0);
  EXPECT_EQ(d.sounds().back(), "ClickSE");
  d.tap("me.closeBtn");
  EXPECT_DOUBLE_EQ(volume(), 0);  // muted stays silent

  open();
  EXPECT_EQ(d.frame("me.myuBtn"), 2);
  d.tap("me.myuBtn");
  EXPECT_FALSE(d.flag("soundd"));
  EXPECT_EQ(d.frame("me.myuBtn"), 1);
  EXPECT_DOUBLE_EQ(volume(), 0);  // still open
  d.tap("me.closeBtn");
  EXPECT_DOUBLE_EQ(volume(), 0.4);
  EXPECT_TRUE(d.sim().stores().writeFlushProblem().empty());
}

TEST_F(Menu, MutedSettingSurvivesARelaunch) {
  open();
  d.tap("me.myuBtn");
  d.relaunch();
  d.toHome();
  EXPECT_DOUBLE_EQ(volume(), 0);
  // Muting leaves the music running at volume 0, so the player must still be listed here.
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  d.enterStage(2);
  open();
  EXPECT_EQ(d.frame("me.myuBtn"), 2);
  d.tap("me.closeBtn");
  EXPECT_DOUBLE_EQ(volume(), 0);
}

TEST_F(Menu, HomeLeavesMusicAndRandomPlayAlone) {
  root().ranflag = true;
  rt::Node* player = root().bgmc();
  // The count is compared later along with the player pointer, since the same player could have
  // been started a second time.
  const int plays = d.sim().audio().plays("bgm.mp3");
  open();
  d.tap("me.home");
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_DOUBLE_EQ(volume(), 0.4);
  EXPECT_TRUE(root().ranflag);
  EXPECT_EQ(root().bgmc(), player);
  EXPECT_EQ(d.sim().audio().plays("bgm.mp3"), plays);
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
}

// A board that counts the attempts ended on it.
int gResets = 0;
// Counts each Reset before passing it on to the base board, so the normal reset work still
// happens.
class CountingBoard : public frame::Board {
 public:
  CountingBoard() : frame::Board(def(), spec()) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = shell::boxDef("CountingBoard", 2, 1890, 940, 0x557755ff, "board");
    return d;
  }
  static frame::BoardSpec spec() {
    frame::BoardSpec s;
    s.door.clear();
    return s;
  }
  void Reset() override {
    ++gResets;
    frame::Board::Reset();
  }
};

TEST(MenuRestart, EndsTheAttemptThenRebuildsTheRoom) {
  // The override must exist before the stage is entered and last through the restart, because the
  // rebuilt room needs a board too.
  shell::Catalog::Override fixture(shell::catalog(), "Stage2Board",
                                   [] { return std::make_shared<CountingBoard>(); });
  GameDriver d;
  d.toHome();
  d.enterStage(2);
  // Zeroed after entering, so the expected 1 comes from the restart alone.
  gResets = 0;
  // Held weakly: a shared pointer would keep the old board alive and the expiry check below could
  // never pass.
  auto oldBoard = d.get("game.bg").weak();
  d.tap("game.meBtn");
  d.tick();
  d.tap("me.reBtn");
  EXPECT_EQ(gResets, 1);
  EXPECT_EQ(d.frame("game"), 1);
  EXPECT_EQ(d.frame("me"), 1);
  EXPECT_DOUBLE_EQ(d.sim().audio().currentVolume(), 0.4);
  d.awaitPlay();
  EXPECT_TRUE(oldBoard.expired());
  EXPECT_TRUE(d.visible("game.meBtn"));
  EXPECT_EQ(d.tray(), std::vector<std::string>{});
}

TEST_F(Menu, CompletedVideoOpensTheHintAndClosesTheMenu) {
  askForVideo();
  EXPECT_DOUBLE_EQ(volume(), 0);  // nothing changes while the video runs
  EXPECT_EQ(d.frame("me"), 2);
  EXPECT_TRUE(d.videoCompleted());
  EXPECT_EQ(d.frame("hint"), 2);
  EXPECT_EQ(d.frame("hint.bun"), 1);
  EXPECT_EQ(d.integer("st2hint"), 1);
  EXPECT_EQ(d.frame("me"), 1);
  EXPECT_DOUBLE_EQ(volume(), 0.4);
  EXPECT_FALSE(d.sim().ads().hasReward("shipin"));

  // The next video, from a later opening, shows the next step.
  d.tap("hint.closeBtn");
  EXPECT_EQ(d.frame("hint"), 1);
  askForVideo();
  EXPECT_TRUE(d.videoCompleted());
  EXPECT_EQ(d.frame("hint.bun"), 2);
  // The stored value stays 1 although the panel now shows step 2, so it does not count the steps.
  EXPECT_EQ(d.integer("st2hint"), 1);
}

TEST_F(Menu, FailedOrEarlyClosedVideoGrantsNothing) {
  auto nothingGranted = [this](const char* outcome) {
    EXPECT_EQ(d.frame("hint"), 1) << outcome;
    EXPECT_EQ(d.frame("me"), 2) << outcome;
    EXPECT_DOUBLE_EQ(volume(), 0) << outcome;
    // The key must be absent altogether; a stored 0 would fail here too.
    EXPECT_FALSE(d.key("st2hint").has_value()) << outcome;
  };
  askForVideo();
  d.videoFailed();
  nothingGranted("failed");
  d.tap("me.hintBtn");  // the button can be used again
  d.videoClosedEarly();
  nothingGranted("closed early");
  EXPECT_EQ(d.sim().calls().count("ads", "loadAndShow"), 2);
}

TEST_F(Menu, CompletedAfterCloseOrRestartStillOpensTheHint) {
  // Carried across both rounds: closing gives step 1, then restarting gives step 2, so a restart
  // does not take the hint back to its start.
  int step = 0;
  for (const char* way : {"me.closeBtn", "me.reBtn"}) {
    askForVideo();
    d.tap(way);
    EXPECT_EQ(d.frame("me"), 1) << way;
    // Closing or restarting has already restored 0.4, so without this the volume check could not
    // show that the completed video sets it.
    d.sim().audio().setVolume(0);  // as if something had left it silent
    EXPECT_TRUE(d.videoCompleted());
    EXPECT_EQ(d.frame("hint"), 2) << way;
    EXPECT_DOUBLE_EQ(volume(), 0.4) << way;
    EXPECT_EQ(d.frame("hint.bun"), ++step) << way;
    EXPECT_EQ(d.integer("st2hint"), 1);
    d.tap("hint.closeBtn");
    d.awaitPlay();
  }
}

TEST_F(Menu, CompletedAfterTheRootLeftTheStageDoesNothing) {
  askForVideo();
  d.tap("me.home");
  // Counted after going home, so writes made on the way out are not blamed on the late video.
  const auto writes = d.sim().stores().writes().size();
  d.videoCompleted();
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_FALSE(d.key("st2hint").has_value());
  EXPECT_EQ(d.sim().stores().writes().size(), writes);
  // Coming back builds a fresh closed panel.
  d.enterStage(2);
  EXPECT_EQ(d.frame("hint"), 1);
}

// The final scenes' root frames hold no hint panel, so their menu offers no
// hint: the button is hidden from the opening on and no video can be asked
// for. The rest of the menu works as in a stage.
class MenuFinal : public ::testing::TestWithParam<int> {};

TEST_P(MenuFinal, OffersNoHintAndRestartsTheScene) {
  GameDriver d;
  d.toHome();
  d.enterScene(GetParam());
  SCOPED_TRACE(d.room().className());
  const int at = d.rootFrame();
  auto noHint = [&](const char* when) {
    d.tap("game.meBtn");
    ASSERT_EQ(d.frame("me"), 2) << when;
    d.tick(3);
    EXPECT_EQ(d.reach("me.hintBtn"), drive::Reach::Hidden) << when;
    EXPECT_THROW(d.tap("me.hintBtn"), drive::DriveError) << when;
    EXPECT_FALSE(d.sim().ads().videoPending()) << when;
    EXPECT_EQ(d.sim().calls().count("ads", "loadAndShow"), 0) << when;
  };
  noHint("first opening");
  d.tap("me.reBtn");
  EXPECT_EQ(d.frame("me"), 1);
  EXPECT_EQ(d.rootFrame(), at) << "the same scene again";
  EXPECT_DOUBLE_EQ(d.sim().audio().currentVolume(), 0.4);
  d.awaitPlay();
  noHint("after the restart");
  d.tap("me.closeBtn");
  EXPECT_EQ(d.frame("me"), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuFinal, ::testing::Range(1, 7));

}  // namespace
