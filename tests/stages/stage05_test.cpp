// Stage 5 played as a person would: the light switch that turns the old man
// and unlocks the door, the two traps, the old man, and what happens when the
// switch and an ending cross.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "testing/game_driver.h"
#include "stage05_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

using drive::DriveError;

// Ticks after the switch is touched: its animation turns the old man at its
// frame 16 and hands the arrows back at its frame 31.
constexpr int kOjiTurns = 15, kSwitchDone = 30;
// A 30-frame ending shows its result on the 29th tick after it started.
constexpr int kEndingTicks = 29;

class Stage5 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(5); }
  int switchFrame() { return frameOf("Stage5SwitchProp"); }

  void tapSwitch() {
    toView(1);
    d.tap(part("Stage5SwitchProp"), "the light switch");
  }
  void tapBell() {
    toView(2);
    d.tap(part("Stage5FailPropA"), "the bell");
  }
  void tapCurtain() {
    toView(3);
    d.tap(part("Stage5FailPropB"), "the curtain");
  }
  void tapOji() { d.tap("game.bg.ojiMc"); }
  void tapDoor() { d.tap("game.bg.dBox"); }

  // A fresh attempt: the frame's, with the door on its frame 3, and this
  // stage's parts.
  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_FALSE(board().aflag);
    EXPECT_EQ(door(), 3);
    EXPECT_EQ(oji(), 1);
    EXPECT_EQ(switchFrame(), 1);
    EXPECT_EQ(frameOf("Stage5FailPropA"), 1);
    EXPECT_EQ(frameOf("Stage5FailPropB"), 1);
  }

  // The overlay's retry is live once its entrance is over: a fresh attempt.
  void retryFromTheOverlay() {
    retryFromOverlay();
    expectFresh();
  }
  bool musicPlays() { return d.musicPlaying() == std::vector<std::string>{"bgm.mp3"}; }
};

TEST_F(Stage5, RoadToTheClear) {
  enter();
  expectFresh();

  tapSwitch();
  EXPECT_EQ(switchFrame(), 2);
  EXPECT_EQ(count("gasaSE"), 1);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  // A second touch of the switch does nothing.
  d.tap(part("Stage5SwitchProp"), "the light switch");
  EXPECT_EQ(count("gasaSE"), 1);

  d.tick(kOjiTurns - 1);
  EXPECT_EQ(oji(), 1);
  d.tick(1);
  EXPECT_EQ(oji(), 4);
  d.tick(kSwitchDone - kOjiTurns - 1);
  EXPECT_FALSE(board().aflag);
  EXPECT_FALSE(d.visible("game.rightBtn"));
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));

  tapDoor();
  EXPECT_EQ(door(), 4);
  EXPECT_EQ(count("doorSE"), 1);
  expectEnded();
  EXPECT_FALSE(d.flag("stc6"));
  awaitClear();
  expectClearedOnPictureOne(5);
  expectEnded();
  nextFromTheClearPanel();
  EXPECT_TRUE(musicPlays());
}

TEST_F(Stage5, TheRoadHelperReachesTheClear) {
  enter();
  road05(d);
  expectClearShown(5, 1);
}

// The door's gate: the switch's animation sets aflag on its last frame only.
struct GateCase {
  const char* name;
  int ticks;  // after the switch touch
  bool clears;
};

class Stage5Gate : public Stage5, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Stage5Gate, DoorAgainstTheSwitch) {
  const GateCase c = GetParam();
  enter();
  tapSwitch();
  d.tick(c.ticks);
  tapDoor();
  expectEnded();
  if (c.clears) {
    EXPECT_EQ(door(), 4);
    awaitClear();
    expectClearShown(5, 1);
    EXPECT_EQ(d.integer("fcat2"), 0);
    nextFromTheClearPanel();
  } else {
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
    awaitFailure();
    EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
    EXPECT_FALSE(d.flag("stc6"));
    EXPECT_EQ(d.integer("fcat1"), 0);
    // The switch ran to its end regardless, but the door is off.
    EXPECT_TRUE(board().aflag);
    retryFromTheOverlay();
  }
}

