// Cost of one tick plus one render of busy screens: the draw list built from
// the tree and painted by SDL's software renderer into an offscreen surface
// at the logical size (640 x 1136), placeholders and labels as a person
// without art sees them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/assets.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/painter.h"
#include "frame/board.h"
#include "testing/game_driver.h"

namespace {

namespace pd = platform::desktop;

struct Quiet : platform::Log {
  void line(std::string_view) override {}
};

// `pictures` false: no emoji font, every part a labelled box, the cost each
// screen is compared with.
class Offscreen {
 public:
  explicit Offscreen(bool pictures) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<pd::Painter>(
        renderer_, paths_, missing_, log_,
        pictures ? pd::Painter::emojiFontCandidates() : std::vector<std::string>{});
  }
  ~Offscreen() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  void render(const rt::Node& root) {
    items_.clear();
    pd::buildDrawList(root, items_);
    painter_->paint(items_, pd::Letterbox::fit(640, 1136), 640, 1136);
  }
  std::size_t items() const { return items_.size(); }
  void dump() const {
    for (auto& it : items_)
      std::fprintf(stderr, "%.*s [%.*s] %g,%g,%g,%g rgba=%08x a=%.2f pic=%d holds=%d\n",
                   (int)it.cls.size(), it.cls.data(), (int)it.label.size(), it.label.data(),
                   it.rect.l, it.rect.t, it.rect.r, it.rect.b, it.rgba, it.alpha,
                   !it.picture.empty(), it.holds);
  }

 private:
  Quiet log_;
  pd::AssetPaths paths_;
  pd::MissingFiles missing_{log_};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<pd::Painter> painter_;
  std::vector<pd::DrawItem> items_;
};

// Ticks and renders the screen that `setUp` leads to; `again` puts it back
// when a run of ticks has moved it on (outside the timing).
void tickRender(benchmark::State& state, const std::function<void(drive::GameDriver&)>& setUp,
                int ticksPerSetUp, bool pictures) {
  drive::GameDriver d;
  setUp(d);
  Offscreen out(pictures);
  out.render(d.root());  // labels made once, as the window program keeps them
  int left = ticksPerSetUp;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      setUp(d);
      left = ticksPerSetUp;
      state.ResumeTiming();
    }
    d.tick();
    out.render(d.root());
    --left;
  }
  state.counters["items"] = static_cast<double>(out.items());
  if (std::getenv("BENCH_DUMP")) out.dump();
}

void BM_HomeTickRender(benchmark::State& state, bool pictures) {
  tickRender(state, [](drive::GameDriver& d) { d.toHome(); }, 1 << 30, pictures);
}
BENCHMARK_CAPTURE(BM_HomeTickRender, pictures, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HomeTickRender, boxes, false)->Unit(benchmark::kMicrosecond);

// Stage 2 in play: the board's three views, the tray, the arrows, an item
// in hand and the chain of animations after the drop.
void BM_Stage2PlayTickRender(benchmark::State& state, bool pictures) {
  bool first = true;
  tickRender(
      state,
      [&](drive::GameDriver& d) {
        if (first) {
          d.toHome();
          first = false;
        } else {
          d.root().jumpStop("select");
          d.tick();
        }
        d.enterStage(2);
        d.tap(d.findClass(&d.board(), "Stage2PickupItem2"), "the candy");
        d.tap("game.itWin.closeBtn");
        d.tap("game.rightBtn");
        d.drag("game.item2mc", "game.bg.mirvMc");
      },
      89, pictures);
}
BENCHMARK_CAPTURE(BM_Stage2PlayTickRender, pictures, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Stage2PlayTickRender, boxes, false)->Unit(benchmark::kMicrosecond);

// The in-stage menu open over stage 2: a see-through layer over the whole
// board, and its buttons.
void BM_Stage2MenuTickRender(benchmark::State& state, bool pictures) {
  tickRender(
      state,
      [](drive::GameDriver& d) {
        d.toHome();
        d.enterStage(2);
        d.tap("game.meBtn");
        d.tick(5);
      },
      1 << 30, pictures);
}
BENCHMARK_CAPTURE(BM_Stage2MenuTickRender, pictures, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Stage2MenuTickRender, boxes, false)->Unit(benchmark::kMicrosecond);

}  // namespace
