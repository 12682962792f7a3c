// Cost of one tick plus one render of busy screens: the draw list built from
// the tree and painted by SDL's software renderer into an offscreen surface
// at the logical size (640 x 1136), placeholders and labels as a person
// without art sees them. Each screen is drawn with its pictures and as
// labelled boxes alone; the end of the output gives the one over the other.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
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

// The console's table, then each screen's cost with its pictures over its
// cost as labelled boxes (the medians when the runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && r.run_type != Run::RT_Iteration) continue;
      std::string name = r.run_name.function_name;
      const auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      const std::string kind = name.substr(slash + 1), screen = name.substr(0, slash);
      Cost& c = costs_[screen];
      double& t = kind == "pictures" ? c.pictures : kind == "boxes" ? c.boxes : c.other;
      bool& m = kind == "pictures" ? c.picturesMedian : c.boxesMedian;
      if (median || !m) t = r.GetAdjustedRealTime();
      if (median) m = true;
    }
  }
  void Finalize() override {
    for (const auto& [screen, c] : costs_)
      if (c.pictures > 0 && c.boxes > 0)
        std::printf("%-28s pictures / boxes = %.2f (%.0f / %.0f)\n", screen.c_str(),
                    c.pictures / c.boxes, c.pictures, c.boxes);
    ConsoleReporter::Finalize();
  }

 private:
  struct Cost {
    double pictures = 0, boxes = 0, other = 0;
    bool picturesMedian = false, boxesMedian = false;
  };
  std::map<std::string, Cost> costs_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}
