// Stage 25 played as a person would: the first thing given to the boy in bed
// decides (shaved ice, chili pepper or warm soup); the exit fails at every
// moment; the cool box's loose lid; a late chili dropped on him while the
// soup's clear runs and after its panel shows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/hint.h"
#include "frame/room.h"
#include "stage25_road.h"
#include "stage_play.h"
#include "testing/game_driver.h"

namespace {

// Ticks from the drop to the last frame of each ending.
constexpr int kIcePopEnds = 39, kChiliEnds = 29, kSoupEnds = 64;
constexpr int kSettle = 200;

class Stage25 : public stageplay::StagePlay {
 public:
  void enter() { enterStage(25); }
  // The caption of the picture the failure overlay shows.
  std::string failureCaption() {
    const rt::Look* l = d.get("game.gover.gmc.gimg").look();
    return l ? l->label : std::string();
  }
  rt::Node* coolBox() { return d.findClass(&board(), "Stage25PickupItem32"); }
  rt::Node* rack() { return d.findClass(&board(), "Stage25PickupItem33"); }
  rt::Node* soup() { return d.findClass(&board(), "Stage25PickupItem34"); }
  int boy() { return d.frame("game.bg.mirvMc"); }
  int kaze() { return d.frame("game.bg.kazeMc"); }
  // A named child of a part that has no instance name of its own.
  rt::Node* kid(rt::Node* n, const char* name) { return n ? n->child(name) : nullptr; }
  void tapKid(rt::Node* n, const char* name) { d.tap(kid(n, name), name); }

  void takeIcePop() {
    toView(3);
    tapKid(coolBox(), "hMc");
    d.tap("game.itWin.closeBtn");
  }
  void takeChili() {
    toView(2);
    tapKid(rack(), "hMc");
    d.tap("game.itWin.closeBtn");
  }
  void takeSoup() {
    toView(3);
    d.tap(soup(), "the pot of warm soup");
    d.tap("game.itWin.closeBtn");
  }
  void give(const std::string& item) {
    toView(2);
    d.drag("game." + item, "game.bg.mirvMc");
  }
  void tapExit() {
    toView(1);
    d.tap("game.bg.exitMc");
  }

