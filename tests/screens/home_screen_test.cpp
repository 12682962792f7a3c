// The home screen: what a visit offers by the two progress keys, the coin
// rule before the tutorial is closed, random play and the note.
#include <cmath>

#include "home_fixture.h"

namespace {

using namespace homefx;

// Each test starts a new simulated game, writes the progress keys and then goes home, because a
// visit settles its coins, note and locks from the stored keys. Results are read from clip frames,
// alpha values and the root's label. Tests of a second visit change the keys while home is up and
// come back through the collection. Random play is made exact by queueing the number before the
// tap.
struct Visit {
  bool opflag, endflag;
  int coinAfter;       // stored balance 37 before the visit
  int note;            // messMc frame
  double capsuleAlpha;
  bool capsuleOpens;
  int title;           // topMc frame
  const char* start;   // where start leads
};
void PrintTo(const Visit& c, std::ostream* os) { *os << (c.opflag ? "opflag" : "no opflag") << ", " << (c.endflag ? "endflag" : "no endflag"); }

class HomeVisit : public ::testing::TestWithParam<Visit> {};

TEST_P(HomeVisit, OffersWhatTheKeysAllow) {
  const Visit& v = GetParam();
  GameDriver d;
  put(d, "opflag", v.opflag);
  put(d, "endflag", v.endflag);
  // 37 differs from the 100 that a visit may write, so a kept balance and a rewritten one cannot
  // be confused.
  put(d, "coin", std::int32_t{37});
  atHome(d);

  EXPECT_EQ(d.integer("coin"), v.coinAfter);
  EXPECT_EQ(d.frame("homeScreen.messMc"), v.note);
  EXPECT_DOUBLE_EQ(d.get("homeScreen.pgBtn").alpha, v.capsuleAlpha);
  // Random play looks locked until the ending, as the shut capsule machine does.
  EXPECT_DOUBLE_EQ(d.get("homeScreen.ranBtn").alpha, v.endflag ? 1.0 : 0.5);
  EXPECT_EQ(d.frame("homeScreen.topMc"), v.title);
  EXPECT_EQ(home(d).opflag, v.opflag);
  EXPECT_EQ(home(d).endflag, v.endflag);

  // The control is tapped even when it is dimmed: a locked machine must stay on frame 1, not
  // merely look shut.
  d.tap("homeScreen.pgBtn");
  EXPECT_EQ(d.frame("homeScreen.pgMc"), v.capsuleOpens ? 2 : 1);
  // Shuts the machine again so that start is tapped from the same state in every row.
  if (v.capsuleOpens) d.tap("homeScreen.pgMc.closeBtn");

  d.tap("homeScreen.stBtn");
  EXPECT_EQ(d.rootLabel(), v.start);
}

// opflag alone decides the coins, the note, the capsule machine and where start leads. endflag
// changes only the title and the look of random play, so an ending without a closed tutorial still
// leads to "op".
INSTANTIATE_TEST_SUITE_P(Keys, HomeVisit,
                         ::testing::Values(Visit{false, false, 100, 2, 0.5, false, 1, "op"},
                                           Visit{false, true, 100, 2, 0.5, false, 2, "op"},
                                           Visit{true, false, 37, 1, 1.0, true, 1, "select"},
                                           Visit{true, true, 37, 1, 1.0, true, 2, "select"}),
                         [](const auto& info) {
                           return std::string(info.param.opflag ? "Opflag" : "NoOpflag") +
                                  (info.param.endflag ? "_Endflag" : "_NoEndflag");
                         });

TEST(Home, FreshInstallWritesTheCoinsAndFlushes) {
  GameDriver d;
  atHome(d);
  EXPECT_EQ(d.integer("coin"), 100);
  const std::size_t set = findCall(d, "store.set(tapdoor, coin, 100)");
  ASSERT_NE(set, std::string::npos);
  // The search begins at the write's own index, so a flush made before the coins were set does not
  // count.
  EXPECT_NE(findCall(d, "store.flush(tapdoor", set), std::string::npos);
}

TEST(Home, EveryVisitBeforeTheTutorialSetsTheCoinsAgain) {
  GameDriver d;
  atHome(d);
  // Stands for a balance that was spent down. While opflag is unset the next visit puts it back to
  // 100; the second half repeats the same 3 with opflag set, and it is kept.
  put(d, "coin", std::int32_t{3});
  d.tap("homeScreen.messMc.closeBtn");
  revisitHome(d);
  EXPECT_EQ(d.integer("coin"), 100);
  EXPECT_EQ(d.frame("homeScreen.messMc"), 2);

  put(d, "opflag", true);
  put(d, "coin", std::int32_t{3});
  revisitHome(d);
  EXPECT_EQ(d.integer("coin"), 3);
  EXPECT_EQ(d.frame("homeScreen.messMc"), 1);
}

TEST(Home, NoControlIsLiveOnTheArrivalTick) {
  GameDriver d;
  // toHome() and not atHome(), which would wait for frame 2 and so miss the arrival tick under
  // test.
  d.toHome();
  ASSERT_EQ(d.frame("homeScreen"), 1);
  d.tap("homeScreen.stBtn");
  d.tap("homeScreen.ranBtn");
  EXPECT_EQ(d.rootLabel(), "home");
  // Frame 1 means neither note is up: the tap on random play did not bring up 3, and the first-run
  // note, 2, is not shown yet.
  EXPECT_EQ(d.frame("homeScreen.messMc"), 1);
  EXPECT_FALSE(d.exists("homeScreen.pBtn"));
  d.tick();
  d.tap("homeScreen.stBtn");
  EXPECT_EQ(d.rootLabel(), "op");
}

TEST(Home, RandomPlayIsLockedUntilTheEnding) {
  GameDriver d;
  atHome(d);
  ASSERT_EQ(d.frame("homeScreen.messMc"), 2);  // the first-run note
  d.tap("homeScreen.ranBtn");
  // The locked note replaces the first-run note directly, without that one being closed first.
  EXPECT_EQ(d.frame("homeScreen.messMc"), 3);
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_FALSE(rootOf(d).ranflag);
  EXPECT_EQ(d.sim().device().randomQueued(), 0u);
  // The lock is checked before the draw: a refused tap must not use up a random number.
  EXPECT_EQ(d.sim().calls().count("device", "uniform"), 0);

  // The control stays live, and the note closes with its own control.
  d.tap("homeScreen.messMc.closeBtn");
  EXPECT_EQ(d.frame("homeScreen.messMc"), 1);
  d.tap("homeScreen.ranBtn");
  EXPECT_EQ(d.frame("homeScreen.messMc"), 3);
  EXPECT_EQ(d.rootLabel(), "home");
}

struct Draw {
  double u;
  int stage;
};
void PrintTo(const Draw& c, std::ostream* os) { *os << "u " << c.u << " to stage " << c.stage; }

class RandomPlay : public ::testing::TestWithParam<Draw> {};

// The expected stage is floor(u * 29) + 1. For u = 0.5 that is 14.5, cut to 14, so stage 15.
TEST_P(RandomPlay, DrawsAStageUniformly) {
  GameDriver d;
  put(d, "endflag", true);  // opflag still false, unlock keys unset
  atHome(d);
  d.sim().device().pushRandom(GetParam().u);
  d.tap("homeScreen.ranBtn");
  EXPECT_EQ(d.rootLabel(), "st" + std::to_string(GetParam().stage));
  EXPECT_TRUE(rootOf(d).ranflag);
}

// Values sit 1e-9 to either side of a boundary, because exactly on it rounding would decide. The
// last is the largest double below 1, which must still give 29 and not 30.
INSTANTIATE_TEST_SUITE_P(Edges, RandomPlay,
                         ::testing::Values(Draw{0.0, 1}, Draw{1.0 / 29 - 1e-9, 1},
                                           Draw{1.0 / 29 + 1e-9, 2}, Draw{0.5, 15},
                                           Draw{28.0 / 29 - 1e-9, 28}, Draw{28.0 / 29 + 1e-9, 29},
                                           Draw{std::nextafter(1.0, 0.0), 29}),
                         [](const auto& info) {
                           // Stages 1 and 29 each occur twice, so the row index is added to keep
                           // the test names unique.
                           return "Stage" + std::to_string(info.param.stage) + "_row" +
                                  std::to_string(info.index);
                         });

TEST(Home, ComingBackFromRandomPlayKeepsItOn) {
  GameDriver d;
  put(d, "endflag", true);
  atHome(d);
  d.sim().device().pushRandom(0.0);
  d.tap("homeScreen.ranBtn");
  ASSERT_EQ(d.rootLabel(), "st1");
  // Jumps straight home from stage 1; the tick then brings the controls to life, so both the
  // arrival and frame 2 have had their chance to clear the flag.
  d.root().jumpStop("home");
  d.tick();
  EXPECT_TRUE(rootOf(d).ranflag);
}

}  // namespace
