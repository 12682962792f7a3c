// The content check's text rules, with the window's own fonts and layout:
// every stage and final scene reads clean but for the known findings that
// other developers are mending, and planted faults are named, each rule by
// its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/door.h"
#include "frame/declare.h"
#include "known_text_findings.h"
#include "shell/app.h"
#include "testing/game_driver.h"
#include "window_text.h"

namespace {

using drive::TextFinding;

struct Lines : platform::Log {
  std::vector<std::string> all;
  void line(std::string_view s) override { all.emplace_back(s); }
};

std::string joined(const std::vector<TextFinding>& fs) {
  std::string s;
  for (const TextFinding& f : fs)
    s += "\n  " + std::string(drive::kindName(f.kind)) + ": " + f.line;
  return s;
}

class ContentText : public testing::Test {
 protected:
  void SetUp() override {
    // CI installs both (scripts/install-deps); without them the window lays
    // text out otherwise, and the check would not read it as players do.
    ASSERT_TRUE(text_.hasFonts())
        << "the label font (fonts-dejavu-core) or the emoji font (fonts-noto-color-emoji) is "
           "missing";
  }

  drive::GameDriver d_;  // registers the game
  Lines log_;
  desktop_test::WindowText text_{log_};
};

TEST_F(ContentText, EveryStageAndSceneReadsCleanButTheKnownFindings) {
  std::vector<TextFinding> all;
  const auto stages = frame::declaredStages();
  ASSERT_EQ(stages.size(), 29u);
  for (const frame::StageDecl* s : stages)
    for (TextFinding& f : drive::checkStageText(*s, text_)) all.push_back(std::move(f));
  const auto scenes = frame::declaredScenes();
  ASSERT_EQ(scenes.size(), 6u);
  for (const frame::SceneDecl* s : scenes)
    for (TextFinding& f : drive::checkSceneText(*s, text_)) all.push_back(std::move(f));

  const auto& known = desktop_test::knownTextFindings();
  auto listed = [&](const TextFinding& f) {
    for (const auto& k : known)
      if (f.where == k.where && drive::kindName(f.kind) == std::string(k.kind) && f.text == k.text)
        return true;
    return false;
  };
  std::vector<TextFinding> fresh;
  for (const TextFinding& f : all)
    if (!listed(f)) fresh.push_back(f);
  EXPECT_TRUE(fresh.empty()) << "text a person cannot read in the window:" << joined(fresh);
  for (const auto& k : known) {
    bool seen = false;
    for (const TextFinding& f : all)
      seen = seen || (f.where == k.where && drive::kindName(f.kind) == std::string(k.kind) &&
                      f.text == k.text);
    EXPECT_TRUE(seen) << k.where << ", " << k.kind << ", \"" << k.text
                      << "\" no longer occurs: take it off tests/desktop/known_text_findings.h";
  }
}

// The smallest window the game is played in (a laptop screen: 0.6 of the
// logical size) reads every stage and scene whole too.
TEST_F(ContentText, EveryStageAndSceneReadsCleanInASmallWindow) {
  desktop_test::WindowText small{log_, 0.6};
  std::vector<TextFinding> all;
  for (const frame::StageDecl* s : frame::declaredStages())
    for (TextFinding& f : drive::checkStageText(*s, small)) all.push_back(std::move(f));
  for (const frame::SceneDecl* s : frame::declaredScenes())
    for (TextFinding& f : drive::checkSceneText(*s, small)) all.push_back(std::move(f));
  EXPECT_TRUE(all.empty()) << "text a person cannot read in a small window:" << joined(all);
}

// The door reads its state as a touch would find it, beyond its declared
// frames: each of those labels fits the door at either size, clear of the
// lock drawn on it.
TEST_F(ContentText, EveryDoorStateReadsWhole) {
  for (double scale : {1.0, 0.6}) {
    desktop_test::WindowText text{log_, scale};
    for (const char* label :
         {frame::kDoorUnlocked, frame::kDoorKeyStuck, frame::kDoorLocked, frame::kDoorStuck}) {
      rt::Look look;
      look.w = frame::kDoorW;
      look.h = frame::kDoorH;
      look.label = label;
      look.picture = "\U0001F6AA";
      const drive::LaidOut l = text.layOut(look, true, false);
      EXPECT_FALSE(l.cut) << label << " at scale " << scale;
      const rt::Rect lock{frame::kKeyHoleX, frame::kKeyHoleY, frame::kKeyHoleX + frame::kKeyHoleW,
                          frame::kKeyHoleY + frame::kKeyHoleH};
      EXPECT_FALSE(l.text.r > lock.l && l.text.l < lock.r && l.text.b > lock.t && l.text.t < lock.b)
          << label << " at scale " << scale << " lies under the lock: text " << l.text.t << ".."
          << l.text.b;
    }
  }
}

// The screens around the stages, the movies, the ending and the panels over
// a stage (its menu and hint panel) are the frame's and the screens' own:
// they read clean.
TEST_F(ContentText, EveryScreenAndPanelReadsClean) {
  std::vector<std::string> labels = {"init", "home",  "op",   "select",
                                     "album", "core", "end7", "reb"};
  for (int k = 1; k <= 29; ++k) labels.push_back("st" + std::to_string(k));
  std::vector<TextFinding> all;
  for (const std::string& l : labels)
    for (TextFinding& f : drive::checkScreenText(l, text_)) all.push_back(std::move(f));
  EXPECT_TRUE(all.empty()) << joined(all);
}

// A layout with a fault: the bar of a playing part drawn over its label.
class BarOverText : public drive::TextLayout {
 public:
  explicit BarOverText(const drive::TextLayout& real) : real_(real) {}
  drive::LaidOut layOut(const rt::Look& look, bool holds, bool playing) const override {
    drive::LaidOut l = real_.layOut(look, holds, playing);
    if (playing) l.bar = l.text;
    return l;
  }

