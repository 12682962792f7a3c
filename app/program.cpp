/*
 * Opens a window, hands the desktop services to the game and runs the loop that feeds it input,
 * ticks it and draws it. Each pass of the loop drains the SDL queue, runs the work that belongs
 * between ticks, ticks the engine as often as the pacer says, and redraws if something changed.
 * Input travels from window units to logical units and then to the touch router, unless the exit
 * question is up and takes it first. The parts share a few flags: one ends the loop, one asks for
 * a redraw, one marks a hidden window. The window must be open before the game is started, because
 * the painter needs the renderer.
 */
#include "app/program.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "game/game.h"
#include "platform/desktop/ads.h"
#include "platform/desktop/assets.h"
#include "platform/desktop/audio.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/device.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/input.h"
#include "platform/desktop/pacer.h"
#include "platform/desktop/painter.h"
#include "platform/store/file_store.h"
#include "runtime/engine.h"

#ifndef TAPDOOR_SOURCE_DIR
#define TAPDOOR_SOURCE_DIR ""
#endif

namespace app {

namespace {

namespace pd = platform::desktop;
using Steady = std::chrono::steady_clock;

// The steady clock is used because setting the system time cannot make a measured span jump or go
// negative.
double msSince(Steady::time_point t0) {
  return std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
}

// Gives 0 when the figure cannot be had, so a report shows 0 rather than failing.
long peakKiB() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return u.ru_maxrss;  // KiB on Linux
}

// The window's scale when none is asked for: as large as fits the usable
// area of the display with a margin, never above 1.
double fitScale() {
  // With a usable area of 1920 x 1040 and a logical size of 640 x 1136, height gives 0.92 * 1040 /
  // 1136 = 0.842 and width 2.76, so the scale is 0.842 and the window 539 x 957. If the display
  // gives no usable bounds the scale is 1, and a tiny display still gets 0.1.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
  const double s = std::min({1.0, 0.92 * usable.h / pd::kLogicalH, 0.92 * usable.w / pd::kLogicalW});
  return std::max(0.1, s);
}

class Program {
 public:
  // With a tick count the clock is in its ticked mode and run() advances it by one tick length
  // after each tick, so game time follows the ticks and not the speed of the machine.
  Program(const Settings& s, const Options& o, platform::Log& log)
      : settings_(s),
        options_(o),
        log_(log),
        clock_(o.ticks > 0 ? pd::Clock::Mode::Ticked : pd::Clock::Mode::Real),
        missing_(log) {}

  ~Program() {
    // The game goes first: its players stop their channels on the way out.
    router_.reset();
    engine_.reset();
    // Reset by hand because members are otherwise destroyed only after this body, when the
    // renderer is gone and SDL_Quit has run. The checks below let this work after open() failed
    // halfway.
    painter_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
  }

  int run(RunReport* report);

 private:
  bool open();
  void startGame();
  void pumpEvents();
  void handle(const SDL_Event& e);
  void background(bool bg);
  void betweenTicks();
  void render(bool present);
  bool toLogical(double wx, double wy, double& lx, double& ly) const;
  void fingerToLogical(float nx, float ny, double& lx, double& ly) const;
  void askExit();
  // The exit question drawn in the window: it takes the input until
  // answered. True when it took the event.
  bool promptInput(const SDL_Event& e);
  // Left, top, right, bottom in logical units. render() draws these same boxes and promptInput()
  // tests against them, so what the player sees is what answers. They lie 40 apart, evenly about
  // the middle at x = 320.
  static constexpr rt::Rect kYesBox{100, 590, 300, 690};
  static constexpr rt::Rect kNoBox{340, 590, 540, 690};

  Settings settings_;
  Options options_;
  platform::Log& log_;
  pd::GameDebugLog gameLog_;
  pd::Clock clock_;
  pd::MissingFiles missing_;
  pd::AssetPaths paths_;

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;

  std::unique_ptr<pd::MixerAudio> audio_;
  // The game gets plain pointers to these services and the router holds on to the engine and the
  // ads, so the services are declared before the engine and router and are destroyed after them.
  std::unique_ptr<pd::ScreenAds> ads_;
  std::unique_ptr<pd::DesktopDevice> device_;
  std::unique_ptr<platform::FileStoreProvider> stores_;
  std::unique_ptr<pd::Painter> painter_;
  std::unique_ptr<rt::Engine> engine_;
  std::unique_ptr<pd::TouchRouter> router_;

  std::vector<pd::DrawItem> items_;
  bool running_ = true;
  bool backgrounded_ = false;
  // Set by whatever may change the picture and cleared only by render(). It starts true so that
  // the first pass draws.
  bool dirty_ = true;
  // True from a left press inside the game area until its release, so that a move or release whose
  // press was not passed on is dropped.
  bool mouseDown_ = false;
  bool prompt_ = false;

