// The window program run headless (SDL's dummy video and audio drivers), as
// CI runs it: exit status, messages, and the screenshot of the home screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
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
  // home of its own. `fileSizeLimit` >= 0 caps the size of any file the
  // program writes (as `ulimit -f` does); its output comes through a pipe,
  // which no such limit touches.
  Outcome run(std::vector<std::string> args, std::map<std::string, std::string> env = {},
              long fileSizeLimit = -1) {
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

    Outcome r;
    int out[2];
    if (::pipe(out) != 0) {
      r.out = "no pipe";
      return r;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      ::close(out[0]);
      ::close(out[1]);
      if (fileSizeLimit >= 0) {
        const rlimit lim{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &lim);
      }
      ::execve(TAPDOOR_EXE, argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
      ::close(out[0]);
      r.out = "cannot start " + std::string(TAPDOOR_EXE);
      return r;
    }
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      r.out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) r.out += "\n[ended by signal " + std::to_string(WTERMSIG(st)) + "]";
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
  EXPECT_TRUE(fs::exists(fs::path(data()) / "tapdoor.save")) << r.out;
  // Only the program's own lines: the game's debug line stays off the
  // console, and the simulated adverts do not claim a phone or a debug mode.
  EXPECT_EQ(r.out.find("SPLASH FINISHED"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("adverts: simulated on screen (media code 0000000000)\n"), std::string::npos)
      << r.out;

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
  const Outcome flagAsValue = run({"--settings", "--data-dir", data()});
  EXPECT_EQ(flagAsValue.status, 2) << flagAsValue.out;
  EXPECT_EQ(flagAsValue.out.rfind(
                "tapdoor: --settings needs a file, but the option \"--data-dir\" follows it\n", 0),
            0u)
      << flagAsValue.out;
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
  const std::map<std::string, std::string> cases[] = {
      {{"SDL_AUDIODRIVER", "no-such-driver"}},
      // ALSA with no sound card: the library's own error lines stay unseen.
      {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "tapdoor-no-such-card"}},
  };
  for (const auto& env : cases) {
    SCOPED_TRACE(env.begin()->second);
    const Outcome r = run({"--ticks", "200", "--report", "--data-dir", data()}, env);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(count(r.out, "audio:"), 1) << r.out;
    EXPECT_EQ(count(r.out, "ALSA lib"), 0) << r.out;
    EXPECT_NE(r.out.find("runs silent"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("screen=home"), std::string::npos) << r.out;
  }
}

TEST_F(Headless, FileSizeLimitIsTheOneSaveMessageAndLeavesNoFile) {
  // As under `ulimit -f 0`: the first save's write fails.
  const Outcome r = run({"--ticks", "200", "--report", "--data-dir", data()}, {}, 0);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count(r.out, "save store:"), 1) << r.out;
  EXPECT_NE(r.out.find("save store: cannot write " + data() + "/tapdoor.save ("), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("screen=home"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::is_directory(data()));
  EXPECT_TRUE(fs::is_empty(data())) << "no save and no temporary file";
}

TEST_F(Headless, SettingsThatCannotBeUsedAreSaidAndTheGameRuns) {
  struct Case {
    const char* what;
    std::string settings;  // file content; empty: --settings names a folder
    std::string want;
  };
  const std::string folder = (dir_ / "a-folder").string();
  fs::create_directories(folder);
  const Case cases[] = {
      {"a folder", "",
       "settings: " + folder + " is a folder, not a settings file; using the defaults"},
      {"a data folder that cannot be made", "data_dir = /proc/tapdoor-nope\n",
       "save store: cannot create the save folder /proc/tapdoor-nope ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = folder;
    if (!c.settings.empty()) {
      file = (dir_ / "settings.ini").string();
      std::ofstream(file) << c.settings;
    }
    const Outcome r = run({"--settings", file, "--ticks", "200", "--report"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(c.want), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Input/output error"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("screen=home"), std::string::npos) << r.out;
  }
}

TEST_F(Headless, OptionGivenTwiceSaysWhichValueIsUsed) {
  const std::string other = (dir_ / "other").string();
  const Outcome r = run({"--data-dir", other, "--data-dir", data(), "--ticks", "5"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("tapdoor: --data-dir is given more than once"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(fs::path(data()) / "tapdoor.save")) << r.out;
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(Headless, NoDisplayIsAClearMessage) {
  const Outcome r =
      run({"--ticks", "5", "--data-dir", data()}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("cannot start the display"), std::string::npos) << r.out;
}

}  // namespace
