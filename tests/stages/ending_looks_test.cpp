// What the pictures say with no art: the failure and clear pictures tell
// what happened in this attempt (the caption and picture of the clip that
// ended it, not the picture's number), and the door's lock shows its state.
#include <gtest/gtest.h>

#include <string>

#include "runtime/clip.h"
#include "stage02_road.h"
#include "testing/game_driver.h"

namespace {

const rt::Look& lookOf(drive::GameDriver& d, const std::string& path) {
  const rt::Look* l = d.get(path).look();
  if (!l) throw drive::DriveError(path + " draws nothing");
  return *l;
}

struct FailCase {
  const char* name;
  int stage, view;
  const char* part;  // "class:Name" or a path from the root
  int picture;
  const char* caption;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

void touch(drive::GameDriver& d, const std::string& part) {
  if (part.starts_with("class:")) {
    rt::Node* n = d.findClass(&d.board(), part.substr(6));
    if (!n) throw drive::DriveError("no part of class " + part.substr(6));
    d.tap(n, part);
  } else {
    d.tap(part);
  }
}

void failOn(drive::GameDriver& d, int view, const std::string& part) {
  d.toView(view);
  touch(d, part);
  d.tickUntil([&] { return d.frame("game.gover") == 2; }, 200);
}

class FailureCaption : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailureCaption, PictureSaysWhatHappened) {
  const FailCase& c = GetParam();
  drive::GameDriver d;
  d.toHome();
  d.enterStage(c.stage);
  failOn(d, c.view, c.part);
  ASSERT_EQ(d.frame("game.gover.gmc.gimg"), c.picture);
  const rt::Look& l = lookOf(d, "game.gover.gmc.gimg");
  EXPECT_EQ(l.label, c.caption);
  EXPECT_FALSE(l.picture.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stages, FailureCaption,
    ::testing::Values(
        FailCase{"Stage3Monkey", 3, 2, "class:Stage3FailProp", 1,
                 "you touched the grumpy monkey: it shrieked you away"},
        FailCase{"Stage3OldMan", 3, 3, "game.bg.ojiMc", 1, "the old man got angry"},
        FailCase{"Stage3Door", 3, 1, "game.bg.dBox", 1,
                 "locked for good: the way out is the tunnel"},
        FailCase{"Stage5Window", 5, 3, "class:Stage5FailPropB", 1, "you pulled the loose curtain: it came down"},
        // Shown by a step of the part itself, not by an ending clip.
        FailCase{"Stage10Cat", 10, 3, "class:Stage10TrapProp", 3, "you woke the sleeping cat: it hissed"},
        // Each door touched at once says, in its stage's words, what was still
        // missing (or that it is no way out at all).
        FailCase{"Stage2Door", 2, 2, "game.bg.dBox", 1,
                 "locked: the old man unlocks it for a fed hero"},
        FailCase{"Stage5Door", 5, 1, "game.bg.dBox", 1, "shut: the old man was watching it"},
        FailCase{"Stage6Door", 6, 2, "game.bg.dBox", 1,
                 "jammed for good: the hero breaks out another way"},
        FailCase{"Stage7Door", 7, 2, "game.bg.dBox", 1, "stuck: it will not open from this side"},
        FailCase{"Stage9Door", 9, 1, "game.bg.dBox", 1, "shut: the old man was watching it"},
        FailCase{"Stage10Door", 10, 3, "game.bg.dBox", 1, "shut: the hungry old man guards it"},
        FailCase{"Stage11Door", 11, 1, "game.bg.dBox", 1, "locked: turn the key in its lock first"},
        FailCase{"Stage12Door", 12, 1, "game.bg.dBox", 1, "locked: only the old man can unlock it"},
        FailCase{"Stage15Door", 15, 1, "game.bg.dBox", 1, "locked for good: the way out is in the bamboo"},
        FailCase{"Stage16Door", 16, 1, "game.bg.dBox", 1, "frozen shut: cross the lake instead"},
        FailCase{"Stage14Cupboard", 14, 3, "class:Stage14TrapProp", 1,
                 "the overfull cupboard burst open: pots fell on you"}),
    [](const auto& info) { return std::string(info.param.name); });

// The next attempt's failure says its own cause, though the picture is the same.
TEST(FailureCaption, EachAttemptSaysItsOwnCause) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(3);
  failOn(d, 2, "class:Stage3FailProp");
  EXPECT_EQ(lookOf(d, "game.gover.gmc.gimg").label, "you touched the grumpy monkey: it shrieked you away");
  d.tick(60);
  d.tap("game.gover.gmc.reBtn");
  d.awaitPlay();
  failOn(d, 1, "game.bg.dBox");
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(lookOf(d, "game.gover.gmc.gimg").label, "locked for good: the way out is the tunnel");
}

TEST(ClearCaption, PictureSaysHowTheStageWasLeft) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(2);
  road02(d);
  ASSERT_EQ(d.frame("game.sc.gmc.gimg"), 1);
  EXPECT_EQ(lookOf(d, "game.sc.gmc.gimg").label, "the door opens");
}

// The door reads "unlocked", with an open lock, only while a touch opens it:
// stage 4's door stands on its unlocked frame from the start but fails until
// the stage's condition holds, and answers no touch once the attempt ended.
TEST(DoorLock, PromisesOnlyWhatATouchDoes) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(4);
  ASSERT_EQ(d.frame("game.bg.dBox"), 3);
  auto shows = [&](const char* label, const char* lock) {
    EXPECT_EQ(lookOf(d, "game.bg.dBox").label, label);
    EXPECT_EQ(lookOf(d, "game.bg.dBox.hMc").picture, lock);
  };
  // A touch that would end the attempt is warned of; one that opens it, or
  // one the door no longer answers, is not.
  auto warns = [&] { return lookOf(d, "game.bg.dBox").badge == "\u26A0\uFE0F"; };
  shows("door (stuck)", "\U0001F512");
  EXPECT_TRUE(warns());
  d.board().setMember("aflag", 1);
  shows("door (unlocked)", "\U0001F513");
  EXPECT_FALSE(warns());
  d.board().Reset();
  shows("door (stuck)", "\U0001F512");
  EXPECT_FALSE(warns());
  dynamic_cast<rt::Clip&>(d.get("game.bg.dBox")).jumpStop(4);
  EXPECT_EQ(d.get("game.bg.dBox.hMc").look(), nullptr);
}

// Stage 2's door: locked, the key turned, unlocked (its condition), open.
TEST(DoorLock, FollowsTheKey) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(2);
  auto& door = dynamic_cast<rt::Clip&>(d.get("game.bg.dBox"));
  EXPECT_EQ(lookOf(d, "game.bg.dBox.hMc").picture, "\U0001F512");
  EXPECT_EQ(lookOf(d, "game.bg.dBox").label, "door (locked)");
  door.jumpStop(2);
  EXPECT_EQ(lookOf(d, "game.bg.dBox.hMc").picture, "\U0001F510");
  EXPECT_EQ(lookOf(d, "game.bg.dBox").label, "door (key in, stuck)");
  door.jumpStop(3);
  EXPECT_EQ(lookOf(d, "game.bg.dBox.hMc").picture, "\U0001F513");
  EXPECT_EQ(lookOf(d, "game.bg.dBox").label, "door (unlocked)");
  door.jumpStop(4);
  EXPECT_EQ(d.get("game.bg.dBox.hMc").look(), nullptr);
}

}  // namespace
