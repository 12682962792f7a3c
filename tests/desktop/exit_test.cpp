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

void pushKey(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// A click at a point of the game's logical screen (the window is at scale 1).
void pushClick(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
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
    return report.ticks;
  }

  fs::path dir_;
  Lines log_;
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
