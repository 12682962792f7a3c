// Stage 16 played as a person would: the freeze and the snow in either order,
// the walk across decided by them, the endings that show the middle view, and
// the silent door that always fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stage16_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

class Stage16 : public stageplay::StagePlay {
 public:
  void SetUp() override {
    d.toHome();
    d.enterStage(16);
  }
  int crossFrame() { return frameOf("Stage16CrossProp"); }
  int snowFrame() { return frameOf("Stage16SnowProp"); }
  void freeze() {
    toView(1);
    d.tap(part("Stage16CoverProp"), "the cooler");
    d.tap(part("Stage16Pickup"), "the ice charm");
    d.tap("game.itWin.closeBtn");
    toView(2);
    d.drag("game.item19mc", "game.bg.komenMc.hMc");
    d.tickUntil([&] { return board().cflag; }, 100);
  }
  void clump(const char* name) {
    toView(3);
    d.tap(part("Stage16SnowProp")->child(name), name);
  }
  void snowDown() {
    clump("snow1Mc");
    clump("snow2Mc");
  }
  void walk() {
    toView(2);
    d.tap(part("Stage16CrossProp"), "walk across");
  }
};

TEST_F(Stage16, RoadToTheClear) {
  EXPECT_EQ(d.frame("game.bg.dBox"), 3);
  EXPECT_EQ(board().dflag, 3);
  toView(1);
  d.tap(part("Stage16CoverProp"), "the cooler");
  EXPECT_EQ(count("katyaSE"), 1);
  d.tap(part("Stage16Pickup"), "the ice charm");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item19mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 19);
  d.tap("game.itWin.closeBtn");
  toView(2);
  d.drag("game.item19mc", "game.bg.komenMc.hMc");
  EXPECT_EQ(d.frame("game.bg.komenMc"), 2);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tick(18);
  EXPECT_FALSE(board().cflag);
  d.tick(1);
  EXPECT_TRUE(board().cflag);
  EXPECT_EQ(count("iceSE"), 1);
  EXPECT_TRUE(d.visible("game.leftBtn"));

  clump("snow1Mc");
  EXPECT_TRUE(board().aflag);
  EXPECT_FALSE(board().bflag);
  EXPECT_EQ(snowFrame(), 1);
  EXPECT_EQ(count("dosaSE"), 1);
  clump("snow2Mc");
  EXPECT_EQ(snowFrame(), 2);
  EXPECT_TRUE(board().bflag);
  EXPECT_EQ(count("dosaSE"), 2);

  walk();
  EXPECT_EQ(crossFrame(), 3);
  expectEnded();
  // The ending shows the middle view at its frame 10, wherever the board
  // stands then; the view number is left as it is.
  board().x = 0;
  d.tick(8);
  EXPECT_EQ(board().x, 0);
  d.tick(1);
  EXPECT_EQ(board().x, -624);
  EXPECT_EQ(room().stflag, 2);
  awaitClear();
  EXPECT_EQ(count("truSE"), 1);
  expectClearedOnPictureOne(16);
  EXPECT_EQ(d.integer("fcat9"), 0);
}

// Every way the walk and the door end, by the state they are reached in.
struct EndCase {
  const char* name;
  std::function<void(Stage16&)> before;
  bool door;          // the door touched, else the walk
  int crossFrame;     // the walk's ending frame (1: untouched)
  int picture;        // failure picture shown
  const char* fcat;   // album key marked
};

class Stage16Ends : public Stage16, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Stage16Ends, EndInTheirPicture) {
  const EndCase& c = GetParam();
  c.before(*this);
  if (c.door) {
    toView(1);
    d.tap("game.bg.dBox");
    EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
    EXPECT_EQ(count("doorSE") + count("keySE"), 0) << "the stage-16 door is silent";
  } else {
    walk();
  }
  EXPECT_EQ(crossFrame(), c.crossFrame);
  expectEnded();
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), c.picture);
  EXPECT_EQ(d.integer(c.fcat), 1);
  EXPECT_FALSE(d.flag("stc17"));
  EXPECT_EQ(d.frame("game.sc"), 1);
  if (!c.door) {
    EXPECT_EQ(board().x, -624);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stage16Ends,
    ::testing::Values(
        EndCase{"WalkAtOnceSinks", [](Stage16&) {}, false, 2, 5, "fcat9"},
        EndCase{"WalkSnowDownNoFreezeSinks", [](Stage16& t) { t.snowDown(); }, false, 2, 5, "fcat9"},
        EndCase{"WalkFrozenSnowUpIsBuried", [](Stage16& t) { t.freeze(); }, false, 4, 5, "fcat9"},
        EndCase{"WalkFrozenOneClumpIsBuried",
                [](Stage16& t) {
                  t.freeze();
                  t.clump("snow2Mc");
                },
                false, 4, 5, "fcat9"},
        EndCase{"DoorAtOnce", [](Stage16&) {}, true, 1, 1, "fcat2"},
        EndCase{"DoorWhenAllIsReady",
                [](Stage16& t) {
                  t.freeze();
                  t.snowDown();
                },
                true, 1, 1, "fcat2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The snow first, the freeze after: only the flags at the walk count.
TEST_F(Stage16, SnowBeforeTheFreezeAlsoClears) {
  snowDown();
  freeze();
  walk();
  EXPECT_EQ(crossFrame(), 3);
  awaitClear();
  EXPECT_TRUE(d.flag("stc17"));
}

TEST_F(Stage16, AFallenClumpAndTheWalkAnswerOnce) {
  clump("snow1Mc");
  rt::Node* fallen = part("Stage16SnowProp")->child("snow1Mc");
  d.tap(fallen, "the fallen clump");
  EXPECT_EQ(snowFrame(), 1) << "a fallen clump does not bring the rest down";
  walk();
  EXPECT_EQ(crossFrame(), 2);
  d.tap(part("Stage16CrossProp"), "walk across again");
  EXPECT_EQ(crossFrame(), 2) << "the decision is final";
}

TEST_F(Stage16, CharmOffTheLakeReturnsToTheTray) {
  toView(1);
  d.tap(part("Stage16CoverProp"), "the cooler");
  d.tap(part("Stage16Pickup"), "the ice charm");
  d.tap("game.itWin.closeBtn");
  d.dragTo("game.item19mc", 320, 700);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item19mc"});
  EXPECT_EQ(d.get("game.item19mc").x, 80);
  EXPECT_EQ(d.frame("game.bg.komenMc"), 1);
}

// The open cooler, and the first snow clump once it answered, touched
// again: the cooler answers nothing, and the first clump does not bring the
// snow down in place of the second.
TEST_F(Stage16, PartsThatAnswerOnceDoNotAnswerAgain) {
  freeze();
  toView(1);
  answeronce::expectNoSecondAnswer(d, part("Stage16CoverProp"), "the open cooler");
  clump("snow1Mc");
  answeronce::expectNoSecondAnswer(d, part("Stage16SnowProp")->child("snow1Mc"),
                                   "the first snow clump");
  clump("snow2Mc");
  EXPECT_EQ(snowFrame(), 2);
  toView(2);
  d.tap(part("Stage16CrossProp"), "walk across");
  awaitClear();
  EXPECT_TRUE(d.flag("stc17"));
}

}  // namespace
