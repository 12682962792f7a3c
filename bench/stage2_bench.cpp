// Cost of stage 2 on the whole game: one tick while the hero's and the old
// man's animations run, and a full scripted road from entering the stage to
// the clear panel.
#include <benchmark/benchmark.h>

#include <string_view>

#include "frame/board.h"
#include "frame/room.h"
#include "stage_bench.h"
#include "testing/game_driver.h"

namespace {


// From the play frame: the candy taken, the window closed, view 2, the candy
// given to the hero. The chain runs from here.
void startChain(drive::GameDriver& d) {
  d.tap(d.findClass(&d.board(), "Stage2PickupItem2"), "the candy");
  d.tap("game.itWin.closeBtn");
  d.tap("game.rightBtn");
  d.drag("game.item2mc", "game.bg.mirvMc");
}

// Ticks of the chain after the drop until the door stands on frame 3.
constexpr int kChainTicks = 19 + 70;

void BM_Stage2ChainTick(benchmark::State& state) {
  benchstage::tickWhileRunning(state, 2, startChain, kChainTicks);
}
BENCHMARK(BM_Stage2ChainTick);

void BM_Stage2Road(benchmark::State& state) {
  drive::GameDriver d;
  d.toHome();
  for (auto _ : state) {
    d.enterStage(2);
    startChain(d);
    d.tick(kChainTicks);
    d.tap("game.bg.dBox");
    d.tickUntil([&] { return d.frame("game.sc") == 2; }, 100);
    d.root().jumpStop("select");
  }
}
BENCHMARK(BM_Stage2Road)->Unit(benchmark::kMillisecond);

}  // namespace
