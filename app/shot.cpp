// A test aid: plays a few scripted steps headless and writes the screen, as
// the window shows it, to a PNG. For looking at a stage as a player would
// without a display.
//
//   tapdoor_shot OUT.png [--stage K | --scene N] [--view V] [--tap PATH] [--tick N] ...
//
// Steps run in the order given; --stage enters stage K through the root as
// the stage select does, --view steps the arrows to view V, --tap taps a
// part by path ("game.bg.dBox") or by class ("class:Stage2FailProp").
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/assets.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/painter.h"
#include "testing/game_driver.h"

namespace {

namespace pd = platform::desktop;

struct StderrLog : platform::Log {
  void line(std::string_view s) override { std::fprintf(stderr, "%.*s\n", int(s.size()), s.data()); }
};

int usage() {
  std::fprintf(stderr,
               "usage: tapdoor_shot OUT.png [--stage K | --scene N] [--view V] [--tap PATH|class:NAME] "
               "[--tick N] ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]).starts_with("--")) return usage();
  const std::string out = argv[1];
  try {
    drive::GameDriver d;
    d.toHome();
    for (int i = 2; i < argc; ++i) {
      const std::string_view flag = argv[i];
      if (i + 1 >= argc) return usage();
      const std::string value = argv[++i];
      if (flag == "--stage") {
        d.enterStage(std::stoi(value));
      } else if (flag == "--scene") {
        d.enterScene(std::stoi(value));
      } else if (flag == "--view") {
        d.toView(std::stoi(value));
      } else if (flag == "--tick") {
        d.tick(std::stoi(value));
      } else if (flag == "--tap") {
        if (value.starts_with("class:")) {
          rt::Node* n = d.findClass(value.substr(6));
          if (!n) throw drive::DriveError("no part of class " + value.substr(6));
          d.tap(n, value);
        } else {
          d.tap(value);
        }
      } else {
        return usage();
      }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "tapdoor_shot: SDL: %s\n", SDL_GetError());
      return 1;
    }
    StderrLog log;
    pd::AssetPaths paths = pd::AssetPaths::find(pd::AssetPaths::programDir(), TAPDOOR_SOURCE_DIR);
    pd::MissingFiles missing{log};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    {
      pd::Painter painter(renderer, paths, missing, log);
      std::vector<pd::DrawItem> items;
      pd::buildDrawList(d.root(), items);
      painter.paint(items, pd::Letterbox::fit(640, 1136), 640, 1136);
      SDL_RenderPresent(renderer);
      ok = pd::saveScreenshot(renderer, out, log);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tapdoor_shot: %s\n", e.what());
    return 1;
  }
}