  long ticks_ = 0;
  long renders_ = 0;
  double tickMsTotal_ = 0, renderMsTotal_ = 0;
};

bool Program::open() {
  // Fingers and the mouse come as they are: no mouse events made up from
  // touches, no touches made up from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  pd::quietSdlLog();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    log_.line(std::string("tapdoor: cannot start the display (") + SDL_GetError() +
              "); run it in a desktop session");
    return false;
  }
  // Set only after SDL_Init succeeded, as the destructor calls SDL_Quit on the strength of it.
  sdlStarted_ = true;

  // The command line wins over the settings file. The test is written as !(scale > 0) so that NaN,
  // like 0, falls back to the fitted scale.
  double scale = options_.scale.value_or(settings_.window.scale);
  if (!(scale > 0)) scale = fitScale();
  const int w = std::max(1, static_cast<int>(std::lround(pd::kLogicalW * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(pd::kLogicalH * scale)));
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("tapdoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    log_.line(std::string("tapdoor: cannot open a window (") + SDL_GetError() + ")");
    return false;
  }
  // A quarter of the logical 640 x 1136, so the smallest window keeps the game's proportions.
  SDL_SetWindowMinimumSize(window_, 160, 284);
  // In --ticks mode frames must not wait for the screen's refresh.
  const Uint32 vsync = options_.ticks > 0 ? 0 : SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  // Without a usable accelerated driver the game still runs, drawn by the processor.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    log_.line(std::string("tapdoor: cannot draw in the window (") + SDL_GetError() + ")");
    return false;
  }
  return true;
}

// Needs the renderer from open(). The services are made first, then the engine and router, and the
// root last, since makeRoot receives pointers to the finished services.
void Program::startGame() {
  paths_ = pd::AssetPaths::find(pd::AssetPaths::programDir(), TAPDOOR_SOURCE_DIR);
  auto now = [this] { return clock_.nowMs(); };

  audio_ = std::make_unique<pd::MixerAudio>(paths_, missing_, log_);
  if (audio_->available()) {
    audio_->announceSounds();
    bool anyMusic = false;
    // Either file is enough: once one is found the other is not looked up, and the message below
    // is given only when both are absent.
    for (const char* f : {"bgm.mp3", "bgm2.mp3"}) anyMusic = anyMusic || !audio_->findMusic(f).empty();
    if (!anyMusic) {
      std::string where;
      for (const std::string& p : paths_.musicCandidates("bgm.mp3"))
        where += (where.empty() ? "" : ", ") + std::filesystem::path(p).parent_path().string();
      missing_.absent(pd::MissingFiles::Kind::Music,
                      "music: no bgm.mp3 or bgm2.mp3 found (looked in " +
                          (where.empty() ? std::string("no folder") : where) +
                          "); no music plays");
    }
  }
  ads_ = std::make_unique<pd::ScreenAds>(now, log_);
  device_ = std::make_unique<pd::DesktopDevice>(now, log_);
  // The folder is chosen in this order: command line, settings file, per-user default.
  const std::string dir =
      options_.dataDir.value_or(settings_.window.dataDir.empty() ? platform::defaultDataDir(&log_)
                                                                 : settings_.window.dataDir);
  stores_ = std::make_unique<platform::FileStoreProvider>(dir, log_);
  painter_ = std::make_unique<pd::Painter>(renderer_, paths_, missing_, log_);

  platform::Services svc;
  svc.audio = audio_.get();
  svc.ads = ads_.get();
  svc.stores = stores_.get();
  svc.device = device_.get();
  svc.log = &gameLog_;
  engine_ = std::make_unique<rt::Engine>();
  router_ = std::make_unique<pd::TouchRouter>(*engine_, *ads_);
  engine_->setRoot(game::makeRoot(svc, settings_.game));
}

// Writes lx and ly even when it returns false, because a drag that leaves the game area still
// needs its position. The range is half open: x = 0 is inside, x = 640 is outside.
bool Program::toLogical(double wx, double wy, double& lx, double& ly) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const pd::Letterbox b = pd::Letterbox::fit(w, h);
  lx = b.toLogicalX(wx);
  ly = b.toLogicalY(wy);
  return lx >= 0 && ly >= 0 && lx < pd::kLogicalW && ly < pd::kLogicalH;
}

// SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide is 400 before
// the letterbox is applied. The inside test is dropped here; a caller that needs it compares the
// result itself.
void Program::fingerToLogical(float nx, float ny, double& lx, double& ly) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  toLogical(static_cast<double>(nx) * w, static_cast<double>(ny) * h, lx, ly);
}

