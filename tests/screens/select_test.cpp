// The stage select: open and locked buttons from the store, select then
// enter, the home and album controls, and the end of random play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/room.h"
#include "screens/select.h"
#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;

class StageSelect : public ::testing::Test {
 public:
  drive::GameDriver d;

  void SetUp() override { d.toHome(); }

  platform::Store& store() { return d.sim().stores().open("tapdoor"); }
  void open(std::initializer_list<int> stages) {
    for (int k : stages) store().put("stc" + std::to_string(k), true);
  }
  void enter() {
    d.root().jumpStop("select");
    d.tick();  // the screen plays on to frame 2, where its controls go live
    ASSERT_EQ(d.frame("selectScreen"), 2);
  }
  static std::string st(int k) { return "selectScreen.st" + std::to_string(k); }
  int frame(int k) { return d.frame(st(k)); }
  int clicks() {
    auto s = d.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), "ClickSE"));
  }
  shell::AppRoot& app() { return shell::app(d.root()); }
};

TEST_F(StageSelect, EmptyStoreOpensOnlyStageOne) {
  enter();
  EXPECT_EQ(frame(1), 1);  // open
  for (int k = 2; k <= 30; ++k) EXPECT_EQ(frame(k), 1) << "button " << k << " locked";

  // A locked button: no handler, no sound, no change.
  d.tap(st(2));
  d.tap(st(30));
  EXPECT_EQ(frame(2), 1);
  EXPECT_EQ(frame(30), 1);
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(d.rootLabel(), "select");
}

TEST_F(StageSelect, KeysOpenTheirButtons) {
  open({2, 5, 30});
  store().put("stc7", false);
  enter();
  for (int k : {2, 5, 30}) EXPECT_EQ(frame(k), 2) << "button " << k << " open";
  for (int k : {3, 4, 6, 7, 29}) EXPECT_EQ(frame(k), 1) << "button " << k << " locked";
  auto* b5 = dynamic_cast<screens::StageSelectButton*>(&d.get(st(5)));
  ASSERT_NE(b5, nullptr);
  EXPECT_TRUE(b5->stc);
  EXPECT_EQ(b5->parentObject.get(), d.find("selectScreen"));
}

// A cleared stage (the next one's key set; the ending seen for the final
// stage) carries a tick; an open stage not yet cleared does not.
TEST_F(StageSelect, ClearedStagesCarryATick) {
  open({2, 3, 30});
  store().put("endflag", true);
  enter();
  auto badge = [&](int k) { return d.get(st(k)).look()->badge; };
  EXPECT_EQ(badge(1), "\u2705") << "stage 1 cleared: stc2";
  EXPECT_EQ(badge(2), "\u2705");
  EXPECT_EQ(badge(3), "") << "open, not yet cleared";
  EXPECT_EQ(badge(4), "") << "locked";
  EXPECT_EQ(badge(30), "\u2705") << "the ending seen";
}

TEST_F(StageSelect, OneSelectionAtATimeThenEnter) {
  open({2, 3});
  enter();
  d.tap(st(2));
  EXPECT_EQ(frame(2), 3);
  EXPECT_EQ(clicks(), 1);

  // Selecting another button returns the first to open.
  d.tap(st(3));
  EXPECT_EQ(frame(2), 2);
  EXPECT_EQ(frame(3), 3);
  EXPECT_EQ(clicks(), 2);

  // Button 1 has two frames: open 1, selected 2; it can be selected again
  // after losing its selection.
  d.tap(st(1));
  EXPECT_EQ(frame(1), 2);
  EXPECT_EQ(frame(3), 2);
  d.tap(st(2));
  EXPECT_EQ(frame(1), 1);
  d.tap(st(1));
  EXPECT_EQ(frame(1), 2);
  EXPECT_EQ(frame(2), 2);
  EXPECT_EQ(clicks(), 5);

  // A tap on the selected button enters its stage.
  d.tap(st(1));
  EXPECT_EQ(clicks(), 6);
  EXPECT_EQ(d.rootLabel(), "st1");
  d.awaitPlay();
  EXPECT_EQ(d.room().spec().stage, 1);
}

// Each button enters its own label; the last one the final stage.
TEST_F(StageSelect, ButtonsEnterTheirLabels) {
  for (int k : {2, 17, 29, 30}) {
    SCOPED_TRACE(k);
    open({k});
    enter();
    d.tap(st(k));
    d.tap(st(k));
    EXPECT_EQ(d.rootLabel(), screens::StageSelectButton::target(k));
  }
  EXPECT_EQ(screens::StageSelectButton::target(30), "end1");
  EXPECT_EQ(screens::StageSelectButton::target(12), "st12");
}

TEST_F(StageSelect, HomeAndAlbumControls) {
  enter();
  d.tap("selectScreen.album");
  EXPECT_EQ(d.rootLabel(), "album");
  EXPECT_EQ(clicks(), 1) << "the press button's click, once";

  enter();
  d.tap("selectScreen.home");
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_EQ(clicks(), 2);
}

TEST_F(StageSelect, ControlsLiveOnlyFromFrameTwo) {
  d.root().jumpStop("select");
  ASSERT_EQ(d.frame("selectScreen"), 1);
  d.tap("selectScreen.album");
  EXPECT_EQ(d.rootLabel(), "select");
  d.tick();
  d.tap("selectScreen.album");
  EXPECT_EQ(d.rootLabel(), "album");
}

TEST_F(StageSelect, NothingSurvivesAVisit) {
  open({4});
  enter();
  d.tap(st(4));
  ASSERT_EQ(frame(4), 3);
  d.tap("selectScreen.album");
  ASSERT_EQ(d.rootLabel(), "album");
  d.tap("albumScreen.ss.backBtn");
  ASSERT_EQ(d.rootLabel(), "select");
  d.tick();
  EXPECT_EQ(frame(4), 2) << "open, not selected";
  EXPECT_EQ(frame(1), 1);
}

TEST_F(StageSelect, ArrivingEndsRandomPlay) {
  app().ranflag = true;
  enter();
  EXPECT_FALSE(app().ranflag);
}

TEST_F(StageSelect, TheScreenWritesNothing) {
  open({2});
  const auto before = d.sim().calls().all().size();
  enter();
  d.tap(st(2));
  d.tap(st(1));
  for (std::size_t i = before; i < d.sim().calls().all().size(); ++i)
    EXPECT_EQ(d.sim().calls().all()[i].str().rfind("store.set", 0), std::string::npos)
        << d.sim().calls().all()[i].str();
}

TEST(StageSelectButtons, TableAndBadNumbers) {
  EXPECT_EQ(screens::StageSelectButton::className(1), "Stage1SelectButton");
  EXPECT_EQ(screens::StageSelectButton::className(30), "Stage30SelectButton");
  EXPECT_EQ(screens::StageSelectButton::key(1), "");
  EXPECT_EQ(screens::StageSelectButton::key(9), "stc9");
  EXPECT_THROW(screens::StageSelectButton(0), std::out_of_range);
  EXPECT_THROW(screens::StageSelectButton(31), std::out_of_range);
}

}  // namespace
