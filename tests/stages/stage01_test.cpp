// Stage 1 played as a person would: the box, the key, the key hole, the door
// and the old man, through real hit-testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "shell/app.h"
#include "testing/game_driver.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

using drive::DriveError;

class Stage1 : public stageplay::StagePlay {
 public:

  void SetUp() override { tutorialSeen(true); }

  void tutorialSeen(bool seen) { d.sim().stores().open("tapdoor").put("opflag", seen); }
  void enter() { enterStage(1); }

  rt::Node* box() { return d.findClass(&board(), "Stage1RevealProp"); }
  rt::Node* oji() { return d.findClass(&board(), "OjiProp"); }
  rt::Node* keyMc() {
    rt::Node* p = d.findClass(&board(), "Stage1PickupItem1");
    return p ? p->child("keyMc") : nullptr;
  }
  int boxFrame() { return dynamic_cast<rt::Clip&>(*box()).frame(); }
  int ojiFrame() { return dynamic_cast<rt::Clip&>(*oji()).frame(); }

  // Steps to view n with the arrows.
  void takeKey() {
    toView(3);
    d.tap(box(), "the box");
    d.tap(keyMc(), "the key");
    d.tap("game.itWin.closeBtn");
  }
  void turnKey() {
    toView(1);
    d.drag("game.item1mc", "game.bg.dBox.hMc");
  }
  // A fresh attempt: view 1, empty tray, nothing of the last attempt left.
  void expectFresh() {
    expectFreshFrame();
    EXPECT_FALSE(d.exists("game.item1mc"));
    EXPECT_EQ(d.frame("game.bg.dBox"), 1);
    EXPECT_EQ(boxFrame(), 1);
    EXPECT_EQ(ojiFrame(), 1);
  }
};

TEST_F(Stage1, RoadToTheClear) {
  enter();
  EXPECT_EQ(board().dflag, 1);
  EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().itemflag);
  EXPECT_EQ(keyMc(), nullptr) << "the key shows only once the box is open";

  // The box in view 3 opens once; the key lies in it.
  toView(3);
  EXPECT_EQ(board().x, -1250);
  d.tap(box(), "the box");
  EXPECT_EQ(boxFrame(), 2);
  ASSERT_NE(keyMc(), nullptr);

  d.tap(keyMc(), "the key");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item1mc"});
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 1);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_EQ(keyMc(), nullptr) << "the pickup is spent";
  EXPECT_EQ(boxFrame(), 2);
  d.tap("game.itWin.closeBtn");
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));

  // The key turned in the key hole, then the door.
  turnKey();
  EXPECT_EQ(d.frame("game.bg.dBox"), 2);
  EXPECT_EQ(board().dflag, 2);
  EXPECT_EQ(count("keySE"), 1);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.exists("game.item1mc"));

  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox"), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  EXPECT_FALSE(d.flag("stc2"));

  awaitClear();
  expectClearedOnPictureOne(1);
  expectEnded();
}

// Every failure of the stage's table, from the states a player can reach.
struct FailureCase {
  const char* name;
  std::function<void(Stage1&)> before;  // the steps taken before the fatal touch
  bool byOji;                           // the old man is touched, else the door
};

class Stage1Failures : public Stage1, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    return {
        {"DoorAtOnce", [](Stage1&) {}, false},
        {"DoorKeyInTray", [](Stage1& t) { t.takeKey(); t.toView(1); }, false},
        {"DoorBoxOpened", [](Stage1& t) { t.toView(3); t.d.tap(t.box(), "box"); t.toView(1); }, false},
        {"OjiAtOnce", [](Stage1&) {}, true},
        {"OjiKeyInTray", [](Stage1& t) { t.takeKey(); t.toView(1); }, true},
        {"OjiKeyTurned", [](Stage1& t) { t.takeKey(); t.turnKey(); }, true},
    };
  }
};

TEST_P(Stage1Failures, EndInFailurePictureOne) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  enter();
  c.before(*this);
  if (c.byOji) {
    d.tap(oji(), "the old man");
    EXPECT_EQ(ojiFrame(), 2);
  } else {
    d.tap("game.bg.dBox");
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
    EXPECT_NE(d.frame("game.bg.dBox"), 4);
  }
  expectEnded();
  EXPECT_FALSE(overlayShown()) << "the overlay waits for the failure animation";
  awaitFailure();
  expectFailedOnPictureOne(1);
  if (!c.byOji) {
    // The door says what was still missing.
    EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, "locked: turn the key in its lock first");
  }
  expectEnded();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage1Failures, ::testing::Range(0, 6),
                         stageplay::caseName<Stage1Failures>);

TEST_F(Stage1, AlbumKeysAtTwoStayTwo) {
  auto& store = d.sim().stores().open("tapdoor");
  store.put("fcat1", std::int32_t{2});
  store.put("fcat2", std::int32_t{2});
  enter();
  d.tap("game.bg.dBox");
  awaitFailure();
  EXPECT_EQ(d.integer("fcat2"), 2);

  retryFromOverlay();
  takeKey();
  turnKey();
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_EQ(d.integer("fcat1"), 2);
  EXPECT_TRUE(d.flag("stc2"));
}

TEST_F(Stage1, KeyOnlyOpensFromTheKeyHole) {
  enter();
  // The door touched with the key still in the tray fails (covered by the
  // table); here the key dropped away from the key hole comes back.
  takeKey();
  toView(1);
  d.dragTo("game.item1mc", 320, 800);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item1mc"});
  EXPECT_EQ(d.get("game.item1mc").x, 80);
  EXPECT_EQ(d.get("game.item1mc").y, 980);
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  EXPECT_EQ(board().dflag, 1);
  EXPECT_EQ(count("keySE"), 0);
  // A second touch of the spent key's place and of the open box changes nothing.
  toView(3);
  d.tap(box(), "the open box");
  EXPECT_EQ(boxFrame(), 2);
  EXPECT_EQ(d.trayNames().size(), 1u);
}

