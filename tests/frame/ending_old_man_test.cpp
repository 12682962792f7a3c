// The old man: armed on frames 1 and 4, disarmed on 3 (and after it), his
// touch ends the attempt once and shows failure picture 1.
#include "ending_fixture.h"

namespace {

using endtest::Ending;

struct OjiCase {
  const char* name;
  std::vector<int> sentTo;  // frames the stage sends him to before the touch
  bool springs;
};
void PrintTo(const OjiCase& c, std::ostream* os) { *os << c.name; }

class OldManStates : public Ending, public ::testing::WithParamInterface<OjiCase> {};

TEST_P(OldManStates, TouchSpringsTheTrapOnlyWhileArmed) {
  const OjiCase& c = GetParam();
  enter();
  for (int f : c.sentTo) send("game.bg.ojiMc", f);
  const int before = d.frame("game.bg.ojiMc");
  d.tap("game.bg.ojiMc");
  if (!c.springs) {
    EXPECT_EQ(d.frame("game.bg.ojiMc"), before);
    EXPECT_TRUE(d.visible("game.meBtn"));  // the attempt goes on
    d.tick(endtest::kEndingTicks + 5);
    EXPECT_FALSE(overlayShown());
    return;
  }
  EXPECT_EQ(d.frame("game.bg.ojiMc"), 2);
  // The board's Reset ended the attempt, the door handler included.
  EXPECT_FALSE(d.visible("game.meBtn"));
  EXPECT_EQ(d.frame("game.botmb"), 2);
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 1);
  d.tick(endtest::kEndingTicks - 1);
  EXPECT_FALSE(overlayShown());
  d.tick(1);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    States, OldManStates,
    ::testing::Values(OjiCase{"ArmedOnFrame1", {}, true},
                      OjiCase{"ArmedInThePoseOfFrame4", {4}, true},
                      OjiCase{"DisarmedOnFrame3", {3}, false},
                      OjiCase{"StaysDisarmedInALaterPose", {3, 4}, false},
                      OjiCase{"ArmedAgainBackOnFrame1", {3, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ending, SprungOldManIgnoresASecondTouch) {
  enter();
  d.tap("game.bg.ojiMc");
  d.tick(3);
  d.tap("game.bg.ojiMc");
  EXPECT_EQ(d.frame("game.bg.ojiMc"), 2);
  d.tick(endtest::kEndingTicks - 3);
  ASSERT_TRUE(overlayShown());
  d.tick(10);
  EXPECT_EQ(count("sippaiSE"), 1);
}

TEST_F(Ending, OldManStaysArmedWhileTheDoorsFailureRuns) {
  enter();
  d.tap("game.bg.dBox");
  d.tick(10);
  d.tap("game.bg.ojiMc");  // his own handler: not the board's, so Reset left it
  EXPECT_EQ(d.frame("game.bg.ojiMc"), 2);
  d.tick(endtest::kEndingTicks - 10);
  ASSERT_TRUE(overlayShown());
  // His ending reaches the overlay that already shows: no second entrance.
  d.tick(15);
  EXPECT_EQ(count("sippaiSE"), 1);
  EXPECT_EQ(d.frame("game.bg.ojiMc"), 2);
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
}

TEST_F(Ending, CopiedOldManHasNoAnimationOnFrame3) {
  rt::NodePtr copy = frame::makeOldMan("Stage9OjiProp");
  auto* oji = dynamic_cast<frame::OldMan*>(copy.get());
  ASSERT_NE(oji, nullptr);
  EXPECT_EQ(oji->className(), "Stage9OjiProp");
  EXPECT_EQ(oji->totalFrames(), 4);
  for (const rt::Placement& p : oji->def().children) EXPECT_FALSE(p.standsOn(3));
  rt::NodePtr mainOji = shell::catalog().make("OjiProp");
  const auto& main = dynamic_cast<rt::Clip&>(*mainOji).def().children;
  EXPECT_TRUE(std::any_of(main.begin(), main.end(), [](auto& p) { return p.standsOn(3); }));
}

}  // namespace
