// The hint panels: the step shown and the counter stored for stages of one,
// two, three and four steps, the close event, and the registered texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/declare.h"
#include "frame/hint.h"
#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

using drive::GameDriver;

// The step counts and close events the stages give their panels. A stage not
// written yet gets stand-in texts of its count, so the panel's rules are
// tested for every count; a written stage is tested with its own texts.
void standInHints() {
  struct Want {
    int stage, steps;
    bool touchEnd;
  };
  for (const Want& w : {Want{2, 2, false}, Want{3, 2, false}, Want{5, 2, false},
                        Want{6, 2, false}, Want{12, 2, false}, Want{29, 4, false},
                        Want{4, 3, false}, Want{7, 3, false}, Want{11, 3, true}}) {
    if (frame::declaredStage(w.stage)) continue;
    std::vector<std::string> texts;
    for (int i = 1; i <= w.steps; ++i)
      texts.push_back("stage " + std::to_string(w.stage) + " step " + std::to_string(i));
    frame::addHintTexts(w.stage, std::move(texts), w.touchEnd);
  }
}

class Hint : public ::testing::Test {
 protected:
  void SetUp() override {
    d.toHome();
    standInHints();
  }

  rt::Clip& panel() { return *shell::app(d.root()).hint(); }
  // What the completed-view report does: the root's hint to frame 2.
  void showHint() { panel().jumpStop(2); }
  void closeHint() { d.tap("hint.closeBtn"); }

  GameDriver d;
};

struct Row {
  int stage;
  std::optional<int> start;  // counter stored before the first video
  std::vector<int> steps;    // step shown by each video in turn
  std::vector<int> counters; // counter stored after each
};

TEST_F(Hint, StepShownAndCounterStoredPerStage) {
  const std::vector<Row> rows = {
      {2, {}, {1, 2, 2, 2}, {1, 1, 1, 1}},
      {12, {}, {1, 2, 2}, {1, 1, 1}},
      {4, {}, {1, 2, 3, 3, 3}, {1, 2, 2, 2, 2}},
      {11, {}, {1, 2, 3, 3}, {1, 2, 2, 2}},
      {29, {}, {1, 2, 3, 4, 4, 4}, {1, 2, 3, 3, 3, 3}},
      {3, -1, {1, 1, 2}, {0, 1, 1}},  // below zero: counts up from there
      {7, 7, {3, 3}, {7, 7}},         // above the cap: last step, left as it is
      {5, 4, {2, 2}, {4, 4}},
  };
  for (const Row& r : rows) {
    const std::string key = "st" + std::to_string(r.stage) + "hint";
    if (r.start) d.sim().stores().open("tapdoor").put(key, std::int32_t{*r.start});
    d.root().jumpStop("st" + std::to_string(r.stage));
    EXPECT_EQ(d.frame("hint"), 1);
    EXPECT_TRUE(d.get("hint").screenBounds().empty()) << "closed shows nothing";
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
      const auto writes = d.sim().stores().writes().size();
      showHint();
      EXPECT_EQ(d.frame("hint.bun"), r.steps[i]) << r.stage << " video " << i + 1;
      EXPECT_EQ(d.integer(key), r.counters[i]) << r.stage << " video " << i + 1;
      EXPECT_EQ(d.sim().stores().writes().size(), writes + 2) << "one write and its flush";
      EXPECT_EQ(d.text("hint.bun.txt"), frame::hintText(r.stage, r.steps[i]));
      closeHint();
      EXPECT_EQ(d.frame("hint"), 1);
    }
    d.root().jumpStop("select");
  }
}

TEST_F(Hint, StageOneShowsItsOneHintAndStoresNothing) {
  d.root().jumpStop("st1");
  for (int i = 0; i < 3; ++i) {
    const auto writes = d.sim().stores().writes().size();
    showHint();
    EXPECT_EQ(d.frame("hint"), 2);
    EXPECT_FALSE(d.exists("hint.bun"));
    EXPECT_EQ(d.text("hint.txt"), frame::hintText(1, 1));
    EXPECT_EQ(d.sim().stores().writes().size(), writes);
    closeHint();
    EXPECT_EQ(d.frame("hint"), 1);
  }
  EXPECT_FALSE(d.key("st1hint").has_value());
}

TEST_F(Hint, AVideoWhileOpenChangesNothing) {
  d.root().jumpStop("st4");
  showHint();
  showHint();
  EXPECT_EQ(d.frame("hint.bun"), 1);
  EXPECT_EQ(d.integer("st4hint"), 1);
  closeHint();
  showHint();
  EXPECT_EQ(d.frame("hint.bun"), 2);
}

TEST_F(Hint, StageElevenClosesOnTouchEndTheOthersOnClick) {
  // A touch that goes down on the panel and ends over the close button: a
  // touch end on the button, but no click of it.
  auto slideOntoClose = [this] {
    auto [x, y] = d.touchPoint("hint.closeBtn");
    d.engine().touchDown(0, 40, 40);
    d.engine().touchMove(0, x, y);
    d.engine().touchUp(0, x, y);
  };
  for (int stage : {11, 4}) {
    d.root().jumpStop("st" + std::to_string(stage));
    showHint();
    slideOntoClose();
    EXPECT_EQ(d.frame("hint"), stage == 11 ? 1 : 2) << stage;
    if (d.frame("hint") == 2) closeHint();
    EXPECT_EQ(d.frame("hint"), 1) << stage;
    d.root().jumpStop("select");
  }
}

TEST_F(Hint, OpenPanelCoversTheStage) {
  d.root().jumpStop("st2");
  showHint();
  EXPECT_TRUE(d.visible("hint.closeBtn"));
  auto b = d.get("hint").screenBounds();
  EXPECT_LE(b.l, 0);
  EXPECT_LE(b.t, 0);
  EXPECT_GE(b.r, 640);
  EXPECT_GE(b.b, 1136);
}

TEST(HintTexts, RegisteredTextsShowAndBadCountsAreRefused) {
  // The game registers its stages' own texts first; the texts given here
  // replace them.
  GameDriver d;
  d.toHome();
  std::vector<std::string> before;
  for (int s = 1; s <= 3; ++s) before.push_back(frame::hintText(9, s));
  frame::addHintTexts(9, {"look under the rug", "the key fits the door", "touch the door"});
  EXPECT_EQ(frame::hintText(9, 2), "the key fits the door");
  EXPECT_THROW(frame::addHintTexts(9, {}), std::invalid_argument);
  EXPECT_THROW(frame::addHintTexts(9, {"a", "b", "c", "d", "e"}), std::invalid_argument);
  EXPECT_THROW(frame::addHintTexts(30, {"a"}), std::invalid_argument);
  EXPECT_THROW(frame::addHintTexts(0, {"a"}), std::invalid_argument);
  EXPECT_EQ(frame::hintText(9, 1), "look under the rug");  // a refused call loses nothing

  d.root().jumpStop("st9");
  shell::app(d.root()).hint()->jumpStop(2);
  EXPECT_EQ(d.text("hint.bun.txt"), "look under the rug");
  frame::addHintTexts(9, std::move(before));
}

}  // namespace