void Program::background(bool bg) {
  // Several SDL events can report one change, such as minimized and hidden, so the engine is told
  // only when the state really differs.
  if (bg == backgrounded_) return;
  backgrounded_ = bg;
  engine_->life(bg ? rt::Life::Background : rt::Life::Foreground);
  dirty_ = true;
}

void Program::handle(const SDL_Event& e) {
  if (promptInput(e)) return;
  double x = 0, y = 0;
  switch (e.type) {
    case SDL_QUIT:
      // SDL also turns SIGINT and SIGTERM into this event, and promptInput() lets it through.
      running_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // A press on the bars beside the game is no touch.
      if (!toLogical(e.button.x, e.button.y, x, y)) break;
      mouseDown_ = true;
      router_->down(pd::TouchRouter::kMouse, x, y, e.button.timestamp);
      dirty_ = true;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      // The result is ignored on purpose: once a press was accepted, its moves and release go on
      // to the router from outside the game area too.
      toLogical(e.motion.x, e.motion.y, x, y);
      router_->move(pd::TouchRouter::kMouse, x, y, e.motion.timestamp);
      dirty_ = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      toLogical(e.button.x, e.button.y, x, y);
      router_->up(pd::TouchRouter::kMouse, x, y, e.button.timestamp);
      dirty_ = true;
      break;
    case SDL_FINGERDOWN: {
      fingerToLogical(e.tfinger.x, e.tfinger.y, x, y);
      if (x < 0 || y < 0 || x >= pd::kLogicalW || y >= pd::kLogicalH) break;
      const int id = router_->finger(e.tfinger.touchId, e.tfinger.fingerId);
      router_->down(id, x, y, e.tfinger.timestamp);
      dirty_ = true;
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = router_->finger(e.tfinger.touchId, e.tfinger.fingerId);
      fingerToLogical(e.tfinger.x, e.tfinger.y, x, y);
      if (e.type == SDL_FINGERMOTION) {
        router_->move(id, x, y, e.tfinger.timestamp);
      } else {
        router_->up(id, x, y, e.tfinger.timestamp);
        // Must come after up(), which still uses the id obtained for this finger.
        router_->forget(e.tfinger.touchId, e.tfinger.fingerId);
      }
      dirty_ = true;
      break;
    }
    case SDL_KEYDOWN:
      // Holding the key down counts as one Back, not a series that would walk out of several
      // screens.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        // Nobody took it: the system's own Back action, which leaves.
        if (!router_->back()) running_ = false;
        dirty_ = true;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          background(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          background(false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          running_ = false;  // also while the exit question is up
          break;
        default:
          dirty_ = true;  // exposed, resized, ...
          break;
      }
      break;
    default:
      break;
  }
}

void Program::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

// The device is asked on each call, also while the question is already up; the flag is tested
// after that.
void Program::askExit() {
  // The question is drawn in the window, so the loop goes on while it is up:
  // the window redraws, and closing it or a SIGTERM still ends the program.
  if (!device_->takeExitRequest() || prompt_) return;
  prompt_ = true;
  dirty_ = true;
}

// Presses are swallowed, so the router never hears of them, and the release gives the answer.
// Moves, window events and SDL_QUIT return false and go on to handle().
bool Program::promptInput(const SDL_Event& e) {
  if (!prompt_) return false;
  double x = 0, y = 0;
  int id = -1;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      return true;  // the question takes new touches
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      toLogical(e.button.x, e.button.y, x, y);
      id = pd::TouchRouter::kMouse;
      break;
    case SDL_FINGERUP:
      fingerToLogical(e.tfinger.x, e.tfinger.y, x, y);
      id = router_->finger(e.tfinger.touchId, e.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
      // A Back key held down repeats: only a new press answers.
      if (e.key.repeat) return true;
      prompt_ = false;  // Back again: stay
      dirty_ = true;
      return true;
    default:
      return false;
  }
  // A touch the game already had ends in the game.
  if (router_->active(id)) return false;
  // handle() will not see this release, so the finger has to be forgotten here.
  if (e.type == SDL_FINGERUP) router_->forget(e.tfinger.touchId, e.tfinger.fingerId);
  // Only the place of release counts: (200, 640) is in the yes box and ends the run, (400, 640) is
  // in the no box and closes the question. Anywhere else the question stays up.
  if (kYesBox.contains(x, y)) running_ = false;
  if (kNoBox.contains(x, y)) prompt_ = false;
  dirty_ = true;
  return true;
}

// Runs before the first tick of a pass, between catch-up ticks and after the last one, so an exit
// asked for during a tick is already in the next frame.
void Program::betweenTicks() {
  audio_->deliver();
  ads_->update();
  askExit();
}

void Program::render(bool present) {
  const auto t0 = Steady::now();
  items_.clear();
  pd::buildDrawList(*engine_->root(), items_);
  ads_->overlay(items_);
  if (prompt_) {
    auto box = [&](rt::Rect r, std::uint32_t rgba, std::string_view label) {
      pd::DrawItem it;
      it.rect = r;
      it.rgba = rgba;
      it.label = label;
      items_.push_back(it);
    };
    // Added after the game and the ads so that it lies over both. Alpha 0xc0 is 192 of 255, which
    // leaves about a quarter of the picture showing through.
    box({0, 0, pd::kLogicalW, pd::kLogicalH}, 0x000000c0, {});
    box({60, 400, 580, 720}, 0xf4efe1ff, {});
    box({80, 420, 560, 560}, 0xf4efe1ff, "Quit the game?");
    box(kYesBox, 0x8a2d2dff, "yes");
    box(kNoBox, 0x2a9d8fff, "no");
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  painter_->paint(items_, pd::Letterbox::fit(w, h), w, h);
  // Frames that are not presented stay out of the totals, so the extra one for a screenshot does
  // not shift the mean.
  if (present) {
    SDL_RenderPresent(renderer_);
    renderMsTotal_ += msSince(t0);
    ++renders_;
  }
  dirty_ = false;
}

int Program::run(RunReport* report) {
  if (!open()) return 1;
  startGame();
  // 30 ticks a second give 33.3 ms each; a rate of 0 or less is taken as 1, which avoids dividing
  // by zero.
  const double tickMs = 1000.0 / std::max(1, settings_.game.tickRate);
  pd::TickPacer pacer(tickMs, 5);
  pacer.start(clock_.nowMs());
  const bool fixed = options_.ticks > 0;

  while (running_) {
    pumpEvents();
    betweenTicks();
    // A close or a "yes" just handled ends the run without another tick.
    if (!running_) break;
    // In real time this may be 0, when only input woke the loop, or more than 1 after a delay; the
    // late ticks then run together and share one frame.
    const int due = fixed ? 1 : pacer.due(clock_.nowMs());
    for (int i = 0; i < due && running_; ++i) {
      if (i) betweenTicks();
      const auto t0 = Steady::now();
      engine_->tick();
      tickMsTotal_ += msSince(t0);
      ++ticks_;
      if (fixed) clock_.advance(tickMs);
      dirty_ = true;
      if (options_.afterTick) options_.afterTick(ticks_, prompt_);
    }
    betweenTicks();
    // A hidden window is not drawn, but dirty_ stays set, so it is redrawn on return. Counted runs
    // draw regardless.
    if (dirty_ && (!backgrounded_ || fixed)) render(true);
    if (fixed) {
      if (ticks_ >= options_.ticks) break;
      continue;
    }
    const double wait = pacer.waitMs(clock_.nowMs());
    // Passing no event leaves it in the queue for pumpEvents(), so input cuts the wait short
    // without being lost. Rounding up matters: 0.4 ms cut down to 0 would keep the loop spinning
    // until the tick is due.
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait)));
  }

  if (!options_.screenshot.empty()) {
    // Drawn again because a renderer's back buffer is not dependable after a present; the pixels
    // are read before any further present.
    render(false);
    if (pd::saveScreenshot(renderer_, options_.screenshot, log_))
      log_.line("screenshot: wrote " + options_.screenshot);
  }
  missing_.report();

  RunReport r;
  r.ticks = ticks_;
  r.screen = std::string(engine_->root()->currentLabel());
  // A run that ended before its first tick or frame reports 0 instead of dividing by zero.
  r.tickMs = ticks_ ? tickMsTotal_ / ticks_ : 0;
  r.renderMs = renders_ ? renderMsTotal_ / renders_ : 0;
  r.peakKiB = peakKiB();
  if (options_.report) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "report: ticks=%ld screen=%s tick_ms=%.4f render_ms=%.4f peak_kib=%ld", r.ticks,
                  r.screen.empty() ? "-" : r.screen.c_str(), r.tickMs, r.renderMs, r.peakKiB);
    log_.line(buf);
  }
  if (report) *report = r;
  return 0;
}

}  // namespace

int runProgram(const Settings& settings, const Options& options, platform::Log& log,
               RunReport* report) {
  // Lives on the stack, so the game, window and SDL are closed down before the caller gets the
  // exit status. When open() fails, the caller's report is left untouched.
  Program p(settings, options, log);
  return p.run(report);
}

}  // namespace app
