// The whole game played through by the scripted driver, as the journey test
// plays it: a fresh install (the file store in a temporary folder) through
// home, the opening, the tutorial, stages 1 to 29 by the stage select, the
// six final scenes, the ending movie and the last screen back home. Each run
// starts from a new install. `ticks` is the game time of one run and
// `realtime_x` how many times faster than the display clock it plays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "shell/settings.h"
#include "testing/roads.h"

namespace {

// One run on a new install, its removal included; false (with the error
// given to the benchmark) when the game could not be played through.
bool playOnce(benchmark::State& state, std::uint64_t& ticks) {
  drive::GameDriver d;
  try {
    drive::playWholeGame(d);
  } catch (const drive::DriveError& e) {
    state.SkipWithError(e.what());
    return false;
  }
  if (!d.flag("endflag")) {
    state.SkipWithError("the ending was not reached");
    return false;
  }
  ticks += d.engine().tickCount();
  return true;
}

void BM_WholeGame(benchmark::State& state) {
  const double tickRate = shell::Settings{}.tickRate;
  std::uint64_t ticks = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!playOnce(state, ticks)) break;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  if (ticks == 0 || wallSeconds <= 0) return;
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks),
                                               benchmark::Counter::kAvgIterations);
  // Game time over wall time.
  state.counters["realtime_x"] = static_cast<double>(ticks) / tickRate / wallSeconds;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
