// Cost of stage 8 on the whole game: one tick while the right spring's steam
// rises beside the armed red figure, and the full scripted road from entering
// the stage to the clear panel.
#include <benchmark/benchmark.h>

#include "frame/board.h"
#include "frame/room.h"
#include "stage_bench.h"
#include "testing/game_driver.h"
#include "tests/stages/stage08_road.h"

namespace {

// From the play frame: the basket opened and emptied, the window closed, the
// salts dropped into the milky spring. The steam rises from here.
void startSteam(drive::GameDriver& d) {
  d.toView(3);
  rt::Node* basket = d.findClass(&d.board(), "Stage8PickupItem21");
  d.tap(basket, "the basket");
  d.tap(basket, "the open basket");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item21mc", "game.bg.onsen2Mc.hMc");
}

// Ticks of the right spring's animation after the drop.
constexpr int kSteamTicks = 64;

void BM_Stage8SteamTick(benchmark::State& state) {
  benchstage::tickWhileRunning(state, 8, startSteam, kSteamTicks);
}
BENCHMARK(BM_Stage8SteamTick);

void BM_Stage8Road(benchmark::State& state) {
  drive::GameDriver d;
  d.toHome();
  for (auto _ : state) {
    d.enterStage(8);
    road08(d);
    d.root().jumpStop("select");
  }
}
BENCHMARK(BM_Stage8Road)->Unit(benchmark::kMillisecond);

}  // namespace
