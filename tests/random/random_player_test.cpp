// The random player over the whole game, from a fresh install and from a save
// with every stage open. TAPDOOR_RANDOM_START (the start value) and
// TAPDOOR_RANDOM_STEPS (how many steps) choose the run, so a failure replays
// exactly; without them a run of a fixed start value sized for the build.
#include "testing/random_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

#ifdef TAPDOOR_SANITIZED
constexpr int kSteps = 20000;  // the sanitizers make every step about ten times slower
#else
constexpr int kSteps = 250000;
#endif
constexpr std::uint64_t kStart = 1;

std::uint64_t fromEnv(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v, &end, 10);
  if (*end) {
    ADD_FAILURE() << name << "=\"" << v << "\" is not a whole number; using " << fallback;
    return fallback;
  }
  return n;
}

struct Beginning {
  const char* name;
  bool everyStageOpen;
  const char* startLabel = "";
};

void PrintTo(const Beginning& b, std::ostream* os) { *os << b.name; }

class RandomPlayer : public ::testing::TestWithParam<Beginning> {};

TEST_P(RandomPlayer, PlaysWithoutFaultLossOrLock) {
  drive::PlayPlan plan;
  plan.start = fromEnv("TAPDOOR_RANDOM_START", kStart);
  plan.steps = static_cast<int>(fromEnv("TAPDOOR_RANDOM_STEPS", kSteps));
  plan.everyStageOpen = GetParam().everyStageOpen;
  plan.startLabel = GetParam().startLabel;
  plan.shrinkSeconds = 45;  // with the run itself, well inside two minutes
  const drive::PlayReport r = drive::playRandomly(plan);
  EXPECT_FALSE(r.failed) << "random player, start value " << plan.start << ", from "
                         << (plan.everyStageOpen ? "a save with every stage open"
                                                 : "a fresh install")
                         << ":\n"
                         << r.text() << "\nreplay: TAPDOOR_RANDOM_START=" << plan.start
                         << " TAPDOOR_RANDOM_STEPS=" << plan.steps
                         << " tests/random_tests --gtest_filter='*" << GetParam().name
                         << "' (in the build folder)";
  if (!r.failed) {
    EXPECT_EQ(r.played, plan.steps);
  }
}

INSTANTIATE_TEST_SUITE_P(From, RandomPlayer,
                         ::testing::Values(Beginning{"FreshInstall", false},
                                           Beginning{"EveryStageOpen", true},
                                           // The final stage, its ending and the last screen.
                                           Beginning{"FinalStage", true, "end1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
