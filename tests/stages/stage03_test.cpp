// Stage 3 played as a person would: three buckets into the spring, the
// mallet onto the boulder, then the tunnel; the door, the old man and the
// monkey as traps, and what happens when a trap is touched after the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "testing/game_driver.h"
#include "stage03_play.h"
#include "stage03_road.h"
#include "answer_once.h"
#include "stage_play.h"

namespace {

// The boulder's roll reaches its frame 40 on the 39th tick after the drop.
constexpr int kRolled = 39;
// A 30-frame ending shows its panel or overlay on the 29th tick.
constexpr int kEnding = 29;

class Stage3 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(3); }
  rt::Clip& clip(rt::Node* n) { return dynamic_cast<rt::Clip&>(*n); }
  int spring() { return d.frame("game.bg.onsenMc"); }
  int rock() { return d.frame("game.bg.iwaMc"); }
  int tunnel() { return d.frame("game.bg.anaMc"); }
  rt::Node* monkey() { return d.findClass(&board(), "Stage3FailProp"); }
  rt::Node* mallet() { return d.findClass(&board(), "Stage3PickupItem6"); }

  void tapDoor() {
    toView(1);
    d.tap("game.bg.dBox");
  }
  void tapMonkey() {
    toView(2);
    d.tap(monkey(), "the monkey");
  }
  void tapOji() {
    toView(3);
    d.tap("game.bg.ojiMc");
  }
  void tapTunnel() {
    toView(3);
    d.tap("game.bg.anaMc");
  }
  void pourThree() {
    stage03::fillThreeBuckets(d);
    for (int i = 0; i < 3; ++i) stage03::pour(d);
  }
  // Up to the mallet dropped on the boulder, which starts rolling.
  void boulderRolling() {
    pourThree();
    stage03::takeMallet(d);
    stage03::knockBoulder(d);
  }
  void boulderRolled() {
    boulderRolling();
    d.tickUntil([&] { return d.visible("game.leftBtn"); }, 100);
  }

  void expectFresh() {
    expectFreshFrame();
    EXPECT_FALSE(board().aflag);
    EXPECT_EQ(spring(), 1);
    EXPECT_EQ(rock(), 1);
    EXPECT_EQ(tunnel(), 1);
    EXPECT_EQ(oji(), 1);
    EXPECT_EQ(d.frame("game.bg.dBox"), 1);
    EXPECT_EQ(clip(monkey()).frame(), 1);
    EXPECT_EQ(clip(stage03::jar(d, 1)).frame(), 1);
    EXPECT_EQ(clip(stage03::jar(d, 2)).frame(), 1);
    EXPECT_EQ(clip(stage03::tap(d)).frame(), 1);
    EXPECT_EQ(mallet(), nullptr);
  }
};

