// Cost of stage 2 on the whole game: one tick while the hero's and the old
// man's animations run, and a full scripted road from entering the stage to
// the clear panel.
#include <benchmark/benchmark.h>

#include <string_view>

#include "frame/board.h"
#include "frame/room.h"
#include "testing/game_driver.h"

namespace {

rt::Node* findClass(rt::Node* top, std::string_view cls) {
  if (!top) return nullptr;
  for (rt::Node* k : top->children()) {
    if (k->className() == cls) return k;
    if (rt::Node* r = findClass(k, cls)) return r;
  }
  return nullptr;
}

// Taps a part through the engine's hit-testing, at the first point of a grid
// over its bounds where it is on top.
void tapNode(drive::GameDriver& d, rt::Node* n) {
  rt::Rect b = n->screenBounds();
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      double x = b.l + (b.r - b.l) * (i + 0.5) / 5, y = b.t + (b.b - b.t) * (j + 0.5) / 5;
      for (rt::Node* h = d.engine().hitTest(x, y); h; h = h->holder())
        if (h == n) {
          d.engine().touchDown(0, x, y);
          d.engine().touchUp(0, x, y);
          return;
        }
    }
  throw drive::DriveError("stage 2 part not touchable");
}

frame::Room& room(drive::GameDriver& d) { return dynamic_cast<frame::Room&>(d.get("game")); }

// From the play frame: the candy taken, the window closed, view 2, the candy
// given to the hero. The chain runs from here.
void startChain(drive::GameDriver& d) {
  tapNode(d, findClass(room(d).bg(), "Stage2PickupItem2"));
  d.tap("game.itWin.closeBtn");
  d.tap("game.rightBtn");
  d.drag("game.item2mc", "game.bg.mirvMc");
}

// Ticks of the chain after the drop until the door stands on frame 3.
constexpr int kChainTicks = 19 + 70;

void BM_Stage2ChainTick(benchmark::State& state) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(2);
  startChain(d);
  int left = kChainTicks;
  for (auto _ : state) {
    if (left == 0) {
      // A fresh attempt from the menu's restart, then the chain again.
      state.PauseTiming();
      d.tap("game.meBtn");
      d.tap("me.reBtn");
      d.awaitPlay();
      startChain(d);
      left = kChainTicks;
      state.ResumeTiming();
    }
    d.tick();
    --left;
  }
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
