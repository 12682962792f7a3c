// What the stage benchmarks share: ticks of a stage while its animations run,
// each run of them started afresh from the menu's restart outside the timing.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "testing/game_driver.h"

namespace benchstage {

// Enters stage k, runs `start` from its play frame, then times single ticks;
// after `ticks` of them the attempt is restarted and `start` runs again.
inline void tickWhileRunning(benchmark::State& state, int k,
                             const std::function<void(drive::GameDriver&)>& start, int ticks) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(k);
  start(d);
  int left = ticks;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      d.tap("game.meBtn");
      d.tap("me.reBtn");
      d.awaitPlay();
      start(d);
      left = ticks;
      state.ResumeTiming();
    }
    d.tick();
    --left;
  }
}

}  // namespace benchstage