TEST_F(Stage3, PartsStandInOneViewClearOfTheControls) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage3, RoadToTheClear) {
  enter();
  EXPECT_EQ(board().dflag, 1);
  EXPECT_FALSE(board().aflag || board().itemflag);

  // Each bucket: a first touch opens its jar or tap, the second fills it; the
  // window shows picture 5 whichever pickup gave it.
  struct Source {
    int view;
    rt::Node* pickup;
  };
  const std::vector<Source> sources = {
      {stage03::kJarView, stage03::jar(d, 1)}, {stage03::kJarView, stage03::jar(d, 2)}, {2, stage03::tap(d)}};
  std::size_t held = 0;
  for (const Source& s : sources) {
    toView(s.view);
    d.tap(s.pickup, "a bucket's pickup");
    EXPECT_EQ(clip(s.pickup).frame(), 2);
    EXPECT_EQ(d.trayNames().size(), held) << "the opening touch hands nothing out";
    EXPECT_EQ(d.frame("game.itWin"), 1);
    d.tap(s.pickup, "a bucket's pickup");
    EXPECT_EQ(clip(s.pickup).frame(), 3);
    EXPECT_EQ(d.trayNames().size(), ++held);
    EXPECT_EQ(d.frame("game.itWin"), 2);
    EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
    EXPECT_FALSE(d.visible("game.leftBtn") || d.visible("game.rightBtn"));
    d.tap(s.pickup, "a spent pickup");
    EXPECT_EQ(d.trayNames().size(), held);
    d.tap("game.itWin.closeBtn");
  }
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item5mc", "item5mc", "item5mc"}));

  // Three pours: the spring stops on 2 and 3, then fills from frame 4 on.
  toView(2);
  for (int f : {2, 3}) {
    stage03::pour(d);
    EXPECT_EQ(spring(), f);
    EXPECT_EQ(count("potySE"), f - 1);
  }
  EXPECT_EQ(mallet(), nullptr);
  stage03::pour(d);
  EXPECT_EQ(count("potySE"), 3);
  EXPECT_EQ(spring(), 5);
  EXPECT_TRUE(d.trayNames().empty());
  d.tick(9);
  EXPECT_EQ(count("seiSE"), 0);
  d.tick(1);
  EXPECT_EQ(spring(), 15);
  EXPECT_EQ(count("seiSE"), 1);
  EXPECT_EQ(mallet(), nullptr) << "the mallet floats up only on the full spring";
  d.tick(28);
  EXPECT_EQ(spring(), 43);
  d.tick(1);
  EXPECT_EQ(spring(), 44);
  d.tick(5);
  EXPECT_EQ(spring(), 44);

  // The mallet, onto the boulder.
  d.tap(mallet(), "the mallet");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item6mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 6);
  d.tap("game.itWin.closeBtn");
  stage03::knockBoulder(d);
  EXPECT_EQ(rock(), 2);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.tick(21);
  EXPECT_EQ(count("gogoSE"), 0);
  d.tick(1);
  EXPECT_EQ(count("gogoSE"), 1);
  d.tick(kRolled - 23);
  EXPECT_FALSE(board().aflag);
  d.tick(1);
  EXPECT_TRUE(board().aflag);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));

  d.tap("game.bg.anaMc");
  EXPECT_EQ(tunnel(), 2);
  expectEnded();
  EXPECT_FALSE(d.flag("stc4"));
  expectClearAfter(kEnding);
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 2);
  EXPECT_TRUE(d.flag("stc4"));
  EXPECT_EQ(d.integer("fcat1"), 1);
  EXPECT_EQ(d.integer("fcat4"), 1);
  EXPECT_EQ(d.integer("fcat2"), 0);
  EXPECT_EQ(d.frame("game.gover"), 1);
}

// The tunnel is inert until the boulder's roll has ended, and stays armed.
TEST_F(Stage3, TunnelOpensFromTheBouldersLastFrameOn) {
  enter();
  tapTunnel();
  EXPECT_EQ(tunnel(), 1);
  pourThree();
  stage03::takeMallet(d);
  // The mallet dropped on the tunnel comes back and moves nothing.
  toView(3);
  d.drag("game.item6mc", "game.bg.anaMc");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item6mc"});
  EXPECT_EQ(rock(), 1);
  EXPECT_EQ(tunnel(), 1);

  stage03::knockBoulder(d);
  d.tick(kRolled - 1);
  d.tap("game.bg.anaMc");
  EXPECT_EQ(tunnel(), 1) << "one tick before the boulder has rolled aside";
  EXPECT_TRUE(d.visible("game.meBtn"));
  d.tick(1);
  d.tap("game.bg.anaMc");
  EXPECT_EQ(tunnel(), 2);
  expectEnded();
  awaitClear();
  expectClearShown(3, 2);
}

