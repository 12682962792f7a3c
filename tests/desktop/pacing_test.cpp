// The fixed tick rate with bounded catch-up, and the swipe test.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/pacer.h"
#include "platform/desktop/swipe.h"

namespace {

using platform::desktop::SwipeTracker;
using platform::desktop::TickPacer;

struct PaceCase {
  const char* name;
  std::vector<double> nows;  // successive readings of the clock
  std::vector<int> due;      // ticks due at each
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class Pacing : public testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, TicksDue) {
  const PaceCase& c = GetParam();
  TickPacer p(100, 5);
  p.start(0);
  std::vector<int> got;
  for (double t : c.nows) got.push_back(p.due(t));
  EXPECT_EQ(got, c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    testing::Values(
        // One tick at the start, then one each 100 ms, none in between.
        PaceCase{"Steady", {0, 50, 100, 199, 200}, {1, 0, 1, 0, 1}},
        // A short stall: the missed ticks are run at once, by whole ticks.
        PaceCase{"CatchUpByWholeTicks", {0, 350}, {1, 3}},
        // A long stall runs at most five, then the beat starts again from
        // that moment: no run of catch-up frames afterwards.
        PaceCase{"LongStallIsBounded", {0, 10000, 10050, 10100}, {1, 5, 0, 1}},
        // Exactly at the fifth tick due: five, and nothing dropped.
        PaceCase{"FiveDueIsNotAStall", {0, 500, 550, 600}, {1, 5, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pacing, WaitIsTheTimeToTheNextTick) {
  TickPacer p(1000.0 / 30, 5);
  p.start(0);
  EXPECT_EQ(p.due(0), 1);
  EXPECT_NEAR(p.waitMs(10), 1000.0 / 30 - 10, 1e-9);
  EXPECT_EQ(p.waitMs(40), 0);
}

// --- swipes ---------------------------------------------------------------------

struct SwipeCase {
  const char* name;
  double dx, dy, ms;
  int want;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class Swipes : public testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, DecidedAtRelease) {
  const SwipeCase& c = GetParam();
  SwipeTracker s;
  s.down(0, 300, 500, 1000);
  EXPECT_EQ(s.up(0, 300 + c.dx, 500 + c.dy, 1000 + c.ms), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Swipes,
                         testing::Values(SwipeCase{"FastRight", 200, 10, 150, 1},
                                         SwipeCase{"FastLeft", -200, -20, 150, -1},
                                         SwipeCase{"TooShort", 50, 0, 100, 0},
                                         SwipeCase{"TooSlow", 300, 0, 900, 0},
                                         SwipeCase{"TooSteep", 120, 100, 150, 0},
                                         SwipeCase{"ATap", 0, 0, 80, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Swipes, FiresOnceDuringTheMoveAndNotAgainAtRelease) {
  SwipeTracker s;
  s.down(0, 300, 500, 0);
  EXPECT_EQ(s.move(0, 340, 500, 50), 0);
  EXPECT_EQ(s.move(0, 400, 505, 100), 1);
  EXPECT_EQ(s.move(0, 500, 505, 150), 0);
  EXPECT_EQ(s.up(0, 520, 505, 200), 0);
}

TEST(Swipes, OnlyThePrimaryTouchCounts) {
  SwipeTracker s;
  s.down(0, 300, 500, 0);
  s.down(1, 100, 100, 10);  // a second finger while the first is down
  EXPECT_EQ(s.up(1, 400, 100, 60), 0);
  EXPECT_EQ(s.up(0, 100, 500, 100), -1);
  // The next touch is followed afresh.
  s.down(1, 100, 100, 200);
  EXPECT_EQ(s.up(1, 300, 100, 300), 1);
}

}  // namespace
