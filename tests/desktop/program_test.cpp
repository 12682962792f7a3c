// The window program run headless (SDL's dummy video and audio drivers), as
// CI runs it: exit status, messages, and the screenshot of the home screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/painter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;  // standard output and error together
};

class Headless : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tapdoor-run-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "home");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with these arguments; `env` is added to (or replaces
  // entries of) the environment, which always has the dummy drivers and a
  // home of its own.
  Outcome run(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    std::map<std::string, std::string> e;
    for (char** p = environ; *p; ++p) {
      std::string kv = *p;
      auto eq = kv.find('=');
      if (eq != std::string::npos) e[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    e["SDL_VIDEODRIVER"] = "dummy";
    e["SDL_AUDIODRIVER"] = "dummy";
    e["HOME"] = (dir_ / "home").string();
    e.erase("XDG_CONFIG_HOME");
    e.erase("XDG_DATA_HOME");
    for (auto& [k, v] : env) e[k] = v;
    std::vector<std::string> envs;
    for (auto& [k, v] : e) envs.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : envs) envp.push_back(s.data());
    envp.push_back(nullptr);

    args.insert(args.begin(), TAPDOOR_EXE);
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    const std::string outPath = (dir_ / "out.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    Outcome r;
    const int err = posix_spawn(&pid, TAPDOOR_EXE, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (err != 0) {
      r.out = "cannot start " + std::string(TAPDOOR_EXE);
      return r;
    }
    int st = 0;
    waitpid(pid, &st, 0);
    if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    std::ifstream f(outPath);
    std::ostringstream s;
    s << f.rdbuf();
    r.out = s.str();
    return r;
  }

  std::string data() const { return (dir_ / "data").string(); }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }

  fs::path dir_;
};

TEST_F(Headless, ReachesTheHomeScreenAndItsScreenshotIsNotBlank) {
  // 5 s of start-up wait, the start clip and the splash's 2 s: 260 ticks at
  // 30 a second are 8.7 s of game time.
  const std::string shot = (dir_ / "shot.png").string();
  const Outcome r = run({"--ticks", "260", "--scale", "1", "--screenshot", shot, "--report",
                     "--data-dir", data()});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("report: ticks=260 screen=home "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SPLASH FINISHED"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(fs::path(data()) / "tapdoor.save")) << r.out;

  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 1136);
  std::map<std::uint32_t, long> colours;
  long dark = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      ++colours[std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]];
      if (p[0] < 8 && p[1] < 8 && p[2] < 8) ++dark;
    }
  }
  const long total = static_cast<long>(s->w) * s->h;
  SDL_FreeSurface(s);
  long top = 0;
  for (auto& [c, n] : colours) top = std::max(top, n);
  // A black or single-colour frame fails all three; the home screen has
  // boxes, their outlines and text.
  EXPECT_LT(dark, total / 2);
  EXPECT_LT(top, total * 97 / 100);
  EXPECT_GE(colours.size(), 8u);
}

TEST_F(Headless, HomeScreenshotShowsThePicturesOfItsControls) {
  bool font = false;
  for (const std::string& p : platform::desktop::Painter::emojiFontCandidates())
    font = font || fs::is_regular_file(p);
  if (!font)
    GTEST_SKIP() << "no colour emoji font (Debian's fonts-noto-color-emoji) on this machine: "
                    "the home screen shows plain boxes, so no picture can be checked";
  const std::string shot = (dir_ / "shot.png").string();
  const Outcome r =
      run({"--ticks", "260", "--scale", "1", "--screenshot", shot, "--data-dir", data()});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("pictures:"), std::string::npos) << r.out;

  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  // The title (x 70..570, y 60..240) is a blue box with light text; the
  // door drawn in it is the only thing there that is red-brown.
  long door = 0;
  for (int y = 60; y < 240 && y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 70; x < 570 && x < s->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      if (p[0] > 120 && p[0] > p[2] + 60) ++door;
    }
  }
  SDL_FreeSurface(s);
  EXPECT_GT(door, 2000) << "no picture in the home screen's title";
}

TEST_F(Headless, UnknownFlagOrBadValueGivesUsageAndStatusTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frobnicate"}, {"--scale", "huge"}, {"--ticks"}}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("usage: tapdoor"), std::string::npos) << r.out;
  }
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
  const Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("tapdoor ", 0), 0u) << version.out;
}

TEST_F(Headless, BrokenSettingsFileIsNamedAndTheGameStartsOnDefaults) {
  const std::string ini = (dir_ / "bad.ini").string();
  std::ofstream(ini) << "tick_rate = fast\n[window]\nscale = -3\n";
  const Outcome r = run({"--settings", ini, "--ticks", "200", "--report", "--data-dir", data()});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(ini + ":1: key tick_rate"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(ini + ":3: key scale"), std::string::npos) << r.out;
  // The default 30 ticks a second: 200 ticks are past the 5 s wait.
  EXPECT_NE(r.out.find("screen=home"), std::string::npos) << r.out;
}

TEST_F(Headless, UnwritableDataFolderIsOneMessageAndTheGameRuns) {
  const fs::path file = dir_ / "a-file";
  std::ofstream(file) << "x";
  const Outcome r = run({"--data-dir", (file / "saves").string(), "--ticks", "200", "--report"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count(r.out, "save store:"), 1) << r.out;
  EXPECT_NE(r.out.find((file / "saves").string()), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("screen=home"), std::string::npos) << r.out;
}

TEST_F(Headless, NoAudioDeviceIsOneLineAndTheGameRunsSilent) {
  const Outcome r = run({"--ticks", "200", "--report", "--data-dir", data()},
                    {{"SDL_AUDIODRIVER", "no-such-driver"}});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count(r.out, "audio:"), 1) << r.out;
  EXPECT_NE(r.out.find("runs silent"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("screen=home"), std::string::npos) << r.out;
}

TEST_F(Headless, NoDisplayIsAClearMessage) {
  const Outcome r = run({"--ticks", "5", "--data-dir", data()}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot start the display"), std::string::npos) << r.out;
}

}  // namespace
