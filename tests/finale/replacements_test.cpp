// What takes the place of a running ending in the final scenes: items taken
// after the attempt has ended, dropped while a failure or the way on runs,
// and the sand touched while it runs, each lead to an ending of their own;
// the switch of the door room pressed while the door's failure runs plays
// the walk, and the failure still has the last word.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "final_play.h"

namespace {

using finalplay::FinalStage;

constexpr int kWayOn = 0;  // the scene is left for the next (or the ending)

struct Replacement {
  const char* name;
  int scene;
  std::function<void(FinalStage&)> play;
  int picture;  // the failure picture shown, or kWayOn
  std::set<int> album;  // the final scenes' album keys (17 to 22) marked on the way
};
void PrintTo(const Replacement& r, std::ostream* os) { *os << r.name; }

class Replaced : public FinalStage, public ::testing::WithParamInterface<Replacement> {};

TEST_P(Replaced, EndsOnTheEndingThatTookThePlace) {
  const Replacement& r = GetParam();
  enter(r.scene);
  const int at = d.rootFrame();
  r.play(*this);
  expectEnded();
  bool overlay = false;
  d.tickUntil(
      [&] {
        overlay = overlay || (d.rootFrame() == at && d.frame("game.gover") == 2);
        return overlay || d.rootFrame() != at;
      },
      400);
  if (r.picture == kWayOn) {
    EXPECT_FALSE(overlay) << "no failure overlay on the way on";
    EXPECT_TRUE(d.rootFrame() == at + 1 || d.rootLabel() == "end7") << d.rootLabel();
  } else {
    ASSERT_TRUE(overlay);
    EXPECT_EQ(d.frame("game.gover.gmc.gimg"), r.picture);
    d.tick(100);
    EXPECT_EQ(d.rootFrame(), at) << "the overlay waits for back or retry";
  }
  for (int k = 17; k <= 22; ++k)
    EXPECT_EQ(d.integer("fcat" + std::to_string(k)), r.album.count(k) ? 1 : 0) << "fcat" << k;
}

// Waits `ticks`, then takes the item and drops it on the target.
std::function<void(FinalStage&)> later(int ticks, int item, const char* target) {
  return [=](FinalStage& t) {
    t.d.tick(ticks);
    t.takeAndGive(item, target);
  };
}

const Replacement kReplacements[] = {
    // The sand touched while the mud or the dig runs brings it down.
    {"SandTouchedDuringTheMud", 2,
     [](FinalStage& t) {
       t.takeAndGive(53, "sunaMc");
       t.d.tick(10);
       t.d.tap("game.bg.sunaMc");
       EXPECT_EQ(t.part("sunaMc"), 2);
       EXPECT_EQ(t.part("ojiMc"), 42);
       EXPECT_EQ(t.part("redMc"), 42);
     },
     9, {17}},
    {"SandTouchedDuringTheDig", 2,
     [](FinalStage& t) {
       t.takeAndGive(54, "sunaMc");
       t.d.tick(10);
       t.d.tap("game.bg.sunaMc");
       EXPECT_EQ(t.part("sunaMc"), 2);
     },
     9, {17}},
    // The pickaxe taken after the touch failure started digs through after all.
    {"PickaxeDuringTheSandsFall", 2,
     [](FinalStage& t) {
       t.d.tap("game.bg.sunaMc");
       later(10, 54, "sunaMc")(t);
       EXPECT_EQ(t.part("sunaMc"), 4);
     },
     kWayOn, {}},
    {"ExtinguisherDuringTheFirewoodsBlaze", 3,
     [](FinalStage& t) {
       t.takeAndGive(57, "honouMc");
       later(10, 55, "honouMc")(t);
       EXPECT_EQ(t.part("honouMc"), 4);
     },
     kWayOn, {}},
    {"OilDuringTheSpray", 3,
     [](FinalStage& t) {
       t.takeAndGive(55, "honouMc");
       later(20, 56, "honouMc")(t);
       EXPECT_EQ(t.part("honouMc"), 3);
     },
     11, {19}},
    {"BoatDuringTheRocksSplash", 4,
     [](FinalStage& t) {
       t.takeAndGive(60, "mizuMc");
       later(10, 59, "mizuMc")(t);
       EXPECT_EQ(t.part("mizuMc"), 4);
       EXPECT_EQ(t.count("katkatSE"), 1);
     },
     kWayOn, {}},
    {"BoatDuringTheAnchorsSplash", 4,
     [](FinalStage& t) {
       t.takeAndGive(58, "mizuMc");
       later(30, 59, "mizuMc")(t);
       EXPECT_EQ(t.part("mizuMc"), 4);
     },
     kWayOn, {}},
    {"RockDuringTheCrossing", 4,
     [](FinalStage& t) {
       t.takeAndGive(59, "mizuMc");
       later(40, 60, "mizuMc")(t);
       EXPECT_EQ(t.part("mizuMc"), 2);
     },
     12, {20}},
    // The dog's run starts 19 ticks after the meat; the rolling barrel calls
    // it off a wrong item for 20 more.
    {"LogEarlyInTheDogsRunIsUndone", 5,
     [](FinalStage& t) {
       t.takeAndGive(63, "baruMc");
       later(19 + 5, 61, "inuMc")(t);
       EXPECT_EQ(t.part("inuMc"), 2);
       t.d.tickUntil([&] { return t.part("inuMc") == 4; }, 40);
       EXPECT_EQ(t.part("inuMc"), 4) << "back on the barrel's trail";
       EXPECT_EQ(t.count("dogSE"), 2) << "the run starts again from its first frame";
     },
     kWayOn, {}},
    {"LogLateInTheDogsRunTurnsItIntoAFailure", 5,
     [](FinalStage& t) {
       t.takeAndGive(63, "baruMc");
       later(19 + 25, 61, "inuMc")(t);
       EXPECT_EQ(t.part("inuMc"), 2);
     },
     13, {21}},
    // The pin taken while the feather's failure runs starts the chase.
    {"PinDuringTheFeathersFury", 6,
     [](FinalStage& t) {
       t.take("ojimirvMc");
       t.takeAndGive(64, "ojiMc");
       t.d.tickUntil([&] { return t.part("ojimirvMc") == 2; }, 100);
       t.give(65, "redMc");
       EXPECT_EQ(t.part("redMc"), 2);
       t.d.tick(10);
       t.take("ojimirvMc");
       t.give(66, "redMc");
       EXPECT_EQ(t.part("redMc"), 3);
     },
     kWayOn, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, Replaced, ::testing::ValuesIn(kReplacements),
                         [](const auto& info) { return std::string(info.param.name); });

// Everywhere else a running failure holds: the red figure's wake-up at the
// end of the opening does not take away the feather's failure.
TEST_F(FinalStage, TheFeatherBeforeTheRedFigureWakesStillFails) {
  d.toHome();
  d.enterScene(6);
  d.tick(5);
  ASSERT_EQ(part("redMc"), 4) << "still asleep";
  take("ojimirvMc");
  give(65, "redMc");
  ASSERT_EQ(part("redMc"), 2);
  d.tick(40);
  EXPECT_EQ(part("redMc"), 2);
  awaitFailure();
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 14);
}

// Once the failure overlay shows, the failure stands: an item taken while
// the failure ran lies above the overlay, and dropped then it still moves its
// part behind the overlay, but the scene is not left that way; retry plays
// it again.
TEST_F(FinalStage, AnItemDroppedOnceTheOverlayShowsLeadsNowhere) {
  enter(2);
  const int at = d.rootFrame();
  d.tap("game.bg.sunaMc");
  take("pk54");
  awaitFailure();
  d.drag("game.item54mc", "game.bg.sunaMc");
  d.tick(120);
  EXPECT_EQ(d.rootFrame(), at);
  EXPECT_EQ(d.frame("game.gover"), 2);
  EXPECT_EQ(d.frame("game.tenkanMc"), 1);
  EXPECT_EQ(d.topPanel(), "failure overlay");
  retryFromOverlay();
  EXPECT_EQ(d.rootFrame(), at);
  EXPECT_EQ(part("sunaMc"), 1);
}

// --- The door room: the switch pressed while the door's failure runs ----------------------

class DoorThenSwitch : public FinalStage {
 protected:
  // The door fails; the switch, pressed twice meanwhile, plays the walk and
  // stops the music; the failure overlay shows and stays.
  void play() {
    enter(1);
    at = d.rootFrame();
    d.tap("game.bg.dBox");
    d.tick(5);
    d.tap("game.bg.trigMc");
    d.tap("game.bg.trigMc");
    EXPECT_EQ(part("trigMc"), 3);
    d.tickUntil([&] { return part("ojiMc") == 3; }, 100);
    EXPECT_EQ(count("syunSE"), 1);
    EXPECT_FALSE(playing("bgm.mp3"));
    // The way on has played out: the failure still stands, on top.
    d.tick(40 + 30 + 10);
    ASSERT_EQ(d.rootFrame(), at);
    ASSERT_EQ(d.frame("game.gover"), 2);
    EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
    EXPECT_EQ(d.frame("game.tenkanMc"), 1) << "the transition waits";
    EXPECT_EQ(d.topPanel(), "failure overlay");
  }
  int at = 0;
};

TEST_F(DoorThenSwitch, BackLeadsToTheStageSelectWithMusic) {
  ASSERT_NO_FATAL_FAILURE(play());
  d.tap("game.gover.gmc.beBtn");
  ASSERT_EQ(d.rootLabel(), "select");
  d.tick();
  EXPECT_TRUE(playing("bgm.mp3"));
}

TEST_F(DoorThenSwitch, RetryPlaysTheDoorRoomAgainWithoutMusic) {
  ASSERT_NO_FATAL_FAILURE(play());
  d.tap("game.gover.gmc.reBtn");
  d.awaitPlay();
  ASSERT_EQ(d.rootFrame(), at);
  EXPECT_FALSE(playing("bgm.mp3"));
  d.tap("game.bg.trigMc");
  d.tap("game.bg.trigMc");
  d.tickUntil([&] { return part("ojiMc") == 3; }, 100);
  EXPECT_EQ(count("syunSE"), 2);
  ASSERT_NO_FATAL_FAILURE(awaitScene(2));
}

}  // namespace