 private:
  const drive::TextLayout& real_;
};

// A board and a tray written with the faults the text rules exist for, and
// with the layouts that must not be taken for faults.
class PlantedText : public ContentText {
 protected:
  void SetUp() override {
    ContentText::SetUp();
    using namespace frame;
    s_.board = {
        .parts = {
            {.name = "longMc", .cls = "TextPlantedLong", .x = 40, .y = 700},
            // A lamp over the foot of the sign, where its label is.
            {.name = "signMc", .cls = "TextPlantedSign", .x = 100, .y = 100},
            {.name = "lampMc", .cls = "TextPlantedLamp", .x = 150, .y = 190},
            // A crate over the vase whole: the vase is hidden, not misread.
            {.name = "vaseMc", .cls = "TextPlantedVase", .x = 400, .y = 100},
            {.name = "crateMc", .cls = "TextPlantedCrate", .x = 380, .y = 80},
            // A nail on the poster's picture, clear of its label; a splash
            // that passes over the label.
            {.name = "posterMc", .cls = "TextPlantedPoster", .x = 100, .y = 400},
            {.name = "nailMc", .cls = "TextPlantedNail", .x = 110, .y = 410},
            {.name = "splashMc", .cls = "TextPlantedSplash", .x = 120, .y = 580},
            // In view 1 only, its label under the menu button.
            {.name = "bellMc", .cls = "TextPlantedBell", .x = 470, .y = 0},
            // Over the sign's label, but never on the board's frames the
            // sign stands on.
            {.name = "cupMc", .cls = "TextPlantedCup", .x = 150, .y = 190, .from = 3, .to = 3},
        }};
    s_.parts = {
        {.cls = "TextPlantedLong",
         .looks = {pic(1, 1, 80, 40, 0xddddddff,
                       "a label far too long to be read in so small a box")}},
        {.cls = "TextPlantedSign",
         .looks = {pic(1, 1, 200, 120, 0xddddddff, "the sign's label", "\U0001FAA7")}},
        {.cls = "TextPlantedLamp", .looks = {pic(1, 1, 100, 60, 0xddddddff, "lamp", "\U0001F4A1")}},
        {.cls = "TextPlantedVase",
         .looks = {pic(1, 1, 100, 100, 0xddddddff, "vase", "\U0001F3FA")}},
        {.cls = "TextPlantedCrate",
         .looks = {pic(1, 1, 140, 140, 0xddddddff, "crate", "\U0001F4E6")}},
        {.cls = "TextPlantedPoster",
         .looks = {pic(1, 1, 200, 200, 0xddddddff, "the poster's label", "\U0001F5BC")}},
        {.cls = "TextPlantedNail", .looks = {pic(1, 1, 40, 40, 0xddddddff, "", "\U0001F4CC")}},
        {.cls = "TextPlantedSplash",
         .frames = 10,
         .plays = true,
         .looks = {pic(1, 10, 120, 40, 0xddddddff, "splash!", "\U0001F4A6")}},
        {.cls = "TextPlantedCup", .looks = {pic(1, 1, 60, 60, 0xddddddff, "cup", "\u2615")}},
        {.cls = "TextPlantedBell",
         .looks = {pic(1, 1, 150, 100, 0xddddddff, "bell on a hook", "\U0001F514")}},
    };
    // In the tray: an item whose label does not fit its slot's box.
    s_.items = {{.name = "textPlantedItem",
                 .label = "a present wrapped in far more words than any tray box can show",
                 .picture = "\U0001F381"}};
    addItemKind(s_.items.front());
    registerParts(shell::catalog(), s_.parts);
    registerBoard(shell::catalog(), "TextPlantedBoard", s_.board);
  }
  std::vector<TextFinding> check(const drive::TextLayout& layout) {
    return drive::checkBoardText("planted stage", "TextPlantedBoard", "Stage2Room",
                                 {s_.board, s_.parts, s_.items}, layout);
  }
  std::string findings(const drive::TextLayout& layout) { return joined(check(layout)); }