INSTANTIATE_TEST_SUITE_P(Ticks, Stage5Gate,
                         ::testing::Values(GateCase{"OneTickEarly", kSwitchDone - 1, false},
                                           GateCase{"OnTheTick", kSwitchDone, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every failure of the stage's table, and the crossings of the switch with an
// ending, from the states a player can reach. (The traps stand in other views
// than the switch: while it runs the arrows are hidden, so they cannot be
// reached then.)
struct FailureCase {
  const char* name;
  std::function<void(Stage5&)> before;
  std::function<void(Stage5&)> fatal;
  int ojiAfter;  // the old man's frame once everything has settled
};

class Stage5Failures : public Stage5, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<FailureCase> cases() {
    auto none = [](Stage5&) {};
    auto switchRuns = [](Stage5& t) { t.tapSwitch(); t.d.tick(10); };
    auto switchDone = [](Stage5& t) { t.tapSwitch(); t.d.tick(kSwitchDone); t.toView(1); };
    auto door = [](Stage5& t) { t.toView(1); t.tapDoor(); };
    auto oji = [](Stage5& t) { t.toView(1); t.tapOji(); };
    auto bell = [](Stage5& t) { t.tapBell(); };
    auto curtain = [](Stage5& t) { t.tapCurtain(); };
    return {
        {"DoorAtOnce", none, door, 4},
        {"DoorWhileTheSwitchRuns", switchRuns, door, 4},
        {"OjiAtOnce", none, oji, 2},
        {"OjiTurnedAfterTheSwitch", switchDone, oji, 2},
        // The switch's frame 16 would turn him while his failure runs.
        {"OjiJustBeforeTheSwitchTurnsHim", [](Stage5& t) { t.tapSwitch(); t.d.tick(kOjiTurns - 1); },
         oji, 2},
        {"OjiWhileTheSwitchRuns", switchRuns, oji, 2},
        // The switch keeps its handler after Reset: touched soon after the old
        // man, its frame 16 comes while his failure runs.
        {"SwitchThirteenTicksAfterOji", none,
         [](Stage5& t) { t.tapOji(); t.d.tick(13); t.tapSwitch(); }, 2},
        // One tick later the overlay has shown when the switch turns him.
        {"SwitchFourteenTicksAfterOji", none,
         [](Stage5& t) { t.tapOji(); t.d.tick(14); t.tapSwitch(); }, 4},
        {"BellAtOnce", none, bell, 1},
        {"BellAfterTheSwitch", switchDone, bell, 4},
        {"CurtainAtOnce", none, curtain, 1},
        {"CurtainAfterTheSwitch", switchDone, curtain, 4},
    };
  }
};

TEST_P(Stage5Failures, EndOnFailurePictureOne) {
  const FailureCase c = cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  enter();
  c.before(*this);
  c.fatal(*this);
  expectEnded();
  EXPECT_FALSE(overlayShown()) << "the overlay waits for the failure animation";
  // Whatever the switch still does, the failure that started stays.
  d.tick(kSwitchDone + 5);
  ASSERT_TRUE(overlayShown());
  expectFailedOnPictureOne(5);
  EXPECT_EQ(oji(), c.ojiAfter);
  EXPECT_NE(door(), 4);
  expectEnded();
  retryFromTheOverlay();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage5Failures, ::testing::Range(0, 12),
                         stageplay::caseName<Stage5Failures>);

TEST_F(Stage5, TrapsPlayTheirSounds) {
  enter();
  tapBell();
  EXPECT_EQ(frameOf("Stage5FailPropA"), 2);
  EXPECT_EQ(count("katyaSE"), 1);
  EXPECT_EQ(count("haSE"), 1);
  EXPECT_EQ(count("gasaSE"), 0);
  // A trap acts once.
  d.tap(part("Stage5FailPropA"), "the bell");
  EXPECT_EQ(count("katyaSE"), 1);
  awaitFailure();

  retryFromOverlay();
  tapCurtain();
  EXPECT_EQ(frameOf("Stage5FailPropB"), 2);
  EXPECT_EQ(count("gasaSE"), 1);
  EXPECT_EQ(count("haSE"), 2);
  EXPECT_EQ(count("katyaSE"), 1);
}

// The old man is still armed after the door's clear: touched while it plays,
// his failure shows too, under the clear panel, which counts and answers.
TEST_F(Stage5, OldManTouchedDuringTheDoorsClear) {
  enter();
  tapSwitch();
  d.tick(kSwitchDone);
  tapDoor();
  d.tick(10);
  tapOji();
  EXPECT_EQ(oji(), 2);
  awaitClear();
  EXPECT_TRUE(d.flag("stc6"));
  EXPECT_EQ(d.integer("fcat1"), 1);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_TRUE(d.flag("stc6"));
  EXPECT_EQ(d.frame("game.sc"), 2);
  expectEnded();
  nextFromTheClearPanel();
}

// The overlay shown under the clear panel paused the music; leaving by the
// panel must start it again. The frame does not do that yet (the overlay
// resumes the music only through its own buttons).
TEST_F(Stage5, MusicPlaysAfterLeavingTheClearOverTheOldMansFailure) {
  enter();
  tapSwitch();
  d.tick(kSwitchDone);
  tapDoor();
  d.tick(10);
  tapOji();
  awaitClear();
  awaitFailure();
  nextFromTheClearPanel();
  d.tick(60);
  EXPECT_TRUE(musicPlays());
}

// After the old man ended the attempt the door is off, even with aflag set.
TEST_F(Stage5, DoorIsOffOnceTheOldManEndedTheAttempt) {
  enter();
  tapSwitch();
  d.tick(kSwitchDone);
  tapOji();
  tapDoor();
  EXPECT_EQ(door(), 3);
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 1);
  EXPECT_EQ(count("doorSE"), 0);
  d.tick(kEndingTicks);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_FALSE(d.flag("stc6"));
}

// The door's failure and then the old man: two failures, one overlay.
TEST_F(Stage5, DoorThenOldManEndOnOneOverlay) {
  enter();
  tapDoor();
  EXPECT_EQ(oji(), 4);
  d.tick(5);
  tapOji();
  EXPECT_EQ(oji(), 2);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  d.tick(kEndingTicks);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  expectEnded();
  retryFromTheOverlay();
}

TEST_F(Stage5, RestartFromTheMenuWhileTheSwitchRuns) {
  enter();
  tapSwitch();
  d.tick(5);
  // The menu button stays while the arrows are hidden.
  retryFromMenu();
  expectFresh();
  d.tick(kSwitchDone);
  EXPECT_EQ(oji(), 1);
  EXPECT_FALSE(board().aflag);
}

TEST_F(Stage5, HintsShowTheirStepsInOrder) {
  enter();
  expectHintSteps(5, {"switch", "door"});
}

// The light switch touched again once the lights are on: nothing more
// happens (the arrows stay, the old man stays turned), and the door clears.
TEST_F(Stage5, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  d.toView(1);
  rt::Node* light = d.findClass(&board(), "Stage5SwitchProp");
  d.tap(light, "the light switch");
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 100);
  answeronce::expectNoSecondAnswer(d, light, "the light switch (on)");
  d.tap("game.bg.dBox");
  awaitClear();
  EXPECT_TRUE(d.flag("stc6"));
}

}  // namespace
