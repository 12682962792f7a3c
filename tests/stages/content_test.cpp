// The content check over every declared stage, and that it names a planted
// fault; every root frame and every stage built without a class nobody
// registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/declare.h"
#include "shell/app.h"
#include "testing/content_check.h"
#include "testing/game_driver.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "\n  " + l;
  return s;
}

TEST(Content, EveryDeclaredStageChecksClean) {
  drive::GameDriver d;  // registers the game
  const auto stages = frame::declaredStages();
  ASSERT_FALSE(stages.empty());
  for (const frame::StageDecl* s : stages) {
    const auto problems = drive::checkStage(*s);
    EXPECT_TRUE(problems.empty()) << joined(problems);
  }
}

TEST(Content, EveryFinalSceneChecksClean) {
  drive::GameDriver d;
  const auto scenes = frame::declaredScenes();
  ASSERT_EQ(scenes.size(), 6u);
  for (const frame::SceneDecl* s : scenes) {
    const auto problems = drive::checkScene(*s);
    EXPECT_TRUE(problems.empty()) << joined(problems);
  }
}

TEST(Content, EveryScreenAndStageBuildsFromRegisteredClasses) {
  drive::GameDriver d;
  d.toHome();
  const std::vector<std::string> labels = {"home", "op", "select", "album", "core", "end1",
                                           "end7", "reb"};
  for (const std::string& l : labels) {
    d.root().jumpStop(l);
    d.tick(3);
  }
  for (int f = 54; f <= 58; ++f) {  // the final scenes after "end1"
    d.root().jumpStop(f);
    d.tick(3);
  }
  for (int k = 1; k <= 29; ++k) {
    d.root().jumpStop("select");
    d.tick();
    d.enterStage(k);
  }
  for (const std::string& name : shell::catalog().unknown()) ADD_FAILURE() << "unknown class " << name;
  for (const std::string& line : d.logLines())
    EXPECT_EQ(line.find("content error"), std::string::npos) << line;
}

// A stage written with the faults the check exists for.
TEST(Content, PlantedFaultsAreNamedWithStageAndPath) {
  drive::GameDriver d;
  using namespace frame;
  // A board of its own, beside the game's stages.
  StageDecl s{
      .board = {.parts = {{.name = "dBox", .cls = "DoorProp", .x = 100, .y = 100, .view = 1},
                          {.cls = "PlantedPickupItm", .x = 100, .y = 500, .view = 2},
                          {.name = "boxMc", .cls = "PlantedBox", .x = 100, .y = 900, .view = 3},
                          {.name = "vaseMc", .cls = "PlantedVase", .x = 300, .y = 300, .view = 1},
                          // Drawn over the vase, and holding a tag over its own label.
                          {.name = "jarMc", .cls = "PlantedJar", .x = 380, .y = 380, .view = 1},
                          // A crate hides the valve whole, the wrench on it too.
                          {.name = "valveMc", .cls = "PlantedValve", .x = 100, .y = 650, .view = 1},
                          {.name = "crateMc", .cls = "PlantedCrate", .x = 80, .y = 630, .view = 1},
                          // An animation passes over the vase.
                          {.name = "splashMc", .cls = "PlantedSplash", .x = 320, .y = 400, .view = 1},
                          // Never on the board's frames the vase stands on: no overlap.
                          {.name = "cupMc", .cls = "PlantedCup", .x = 300, .y = 300, .view = 1,
                           .from = 3, .to = 3}}},
      .parts = {{.cls = "PlantedPickupItem",
                 .frames = 2,
                 .looks = {pic(1, 1, 80, 80, 0xffffffff, "candy")},
                 .pickup = PickupSpec{.item = "item1mc"}},
                {.cls = "PlantedBox",
                 .looks = {pic(1, 1, 120, 120, 0xffffffff, "box")},
                 .on = {{1, {listen({send("dBoxx", 2)})}}}},
                {.cls = "PlantedVase",
                 .looks = {pic(1, 1, 120, 120, 0xffffffff, "box")},
                 .on = {{1, {listen({reset()})}}}},
                {.cls = "PlantedJar",
                 .looks = {pic(1, 1, 100, 140, 0xffffffff, "jar", "\U0001FAD9")},
                 .kids = {{.name = "tagMc", .cls = "PlantedTag", .x = 20, .y = 100},
                          // Over the jar whole, as an ending clip stands in for its part.
                          {.name = "endMc", .cls = "PlantedJarEnd"}}},
                {.cls = "PlantedJarEnd",
                 .looks = {pic(1, 1, 100, 140, 0xffffffff, "crash", "\U0001F4A5")}},
                {.cls = "PlantedTag", .looks = {pic(1, 1, 40, 30, 0xffffffff, "", "\U0001F3F7")}},
                {.cls = "PlantedValve", .looks = {pic(1, 1, 100, 100, 0xffffffff, "valve", "\U0001F6B0")}},
                {.cls = "PlantedCrate",
                 .looks = {pic(1, 1, 140, 140, 0xffffffff, "crate", "\U0001F4E6")},
                 .kids = {{.name = "wrenchMc", .cls = "PlantedWrench", .x = 30, .y = 90}}},
                {.cls = "PlantedWrench", .looks = {pic(1, 1, 60, 40, 0xffffffff, "", "\U0001F527")}},
                {.cls = "PlantedSplash",
                 .frames = 10,
                 .plays = true,
                 .looks = {pic(1, 10, 100, 40, 0xffffffff, "splash", "\U0001F4A6")}},
                {.cls = "PlantedCup", .looks = {pic(1, 1, 60, 60, 0xffffffff, "cup", "\u2615")}}},
  };
  registerParts(shell::catalog(), s.parts);
  registerBoard(shell::catalog(), "PlantedBoard", s.board);
  const std::string all =
      joined(drive::checkBoard("planted stage", "PlantedBoard", {s.board, s.parts, s.items}));
  const std::string where = "planted stage: ";
  EXPECT_NE(all.find(where + "'[Placeholder]': the class does not resolve (not built yet: PlantedPickupItm)"),
            std::string::npos) << all;
  EXPECT_NE(all.find(where + "'dBoxx': named by PlantedBox, does not resolve"), std::string::npos) << all;
  EXPECT_NE(all.find(where + "'boxMc': PlantedBox listens on it, no view shows it whole"),
            std::string::npos) << all;
  EXPECT_NE(all.find(where + "'vaseMc': carries the label \"box\" of another part (PlantedBox)"),
            std::string::npos) << all;
  EXPECT_NE(all.find(where + "'jarMc': \"jar\" is drawn over \"box\" of 'vaseMc'"),
            std::string::npos) << all;
  EXPECT_NE(all.find(where + "'jarMc.tagMc': \"\U0001F3F7\" is drawn over the label \"jar\" of its "
                             "holder 'jarMc'"),
            std::string::npos) << all;
  EXPECT_EQ(all.find("'cupMc': \"cup\" is drawn over"), std::string::npos) << all;
  // What stands in for the jar whole hides the jar's own label and tag, as meant.
  EXPECT_EQ(all.find("'jarMc.endMc': \"crash\" is drawn over the label"), std::string::npos) << all;
  EXPECT_EQ(all.find("of 'jarMc.tagMc'"), std::string::npos) << all;
  EXPECT_EQ(all.find("of 'valveMc'"), std::string::npos) << all;
  EXPECT_EQ(all.find("'splashMc'"), std::string::npos) << all;
}

}  // namespace