  void expectFresh() {
    expectFreshFrame(3);
    EXPECT_EQ(d.frame("game.bg.exitMc"), 3);
    EXPECT_EQ(d.frame("game.bg.dBox"), 1);
    EXPECT_EQ(boy(), 1);
    EXPECT_EQ(kaze(), 1);
    EXPECT_EQ(frameOf(coolBox()), 1);
    EXPECT_EQ(frameOf(rack()), 1);
    EXPECT_EQ(frameOf(soup()), 1);
    for (const char* item : {"game.item32mc", "game.item33mc", "game.item34mc"})
      EXPECT_FALSE(d.exists(item)) << item;
  }
};

TEST_F(Stage25, PartsStandInOneViewClearOfTheControls) {
  enter();
  EXPECT_EQ(stageplay::placementFaults(board()), std::vector<std::string>{});
}

TEST_F(Stage25, RoadToTheClear) {
  enter();
  expectFresh();
  EXPECT_FALSE(board().aflag || board().bflag || board().cflag || board().itemflag);

  toView(3);
  d.tap(soup(), "the pot of warm soup");
  EXPECT_EQ(frameOf(soup()), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item34mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 34);
  d.tap("game.itWin.closeBtn");

  // Let go away from the boy: the soup comes back to its slot.
  toView(2);
  d.dragTo("game.item34mc", 320, 300);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item34mc"});
  EXPECT_EQ(boy(), 1);

  give("item34mc");
  EXPECT_EQ(boy(), 4);
  EXPECT_EQ(kaze(), 2);
  expectEnded();
  d.tick(38);
  EXPECT_EQ(count("truSE"), 0);
  d.tick();
  EXPECT_EQ(count("truSE"), 1);
  d.tick(kSoupEnds - 40);
  EXPECT_EQ(d.frame("game.sc"), 1);
  d.tick();
  EXPECT_EQ(d.frame("game.sc"), 2);
  expectClearedOnPictureOne(25);
  // The way out is the window his sneeze blew open, as the screen showed.
  const rt::Look* clear = d.get("game.sc.gmc.gimg").look();
  EXPECT_NE(clear ? clear->label.find("window") : std::string::npos, std::string::npos);
  expectEnded();
  nextFromTheClearPanel();
}

TEST_F(Stage25, RoadHelperReachesTheClear) {
  enter();
  road25(d);
  expectClearShown(25, 1);
}

// The shaved ice and the chili are each taken by a touch on them, not on their
// box or rack; the cool box's loose lid answers once the shaved ice is out.
TEST_F(Stage25, TheIcePopTheChiliAndTheLid) {
  enter();
  toView(3);
  const rt::Rect box = coolBox()->screenBounds();
  d.engine().touchDown(0, box.r - 10, box.b - 10);
  d.engine().touchUp(0, box.r - 10, box.b - 10);
  EXPECT_EQ(frameOf(coolBox()), 1);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(kid(coolBox(), "bakeMC"), nullptr) << "no lid to touch yet";

  tapKid(coolBox(), "hMc");
  EXPECT_EQ(frameOf(coolBox()), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item32mc"});
  EXPECT_EQ(d.frame("game.itWin.itMc"), 32);
  d.tap("game.itWin.closeBtn");
  d.engine().touchDown(0, box.r - 10, box.b - 10);
  d.engine().touchUp(0, box.r - 10, box.b - 10);
  EXPECT_EQ(d.trayNames().size(), 1u) << "taken once";
  EXPECT_EQ(frameOf(coolBox()), 2);
  EXPECT_EQ(count("kotoSE"), 0);
  tapKid(coolBox(), "bakeMC");
  EXPECT_EQ(count("kotoSE"), 1);
  EXPECT_EQ(frameOf(coolBox()), 3);
  d.tap(coolBox(), "the closed cool box");
  EXPECT_EQ(count("kotoSE"), 1);
  EXPECT_EQ(frameOf(coolBox()), 3);

  toView(2);
  const rt::Rect r = rack()->screenBounds();
  d.engine().touchDown(0, r.l + 10, r.b - 10);
  d.engine().touchUp(0, r.l + 10, r.b - 10);
  EXPECT_EQ(frameOf(rack()), 1);
  tapKid(rack(), "hMc");
  EXPECT_EQ(frameOf(rack()), 2);
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item32mc", "item33mc"}));
  EXPECT_EQ(d.frame("game.itWin.itMc"), 33);
  EXPECT_FALSE(board().aflag || board().bflag || board().cflag);
  EXPECT_EQ(boy(), 1);
  EXPECT_EQ(kaze(), 1);
}

// Every ending, and the late chili while the clear runs or after its panel.
struct Row {
  const char* name;
  std::function<void(Stage25&)> play;
  int failure;  // the failure picture on the overlay (0: none)
  bool cleared;
  std::set<int> album;
  int boy;
  // The failure picture's caption: why the attempt failed (null: a clear).
  const char* caption;
  std::function<void(Stage25&)> also = {};
};

constexpr const char* kExitShut = "locked: only the boy in bed can let you out";
constexpr const char* kChilled =
    "brr! the shaved ice chilled him and he sneezed: a cold wants warmth";
constexpr const char* kBurnt = "too hot! the chili burned his sore throat and he sneezed";

class Stage25Endings : public Stage25, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Row> rows() {
    auto lateChili = [](bool afterThePanel) {
      return [afterThePanel](Stage25& t) {
        t.takeSoup();
        t.give("item34mc");
        t.d.tick(10);
        // The spice rack, still armed, hands the chili into the ended attempt.
        t.tapKid(t.rack(), "hMc");
        t.d.tap("game.itWin.closeBtn");
        EXPECT_EQ(t.d.trayNames(), std::vector<std::string>{"item33mc"});
        if (afterThePanel) t.awaitClear();
        t.d.drag("game.item33mc", "game.bg.mirvMc");
        EXPECT_FALSE(t.d.exists("game.item33mc"));
      };
    };
    return {
        {"ExitAtOnce", [](Stage25& t) { t.tapExit(); }, 1, false, {2}, 1, kExitShut},
        {"ExitWithAllThreeInTray",
         [](Stage25& t) {
           t.takeIcePop();
           t.takeSoup();
           t.takeChili();
           t.tapExit();
         },
         1, false, {2}, 1, kExitShut},
        {"IcePop", [](Stage25& t) { t.takeIcePop(); t.give("item32mc"); }, 8, false, {2, 14}, 2,
         kChilled, [](Stage25& t) { EXPECT_EQ(t.count("donSE"), 1); }},
        {"Chili", [](Stage25& t) { t.takeChili(); t.give("item33mc"); }, 1, false, {2}, 3, kBurnt},
        {"Soup", [](Stage25& t) { road25(t.d); }, 0, true, {1}, 4, nullptr},
        // All three taken, the soup given first: the others leave the tray.
        {"AllThreeSoupFirst",
         [](Stage25& t) {
           t.takeChili();
           t.takeIcePop();
           t.takeSoup();
           t.give("item34mc");
         },
         0, true, {1}, 4, nullptr},
        {"AllThreeIcePopFirst",
         [](Stage25& t) {
           t.takeChili();
           t.takeSoup();
           t.takeIcePop();
           t.give("item32mc");
         },
         8, false, {2, 14}, 2, kChilled},
        // The late chili while the soup makes him well: the clear still
        // shows, and the chili changes nothing.
        {"LateChiliDuringTheClear", lateChili(false), 0, true, {1}, 4, nullptr,
         [](Stage25& t) { EXPECT_EQ(t.count("truSE"), 1); }},
        // ... and once the clear panel shows: the chili's failure plays behind
        // the panel, which stays on top and answers.
        {"LateChiliAfterTheClearPanel", lateChili(true), 1, true, {1, 2}, 3, kBurnt},
    };
  }
};

TEST_P(Stage25Endings, EndAsTheirRowSays) {
  const Row row = rows()[static_cast<std::size_t>(GetParam())];
  enter();
  row.play(*this);
  if (HasFatalFailure()) return;
  expectEnded();
  expectRowEnding(25, row.failure, row.cleared, 1, row.album, kSettle);
  EXPECT_EQ(boy(), row.boy);
  EXPECT_EQ(kaze(), row.boy == 1 ? 1 : 2);
  EXPECT_EQ(d.frame("game.bg.exitMc.endMc"), row.boy == 1 ? 2 : 1);
  if (row.caption) {
    EXPECT_EQ(failureCaption(), row.caption);
  }
  expectEnded();
  if (row.also) row.also(*this);

  retryFromTop(row.cleared);
  expectFresh();
}

INSTANTIATE_TEST_SUITE_P(Table, Stage25Endings, stageplay::everyRow<Stage25Endings>(),
                         stageplay::rowName<Stage25Endings>);

// Each ending's panel or overlay comes on its clip's last frame, not before.
struct Timing {
  const char* name;
  const char* item;
  int ends;
  bool cleared;
};

class Stage25Timing : public Stage25, public ::testing::WithParamInterface<Timing> {};

TEST_P(Stage25Timing, EndingShowsOnItsLastFrame) {
  const Timing c = GetParam();
  enter();
  const std::string item = c.item;
  if (item == "item32mc") takeIcePop();
  if (item == "item33mc") takeChili();
  if (item == "item34mc") takeSoup();
  give(item);
  d.tick(c.ends - 1);
  EXPECT_EQ(d.frame("game.sc"), 1);
  EXPECT_EQ(d.frame("game.gover"), 1);
  d.tick();
  EXPECT_EQ(d.frame(c.cleared ? "game.sc" : "game.gover"), 2);
}

INSTANTIATE_TEST_SUITE_P(Items, Stage25Timing,
                         ::testing::Values(Timing{"IcePop", "item32mc", kIcePopEnds, false},
                                           Timing{"Chili", "item33mc", kChiliEnds, false},
                                           Timing{"Soup", "item34mc", kSoupEnds, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stage25, ExitTouchedAgainWhileItFailsDoesNothing) {
  enter();
  tapExit();
  d.tick(5);
  d.tap("game.bg.exitMc");
  EXPECT_EQ(d.frame("game.bg.exitMc"), 3);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(count("doorSE"), 0);
  EXPECT_EQ(d.frame("game.bg.dBox"), 1) << "the wardrobe never moves";
}

TEST_F(Stage25, RestartFromTheMenuWithEverythingTaken) {
  enter();
  takeIcePop();
  takeChili();
  takeSoup();
  retryFromMenu();
  expectFresh();
}

TEST_F(Stage25, HintsShowTheirThreeStepsInOrder) {
  enter();
  expectHintSteps(25, {"boy in bed", "pot of warm soup", "pot of warm soup"});
}

}  // namespace
