// The Back key's exit question, drawn in the window: the loop goes on while
// it is up, Back again or "no" keeps the game, and "yes", closing the window
// or a SIGTERM end the program, the question up or not. The program runs in
// this process on SDL's dummy drivers; events go in after chosen ticks.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/program.h"

namespace {

namespace fs = std::filesystem;

struct Lines : platform::Log {
  std::string text;
  void line(std::string_view t) override {
    text += t;
    text += '\n';
  }
};

// A key goes down (`repeat`: as the system repeats a key held down) or up.
void pushKeyDown(SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

void pushKeyUp(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode k) {
  pushKeyDown(k);
  pushKeyUp(k);
}

// The left mouse button down or up at a point of the game's logical screen
// (the window is at scale 1), and a click of both.
void pushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void pushClick(int x, int y) {
  pushButton(SDL_MOUSEBUTTONDOWN, x, y);
  pushButton(SDL_MOUSEBUTTONUP, x, y);
}

void pushWindowClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
}

// The question's buttons, in the logical screen.
constexpr int kYesX = 200, kNoX = 440, kButtonsY = 640;

class ExitQuestion : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() /
           ("tapdoor-exit-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game for up to 100000 ticks; `script` maps a tick to what
  // happens after it. Gives the ticks run; `asked` the question's state
  // after every tick.
  long run(const std::map<long, std::function<void()>>& script, std::vector<bool>& asked) {
    app::Settings settings;
    app::Options options;
    options.ticks = 100000;
    options.scale = 1;
    options.dataDir = (dir_ / "data").string();
    options.afterTick = [&](long tick, bool asking) {
      asked.push_back(asking);
      if (auto it = script.find(tick); it != script.end()) it->second();
    };
    app::RunReport report;
    EXPECT_EQ(app::runProgram(settings, options, log_, &report), 0) << log_.text;
    screen_ = report.screen;
    return report.ticks;
  }

  fs::path dir_;
  Lines log_;
  std::string screen_;  // the root's label when the last run ended
};

// 260 ticks reach the home screen (the start-up wait and the splash).
constexpr long kHome = 260;

TEST_F(ExitQuestion, BackAsksInTheWindowWhileTheGameGoesOnAndNoOrBackKeepsIt) {
  std::vector<bool> asked;
  const long ticks = run(
      {
          {kHome, [] { pushKey(SDLK_ESCAPE); }},
          {kHome + 20, [] { pushKey(SDLK_ESCAPE); }},  // Back again: stay
          {kHome + 30, [] { pushKey(SDLK_AC_BACK); }},
          {kHome + 40, [] { pushClick(kNoX, kButtonsY); }},
          {kHome + 50, [] { pushKey(SDLK_ESCAPE); }},
          {kHome + 60, [] { pushClick(kYesX, kButtonsY); }},
      },
      asked);
  // The ticks go on while the question is up; "yes" ends the run at once.
  EXPECT_EQ(ticks, kHome + 60) << log_.text;
  ASSERT_GE(asked.size(), static_cast<std::size_t>(kHome + 60));
  auto up = [&](long tick) { return static_cast<bool>(asked[static_cast<std::size_t>(tick - 1)]); };
  EXPECT_FALSE(up(kHome));
  EXPECT_TRUE(up(kHome + 1));
  EXPECT_TRUE(up(kHome + 20));
  EXPECT_FALSE(up(kHome + 21));
  EXPECT_TRUE(up(kHome + 31));
  EXPECT_TRUE(up(kHome + 40));
  EXPECT_FALSE(up(kHome + 41));
  EXPECT_TRUE(up(kHome + 51));
  // No message box was tried and nothing was said about one.
  EXPECT_EQ(log_.text.find("message box"), std::string::npos) << log_.text;
}

// Back held down: the system repeats the key, and the repeats neither answer
// the question nor, once a new press has answered it, ask it again.
TEST_F(ExitQuestion, AHeldBackKeyAsksOnceAndItsRepeatsDoNotAnswer) {
  auto repeats = [] {
    for (int i = 0; i < 3; ++i) pushKeyDown(SDLK_ESCAPE, true);
  };
  std::vector<bool> asked;
  run(
      {
          {kHome, [] { pushKeyDown(SDLK_ESCAPE); }},
          {kHome + 1, repeats},
          {kHome + 2, repeats},
          {kHome + 10, [] { pushKeyUp(SDLK_ESCAPE); }},
          {kHome + 20, [] { pushKeyDown(SDLK_AC_BACK); }},  // a new press: stay
          {kHome + 21, [] { pushKeyDown(SDLK_AC_BACK, true); }},
          {kHome + 22, [] { pushKeyDown(SDLK_AC_BACK, true); }},
          {kHome + 30, pushWindowClose},
      },
      asked);
  ASSERT_GE(asked.size(), static_cast<std::size_t>(kHome + 30)) << log_.text;
  auto up = [&](long tick) { return static_cast<bool>(asked[static_cast<std::size_t>(tick - 1)]); };
  for (long t = kHome + 1; t <= kHome + 20; ++t) EXPECT_TRUE(up(t)) << "tick " << t;
  for (long t = kHome + 21; t <= kHome + 30; ++t) EXPECT_FALSE(up(t)) << "tick " << t;
}

// A touch the game held before Back ends in the game, wherever it is lifted;
// only touches begun while the question is up are the question's. Here the
// home screen's start button, pressed before Back and released with the
// question up, still leads on (and so would a dragged item be let go).
TEST_F(ExitQuestion, ATouchBegunBeforeBackEndsInTheGame) {
  constexpr int kStartX = 320, kStartY = 490;  // the start button
  std::vector<bool> asked;
  run(
      {
          {kHome + 5, [] { pushButton(SDL_MOUSEBUTTONDOWN, kStartX, kStartY); }},
          {kHome + 6, [] { pushKey(SDLK_ESCAPE); }},
          {kHome + 10, [] { pushButton(SDL_MOUSEBUTTONUP, kStartX, kStartY); }},
          {kHome + 20, [] { pushClick(kYesX, kButtonsY); }},
      },
      asked);
  ASSERT_GE(asked.size(), static_cast<std::size_t>(kHome + 20)) << log_.text;
  EXPECT_TRUE(asked[kHome + 10]) << "the release answers nothing";
  EXPECT_EQ(screen_, "op") << "the game took the release";
}

TEST_F(ExitQuestion, SigtermOrClosingTheWindowEndsTheProgramWithOrWithoutTheQuestion) {
  struct Case {
    const char* what;
    bool withQuestion;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"SIGTERM with the question up", true, [] { std::raise(SIGTERM); }},
      {"SIGTERM", false, [] { std::raise(SIGTERM); }},
      {"window closed with the question up", true, pushWindowClose},
      {"window closed", false, pushWindowClose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<long, std::function<void()>> script;
    if (c.withQuestion) script[kHome] = [] { pushKey(SDLK_ESCAPE); };
    script[kHome + 10] = c.end;
    std::vector<bool> asked;
    const long ticks = run(script, asked);
    EXPECT_EQ(ticks, kHome + 10);
    ASSERT_GE(asked.size(), static_cast<std::size_t>(kHome + 10));
    EXPECT_EQ(asked[kHome + 9], c.withQuestion);
    // The save file stands: the game was left, not killed.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "tapdoor.save"));
  }
}

}  // namespace