// The spring's frame counts the buckets poured on its water, nothing else.
TEST_F(Stage3, SpringCountsThePoursOnItsWater) {
  enter();
  stage03::fillThreeBuckets(d);
  toView(2);
  struct Drop {
    const char* what;
    std::function<void()> drop;
    int spring;
    int poured;
    std::vector<double> slots;
  };
  auto pour = [&] { d.drag("game.item5mc", "game.bg.onsenMc.hMc"); };
  auto onto = [&](rt::Node* n) {
    return [this, n] {
      rt::Rect b = n->screenBounds();
      d.dragTo("game.item5mc", (b.l + b.r) / 2, (b.t + b.b) / 2);
    };
  };
  const std::vector<Drop> drops = {
      {"away from everything", [&] { d.dragTo("game.item5mc", 520, 300); }, 1, 0, {80, 200, 320}},
      {"on the monkey", onto(monkey()), 1, 0, {80, 200, 320}},
      {"on the water", pour, 2, 1, {80, 200}},
      {"on the spent tap", onto(stage03::tap(d)), 2, 1, {80, 200}},
      {"on the water again", pour, 3, 2, {80}},
      {"the last on the water", pour, 5, 3, {}},
  };
  for (const Drop& drop : drops) {
    SCOPED_TRACE(drop.what);
    drop.drop();
    EXPECT_EQ(spring(), drop.spring);
    EXPECT_EQ(count("potySE"), drop.poured);
    std::vector<double> slots;
    for (auto& item : room().itemMcList)
      if (auto* it = item.get()) {
        slots.push_back(it->x);
        EXPECT_EQ(it->y, 980);
      }
    EXPECT_EQ(slots, drop.slots);
  }
}

// Every ending of the stage, and the traps touched after an ending.
struct EndRow {
  const char* name;
  std::function<void(Stage3&)> play;  // up to and including the touches that end it
  int failure;                        // the failure picture shown; 0: no overlay
  bool clear;                         // the clear panel shows (picture 2)
  std::vector<std::string> tray;      // what the tray holds after the end
  const char* caption = nullptr;      // what the failure picture says (checked when given)
};

// The door is no way out at any moment, and says where the way out is.
constexpr const char* kNoWayOut = "locked for good: the way out is the tunnel";

class Stage3Endings : public Stage3, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<EndRow> rows() {
    return {
        {"Clear", [](Stage3& t) { road03(t.d); }, 0, true, {}},
        {"DoorAtOnce", [](Stage3& t) { t.tapDoor(); }, 1, false, {}, kNoWayOut},
        {"DoorWithBucketsInTheTray",
         [](Stage3& t) {
           stage03::fillThreeBuckets(t.d);
           t.tapDoor();
         },
         1, false, {}},
        {"DoorAfterTheBoulderRolled",
         [](Stage3& t) {
           t.boulderRolled();
           t.tapDoor();
         },
         1, false, {}, kNoWayOut},
        {"MonkeyAtOnce", [](Stage3& t) { t.tapMonkey(); }, 1, false, {}},
        {"MonkeyWhileTheSpringFills",
         [](Stage3& t) {
           t.pourThree();
           t.d.tick(10);
           t.tapMonkey();
         },
         1, false, {}},
        {"OldManAtOnce", [](Stage3& t) { t.tapOji(); }, 1, false, {}},
        // The boulder's last frame gives the arrows back after the end: they
        // stay ended.
        {"OldManWhileTheBoulderRolls",
         [](Stage3& t) {
           t.boulderRolling();
           t.d.tick(10);
           t.tapOji();
         },
         1, false, {}},
        // The old man's Reset took the tunnel's handler: it no longer opens.
        {"OldManAfterTheBoulderRolled",
         [](Stage3& t) {
           t.boulderRolled();
           t.tapOji();
           t.tapTunnel();
         },
         1, false, {}},
        // The old man stays armed through the tunnel's clear: the clear counts
        // and its panel stands over his overlay.
        {"OldManWhileTheTunnelClears",
         [](Stage3& t) {
           t.boulderRolled();
           t.tapTunnel();
           t.d.tick(10);
           t.tapOji();
         },
         1, true, {}},
        {"OldManOneTickBeforeTheClearPanel",
         [](Stage3& t) {
           t.boulderRolled();
           t.tapTunnel();
           t.d.tick(28);
           t.tapOji();
         },
         1, true, {}},
        // A water jar stays armed after the end and still hands out its bucket.
        {"JarAfterTheDoor",
         [](Stage3& t) {
           t.tapDoor();
           rt::Node* jar = stage03::jar(t.d, 2);
           t.d.tap(jar, "the jar");
           t.d.tap(jar, "the jar");
         },
         1, false, {"item5mc"}},
    };
  }
};