TEST_F(Stage1, OldManStaysArmedAfterTheDoorEndedTheAttempt) {
  enter();
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  // The door's handler is gone: a second touch changes nothing.
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  // The old man's own handler is not the board's: he still reacts.
  d.tap(oji(), "the old man");
  EXPECT_EQ(ojiFrame(), 2);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(ojiFrame(), 2);
  EXPECT_EQ(d.integer("fcat2"), 1);
}

// Restart from the menu and retry from the overlay and the clear panel all
// give a fresh attempt at view 1 with an empty tray.
TEST_F(Stage1, RestartFromTheMenuWithTheKeyInTheTray) {
  enter();
  takeKey();
  EXPECT_EQ(d.trayNames().size(), 1u);
  d.tap("game.meBtn");
  EXPECT_EQ(d.frame("me"), 2);
  d.tap("me.reBtn");
  EXPECT_EQ(d.frame("me"), 1);
  EXPECT_EQ(room().frame(), 1);
  EXPECT_TRUE(d.trayNames().empty());
  d.awaitPlay();
  expectFresh();
}

TEST_F(Stage1, RetryFromTheOverlay) {
  enter();
  takeKey();
  toView(1);
  d.tap(oji(), "the old man");
  awaitFailure();
  awaitOverlayButtons();
  d.tap("game.gover.gmc.reBtn");
  EXPECT_EQ(room().frame(), 1);
  d.awaitPlay();
  expectFresh();
}

TEST_F(Stage1, RetryFromTheClearPanel) {
  enter();
  takeKey();
  turnKey();
  d.tap("game.bg.dBox");
  awaitClear();
  d.tickUntil([&] { return d.visible("game.sc.reBtn"); }, 100);
  d.tap("game.sc.reBtn");
  EXPECT_EQ(room().frame(), 1);
  d.awaitPlay();
  expectFresh();
  // And the stage can be cleared again.
  takeKey();
  turnKey();
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 1);
}

TEST_F(Stage1, TutorialShowsUntilItHasBeenClosed) {
  tutorialSeen(false);
  enter();
  EXPECT_EQ(d.frame("game.tyu"), 2);
  // The board started its attempt regardless.
  EXPECT_EQ(board().frame(), 2);
  EXPECT_EQ(board().dflag, 1);
  // The tutorial covers the room, menu button included; a new attempt (what
  // restart and retry do to the room) shows it again while it is unseen.
  EXPECT_THROW(d.tap("game.meBtn"), DriveError);
  room().jumpStop(1);
  d.awaitPlay();
  EXPECT_EQ(d.frame("game.tyu"), 2);
  // Closed once, the next attempt starts without it.
  d.tickUntil([&] { return d.visible("game.tyu.tutoMc.closeBtn"); }, 300);
  d.tap("game.tyu.tutoMc.closeBtn");
  EXPECT_TRUE(d.flag("opflag"));
  EXPECT_EQ(d.frame("game.tyu"), 1);
  retryFromMenu();
  EXPECT_EQ(d.frame("game.tyu"), 1);
}

TEST_F(Stage1, HintIsTheOneFixedText) {
  enter();
  for (int i = 0; i < 2; ++i) {
    ASSERT_NO_FATAL_FAILURE(buyHint());
    EXPECT_EQ(d.text("hint.txt"), frame::hintText(1, 1));
    EXPECT_NE(d.text("hint.txt").find("lock drawn on the door"), std::string::npos);
    d.tap("hint.closeBtn");
  }
  EXPECT_FALSE(d.key("st1hint").has_value());
}

}  // namespace

namespace {

// The old man touched while the door's clear runs: the clear panel shows
// first and stands over the failure overlay that follows, which pauses the
// music. Leaving by the clear panel, whichever way, starts the music again.
class Stage1DoubleEnding : public Stage1, public ::testing::WithParamInterface<const char*> {};

TEST_P(Stage1DoubleEnding, LeavingByTheClearPanelResumesTheMusic) {
  const std::string button = GetParam();
  enter();
  takeKey();
  turnKey();
  d.tap("game.bg.dBox");
  d.tick(5);
  d.tap(oji(), "the old man");
  awaitClear();
  d.tickUntil([&] { return overlayShown(); }, 100);
  EXPECT_TRUE(d.flag("stc2")) << "the clear counts";
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_TRUE(d.musicPlaying().empty()) << "the overlay paused the music";
  d.tickUntil([&] { return d.visible("game.sc." + button); }, 100);
  if (button == "homeBtn") {
    d.press("game.sc.homeBtn");
    d.release("game.sc.homeBtn");
  } else {
    d.tap("game.sc." + button);
  }
  d.tick();
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"}) << "left by " << button;
}

INSTANTIATE_TEST_SUITE_P(Buttons, Stage1DoubleEnding,
                         ::testing::Values("nextBtn", "reBtn", "homeBtn"),
                         [](const auto& info) { return std::string(info.param); });

// The mailbox touched again once it is open and the key taken: nothing
// more happens, and the key still opens the door.
TEST_F(Stage1, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  d.toView(3);
  rt::Node* mailbox = d.findClass(&board(), "Stage1RevealProp");
  d.tap(mailbox, "the mailbox");
  d.tap(d.findClass(&board(), "Stage1PickupItem1")->child("keyMc"), "the key");
  d.tap("game.itWin.closeBtn");
  answeronce::expectNoSecondAnswer(d, mailbox, "the open mailbox");
  d.toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc2"));
}

}  // namespace