  frame::StageDecl s_;
};

TEST_F(PlantedText, EachRuleNamesItsFault) {
  const std::string all = findings(text_);
  const std::string at = "planted stage: ";
  EXPECT_NE(all.find("cut: " + at +
                     "'longMc': \"a label far too long to be read in so small a box\" does not "
                     "fit its box (80 x 40)"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("under a part: " + at +
                     "'signMc': \"the sign's label\" lies under \"lamp\" of 'lampMc'"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("under a part: " + at +
                     "'posterMc': \"the poster's label\" lies under \"splash!\" of 'splashMc'"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("under a part: " + at +
                     "'bellMc': \"bell on a hook\" lies under the room's arrows or menu button, "
                     "or off the screen, in every view"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("cut: " + at + "'game.tray slot 1 (textPlantedItem)': \"a present wrapped"),
            std::string::npos)
      << all;
  // What is laid out as meant is not a fault.
  EXPECT_EQ(all.find("'vaseMc'"), std::string::npos) << all;
  EXPECT_EQ(all.find("of 'nailMc'"), std::string::npos) << all;
  EXPECT_EQ(all.find("of 'cupMc'"), std::string::npos) << all;
  EXPECT_EQ(all.find("under its progress bar"), std::string::npos) << all;
  // The frame's own room reads clean: the bar's label, the controls, the
  // overlays and the clear panel; only the planted item in the tray is named.
  for (const TextFinding& f : check(text_))
    EXPECT_TRUE(!f.path.starts_with("game.") || f.path.starts_with("game.tray slot")) << f.line;
}

TEST_F(PlantedText, BarOverItsOwnLabelIsNamed) {
  const BarOverText faulty(text_);
  const std::string all = findings(faulty);
  EXPECT_NE(all.find("under its progress bar: planted stage: 'splashMc': \"splash!\" lies under "
                     "its own progress bar"),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("'signMc': \"the sign's label\" lies under its own"), std::string::npos)
      << "a part that does not play shows no bar" << all;
}

}  // namespace