TEST_P(Stage3Endings, EndOnTheirPictures) {
  const EndRow r = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  r.play(*this);
  awaitEnding(r.failure != 0, r.clear);

  expectEndingPictures(3, r.failure, r.clear, 2);
  EXPECT_EQ(d.integer("fcat1"), r.clear ? 1 : 0);
  EXPECT_EQ(d.integer("fcat4"), r.clear ? 1 : 0);
  EXPECT_EQ(d.integer("fcat2"), r.failure ? 1 : 0);
  EXPECT_EQ(d.integer("fcat3"), 0);

  if (r.caption) {
    EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, r.caption);
  }

  expectEndedWith(r.tray);
  expectArrowsDead();

  stageplay::leaveByTheTop(d);
}

INSTANTIATE_TEST_SUITE_P(Table, Stage3Endings, stageplay::everyRow<Stage3Endings>(),
                         stageplay::rowName<Stage3Endings>);

// The old man's overlay under the tunnel's clear panel paused the music;
// leaving by the panel's next starts it again.
TEST_F(Stage3, MusicPlaysOnAfterAClearOverAnOverlay) {
  enter();
  boulderRolled();
  tapTunnel();
  d.tick(10);
  tapOji();
  d.tickUntil([&] { return overlayShown() && d.frame("game.sc") == 2; }, 100);
  d.tickUntil([&] { return d.visible("game.sc.nextBtn"); }, 100);
  d.tap("game.sc.nextBtn");
  ASSERT_EQ(d.rootLabel(), "select");
  auto m = d.musicPlaying();
  EXPECT_NE(std::find(m.begin(), m.end(), "bgm.mp3"), m.end());
}

TEST_F(Stage3, RestartFromTheMenuWhileTheSpringFills) {
  enter();
  pourThree();
  d.tick(5);
  retryFromMenu();
  expectFresh();
  d.tick(60);
  EXPECT_EQ(spring(), 1);
}

TEST_F(Stage3, RetryFromTheClearPanelPlaysAgain) {
  enter();
  road03(d);
  retryFromPanel();
  expectFresh();
  road03(d);
  EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 2);
}

// What the screen tells before a touch: the monkey warns that it ends the
// try, and the spring says how many buckets it still wants.
TEST_F(Stage3, TheScreenWarnsAndCounts) {
  enter();
  const rt::Look* monkeyLook = monkey()->look();
  ASSERT_NE(monkeyLook, nullptr);
  EXPECT_NE(monkeyLook->label.find("do not touch"), std::string::npos) << monkeyLook->label;
  EXPECT_FALSE(monkeyLook->badge.empty());
  auto springSays = [&] { return d.get("game.bg.onsenMc").look()->label; };
  EXPECT_NE(springSays().find("3 buckets"), std::string::npos) << springSays();
  stage03::fillThreeBuckets(d);
  for (const char* left : {"2 more", "1 more"}) {
    stage03::pour(d);
    EXPECT_NE(springSays().find(left), std::string::npos) << springSays();
  }
}

TEST_F(Stage3, HintsShowTheirTwoSteps) {
  enter();
  expectHintSteps(3, {"spring", "tunnel"});
}

// Each emptied water pickup touched again once its bucket is in the tray:
// none hands out another, and the road still clears.
TEST_F(Stage3, PartsThatAnswerOnceDoNotAnswerAgain) {
  enter();
  stage03::fillBucket(d, stage03::kJarView, stage03::jar(d, 1));
  answeronce::expectNoSecondAnswer(d, stage03::jar(d, 1), "the emptied left jar");
  stage03::pour(d);
  stage03::fillBucket(d, 2, stage03::tap(d));
  answeronce::expectNoSecondAnswer(d, stage03::tap(d), "the used tap");
  stage03::pour(d);
  stage03::fillBucket(d, stage03::kJarView, stage03::jar(d, 2));
  answeronce::expectNoSecondAnswer(d, stage03::jar(d, 2), "the emptied right jar");
  stage03::pour(d);
  stage03::takeMallet(d);
  stage03::knockBoulder(d);
  d.tickUntil([&] { return d.visible("game.leftBtn"); }, 100);
  d.tap("game.bg.anaMc");
  awaitClear();
  EXPECT_TRUE(d.flag("stc4"));
}

}  // namespace
