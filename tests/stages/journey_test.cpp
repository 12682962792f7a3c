// From a fresh install, every stage cleared in order through the stage
// select, each by its road; each clear opens the next stage, and the last one
// the final stage, whose six scenes lead through the ending back home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/declare.h"
#include "testing/roads.h"

namespace {

TEST(Journey, EveryStageInOrderThroughTheStageSelectThenTheFinalStageAndTheEndingHome) {
  drive::GameDriver d;
  ASSERT_EQ(frame::declaredStages().size(), 29u) << "every stage is written";
  ASSERT_EQ(drive::stageRoads().size(), 29u) << "every stage has its road";

  std::vector<int> cleared;
  drive::JourneySteps steps;
  steps.cleared = [&](int k) {
    EXPECT_EQ(d.frame("game.sc"), 2) << "stage " << k << ": the clear panel shows";
    EXPECT_TRUE(d.flag("stc" + std::to_string(k + 1))) << "stage " << k << " opens the next";
    cleared.push_back(k);
  };
  bool entered = false, ending = false;
  steps.finalStage = [&] {
    EXPECT_TRUE(d.flag("stc30"));
    entered = d.rootLabel() == "end1";
  };
  steps.ending = [&] {
    EXPECT_FALSE(d.flag("endflag")) << "written only at the ending's end";
    ending = d.rootLabel() == "end7";
  };
  drive::playWholeGame(d, steps);

  EXPECT_EQ(cleared.size(), 29u);
  EXPECT_TRUE(entered) << "the last clear opens button 30, which leads into the final stage";
  EXPECT_TRUE(ending) << "the last scene leads into the ending";
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_TRUE(d.flag("endflag"));
}

}  // namespace
