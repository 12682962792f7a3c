// The door family: dflag mirrors frames 1 to 3, the key sound, the clear and
// failure animations of each form, and one ending per attempt.
#include "ending_fixture.h"
#include "frame/declare.h"

namespace {

using endtest::Ending;

struct DoorCase {
  const char* name;
  int frames;
  bool keySound;      // frame 2 plays keySE, frames 4 and 5 doorSE
  int clearPicture;   // 0: frame 4 holds no clear animation
  int failurePicture;
  bool movesRed;      // the failure holder sends the red figure to frame 6
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

const DoorCase kDoors[] = {
    {"DoorProp", 5, true, 1, 1, false},
    {"FourFrameDoor", 4, true, 3, 4, true},
    {"SilentDoor", 5, false, 0, 1, false},
};

// Doors of other forms, as stages declare them: a four-frame door with its
// own pictures and a failure holder that moves another part, and a silent
// door that opens to nothing.
void registerFixtureDoors() {
  static const bool done = [] {
    using namespace frame;
    shell::Catalog& c = shell::catalog();
    registerParts(c, {
        {.cls = "FixtureClear3", .frames = 30, .plays = true,
         .ends = EndingAnim::Shows::Clear, .picture = 3},
        {.cls = "FixtureFail4", .frames = 30, .plays = true,
         .ends = EndingAnim::Shows::Failure, .picture = 4},
        {.cls = "FixtureEndMc", .frames = 2, .kids = {{.cls = "FixtureFail4", .from = 2}},
         .on = {{2, {send("redMc", 6)}}}},
    });
    registerDoor(c, "FourFrameDoor",
                 DoorSpec{.frames = 4, .clearAnim = "FixtureClear3", .endMc = "FixtureEndMc"});
    registerDoor(c, "SilentDoor", DoorSpec{.sounds = false, .clearAnim = ""});
    return true;
  }();
  (void)done;
}

class DoorForms : public Ending, public ::testing::WithParamInterface<DoorCase> {
 protected:
  void SetUp() override { registerFixtureDoors(); }
};

TEST_P(DoorForms, FramesOneToThreeWriteDflagAndFrameTwoTurnsTheKey) {
  const DoorCase& c = GetParam();
  enter(c.name);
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
  const bool common = c.keySound && c.frames == 5, silent = !c.keySound;
  send("game.bg.dBox", 5);
  EXPECT_EQ(d.frame("game.bg.dBox"), c.frames == 4 ? 3 : 5);
  EXPECT_EQ(count("doorSE"), common ? 1 : 0);
  // Frame 4 opens the door; frames 4 and 5 leave dflag as it was.
  send("game.bg.dBox", 4);
  EXPECT_EQ(count("doorSE"), common ? 2 : silent ? 0 : 1);
  EXPECT_EQ(board().dflag, 3);
}

TEST_P(DoorForms, ClearShowsThePanelWithTheFormsPicture) {
  const DoorCase& c = GetParam();
  enter(c.name);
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
  enter(c.name);
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  // A failure holder that moves another part does so at once.
  EXPECT_EQ(d.frame("game.bg.redMc"), c.movesRed ? 6 : 1);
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
  rt::NodePtr copy = frame::makeDoor("Stage9DoorProp");
  auto* door = dynamic_cast<frame::Door*>(copy.get());
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->className(), "Stage9DoorProp");
  EXPECT_EQ(door->totalFrames(), frame::doorDef("DoorProp").frames);
  EXPECT_EQ(door->def().children.size(), frame::doorDef("DoorProp").children.size());
  // One definition per name.
  EXPECT_EQ(&frame::doorDef("Stage9DoorProp"), &door->def());
}

}  // namespace

namespace {

// The failure says what was missing when the door was touched, even when
// that has changed by the time the overlay shows; with nothing to say, the
// door's own words.
class DoorStuck : public Ending, public ::testing::WithParamInterface<const char*> {};

TEST_P(DoorStuck, FailureSaysWhatWasMissingWhenTouched) {
  const std::string stuck = GetParam();
  endtest::FixtureBoard::stuck = stuck;
  enter();
  d.tap("game.bg.dBox");
  endtest::FixtureBoard::stuck = "something else";
  d.tick(endtest::kEndingTicks);
  ASSERT_TRUE(overlayShown());
  const rt::Look* l = d.get("game.gover.gmc.gimg").look();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->label, stuck.empty() ? "the door did not open" : stuck);
}

INSTANTIATE_TEST_SUITE_P(Captions, DoorStuck,
                         ::testing::Values("the door is stuck: the boy is still on the slide", ""));

}  // namespace
