// The door family: dflag mirrors frames 1 to 3, the key sound, the clear and
// failure animations of each form, and one ending per attempt.
#include "ending_fixture.h"

namespace {

using endtest::Ending;
using frame::DoorForm;

struct DoorCase {
  const char* name;
  DoorForm form;
  bool keySound;      // frame 2 plays keySE
  int clearPicture;   // 0: frame 4 holds no clear animation
  int failurePicture;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

const DoorCase kDoors[] = {
    {"DoorProp", DoorForm::Common, true, 1, 1},
    {"Stage8DoorProp", DoorForm::Stage8, true, 3, 4},
    {"Stage16DoorProp", DoorForm::Silent, false, 0, 1},
};

class DoorForms : public Ending, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(DoorForms, FramesOneToThreeWriteDflagAndFrameTwoTurnsTheKey) {
  const DoorCase& c = GetParam();
  enter(c.form);
  EXPECT_EQ(d.get("game.bg.dBox").className(), c.name);
  EXPECT_EQ(board().dflag, 1);
  const int frames[] = {3, 2, 1, 2, 3};
  int keys = 0;
  for (int f : frames) {
    send("game.bg.dBox", f);
    EXPECT_EQ(board().dflag, f);
    if (f == 2 && c.keySound) ++keys;
    EXPECT_EQ(count("keySE"), keys) << "after frame " << f;
  }
  // The second opened look: only the common door has one with a sound; the
  // stage-8 door has no frame 5.
  const bool common = c.form == DoorForm::Common, silent = c.form == DoorForm::Silent;
  send("game.bg.dBox", 5);
  EXPECT_EQ(d.frame("game.bg.dBox"), c.form == DoorForm::Stage8 ? 3 : 5);
  EXPECT_EQ(count("doorSE"), common ? 1 : 0);
  // Frame 4 opens the door; frames 4 and 5 leave dflag as it was.
  send("game.bg.dBox", 4);
  EXPECT_EQ(count("doorSE"), common ? 2 : silent ? 0 : 1);
  EXPECT_EQ(board().dflag, 3);
}

TEST_P(DoorForms, ClearShowsThePanelWithTheFormsPicture) {
  const DoorCase& c = GetParam();
  enter(c.form);
  send("game.bg.dBox", 2);
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox"), 4);
  EXPECT_FALSE(d.visible("game.meBtn"));  // the attempt has ended
  if (c.clearPicture == 0) {  // the silent door opens to nothing
    EXPECT_EQ(count("doorSE"), 0);
    d.tick(40);
    EXPECT_FALSE(panelShown());
    return;
  }
  EXPECT_EQ(count("doorSE"), 1);
  d.tick(endtest::kEndingTicks - 1);
  EXPECT_FALSE(panelShown());
  d.tick(1);
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), c.clearPicture);
  EXPECT_EQ(d.frame("game.gover"), 1);
}

TEST_P(DoorForms, FailureShowsTheOverlayWithTheFormsPicture) {
  const DoorCase& c = GetParam();
  enter(c.form);
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  // Only the stage-8 door's failure moves the red figure, at once.
  EXPECT_EQ(d.frame("game.bg.redMc"), c.form == DoorForm::Stage8 ? 6 : 1);
  d.tick(endtest::kEndingTicks - 1);
  EXPECT_FALSE(overlayShown());
  d.tick(1);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), c.failurePicture);
  EXPECT_EQ(d.frame("game.sc"), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, DoorForms, ::testing::ValuesIn(kDoors),
                         [](const auto& info) { return std::string(info.param.name); });


TEST_F(Ending, SecondTouchOfTheDoorDoesNothing) {
  enter();
  d.tap("game.bg.dBox");
  d.tick(5);
  d.tap("game.bg.dBox");  // the handler is gone with the board's Reset
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  d.tick(endtest::kEndingTicks - 5);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(count("sippaiSE"), 0);
  d.tick(10);
  EXPECT_EQ(count("sippaiSE"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
}

TEST_F(Ending, CopiedDoorIsTheSameDoorUnderItsOwnName) {
  enter();
  rt::NodePtr copy = frame::makeDoor("Stage9DoorProp", DoorForm::Common);
  auto* door = dynamic_cast<frame::Door*>(copy.get());
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->className(), "Stage9DoorProp");
  EXPECT_EQ(door->totalFrames(), frame::DoorProp::def().frames);
  EXPECT_EQ(door->def().children.size(), frame::DoorProp::def().children.size());
  // One definition per name.
  EXPECT_EQ(&frame::doorDef("Stage9DoorProp", DoorForm::Common), &door->def());
}

}  // namespace
