// Sound on SDL2_mixer with SDL's dummy audio driver (no sound card needed):
// the end of a play reaches the game only through deliver(), on the calling
// thread, and only for the play still current.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/desktop/audio.h"
#include "wav.h"

namespace {

namespace fs = std::filesystem;
using platform::desktop::AssetPaths;
using platform::desktop::MissingFiles;
using platform::desktop::MixerAudio;

// Stands in for the program's log, so that tests can count lines and search their text.
struct Lines : platform::Log {
  std::vector<std::string> lines;
  void line(std::string_view t) override { lines.emplace_back(t); }
};

using testwav::writeWav;

// Gives each test its own folder of small WAV files. The process id and test name in the folder
// name keep tests that run side by side from deleting each other's files.
class Mixer : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tapdoor-audio-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "sound");
    writeWav(dir_ / "short.wav", 60);
    // The long file is for plays that must not reach their own end during a test; the short one is
    // for ends that a test waits for.
    writeWav(dir_ / "long.wav", 3000);
    writeWav(dir_ / "sound" / "ClickSE.wav", 30);
    // Must be set before a test builds its MixerAudio from paths_, which is why each test builds
    // its own in its body.
    paths_.assets = dir_.string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Calls deliver() until `done` holds or two seconds have passed.
  static bool deliverUntil(MixerAudio& a, const std::function<bool()>& done) {
    // The time limit turns an end that never comes into a failed assertion instead of a hang.
    // steady_clock is used because it doesn't jump when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      a.deliver();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  fs::path dir_;
  AssetPaths paths_;
  Lines log_;
  MissingFiles missing_{log_};
};

TEST_F(Mixer, EndOfPlayArrivesThroughDeliverOnTheCallingThread) {
  // Must come before MixerAudio is built, as SDL reads the variable when audio is started. Each
  // test sets it again because the environment outlives a test, and one test here names a driver
  // that does not exist.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio a(paths_, missing_, log_);
  ASSERT_TRUE(a.available()) << (log_.lines.empty() ? "" : log_.lines[0]);
  int ends = 0;
  std::thread::id on;
  const int ch = a.playMusic("short.wav", 0, 2, [&] {
    ++ends;
    on = std::this_thread::get_id();
  });
  // Channel numbers start above 0, because 0 stands for "nothing plays", both here and in
  // currentChannel().
  ASSERT_GT(ch, 0);
  EXPECT_EQ(a.currentChannel(), ch);
  ASSERT_TRUE(deliverUntil(a, [&] { return ends > 0; }));
  EXPECT_EQ(ends, 1);
  // SDL_mixer signals the end of music on its own audio thread; the callback must run on the
  // thread that called deliver().
  EXPECT_EQ(on, std::this_thread::get_id());
  EXPECT_EQ(a.currentChannel(), 0);
  // Leaves time for a second, mistaken report to arrive before the count is checked again.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  a.deliver();
  EXPECT_EQ(ends, 1);  // once only
}

// Ends three plays in three ways: stopped, replaced by the next, and played out. Only the last may
// call its callback.
TEST_F(Mixer, StoppedOrReplacedPlayNeverReportsItsEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio a(paths_, missing_, log_);
  ASSERT_TRUE(a.available());
  int stoppedEnds = 0, replacedEnds = 0, laterEnds = 0;
  const int c1 = a.playMusic("short.wav", 0, 1, [&] { ++stoppedEnds; });
  a.stopMusic(c1);
  const int c2 = a.playMusic("long.wav", 0, 1, [&] { ++replacedEnds; });
  const int c3 = a.playMusic("short.wav", 0, 1, [&] { ++laterEnds; });
  // Each play gets a new number, so that a stop meant for an older play can be told from one meant
  // for the current play.
  EXPECT_NE(c1, c2);
  EXPECT_NE(c2, c3);
  ASSERT_TRUE(deliverUntil(a, [&] { return laterEnds > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  a.deliver();
  EXPECT_EQ(stoppedEnds, 0);
  EXPECT_EQ(replacedEnds, 0);
  EXPECT_EQ(laterEnds, 1);
  // Stopping a channel that is no longer current does nothing.
  a.stopMusic(c2);
}

// Music and effects have separate volumes in SDL_mixer, so both are read back after each change.
TEST_F(Mixer, OneVolumeAppliedAtOnceToWhatPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio a(paths_, missing_, log_);
  ASSERT_TRUE(a.available());
  ASSERT_GT(a.playMusic("long.wav", 0, 1, nullptr), 0);
  a.effect("ClickSE");
  a.setVolume(0.4);
  EXPECT_DOUBLE_EQ(a.volume(), 0.4);
  // Passing -1 asks for the volume without changing it. SDL_mixer's full volume is 128, and 0.4 *
  // 128 = 51.2 is cut to 51.
  EXPECT_EQ(Mix_VolumeMusic(-1), 51);
  EXPECT_EQ(Mix_Volume(0, -1), 51);
  a.setVolume(0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
}

// A missing file is no error for the caller: music returns 0 and its callback stays uncalled,
// while an effect does nothing but be noted. Asking twice for nothingSE must still list it once.
TEST_F(Mixer, MissingFilesGiveNoChannelAndAreListedOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio a(paths_, missing_, log_);
  ASSERT_TRUE(a.available());
  bool called = false;
  EXPECT_EQ(a.playMusic("bgm.mp3", 0, 10, [&] { called = true; }), 0);
  a.effect("nothingSE");
  a.effect("nothingSE");
  a.effect("ClickSE");
  EXPECT_TRUE(missing_.missed(MissingFiles::Kind::Music, "bgm.mp3"));
  EXPECT_TRUE(missing_.missed(MissingFiles::Kind::Sound, "nothingSE"));
  EXPECT_FALSE(missing_.missed(MissingFiles::Kind::Sound, "ClickSE"));
  // Drops whatever was logged so far, so that the count below covers report() alone.
  log_.lines.clear();
  missing_.report();
  ASSERT_EQ(log_.lines.size(), 2u);  // one line for sound, one for music
  EXPECT_NE(log_.lines[0].find("nothingSE"), std::string::npos);
  EXPECT_NE(log_.lines[1].find("bgm.mp3"), std::string::npos);
  a.deliver();
  EXPECT_FALSE(called);
}

// Without a device the object must still accept every call made here. short.wav does exist, so the
// 0 from playMusic comes from the missing device, not from a missing file.
TEST_F(Mixer, NoAudioDeviceIsOneLineAndSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  MixerAudio a(paths_, missing_, log_);
  EXPECT_FALSE(a.available());
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_NE(log_.lines[0].find("silent"), std::string::npos);
  EXPECT_EQ(a.playMusic("short.wav", 0, 1, [] {}), 0);
  a.effect("ClickSE");
  a.setVolume(0.4);
  // The volume is remembered even though there is nothing to apply it to.
  EXPECT_DOUBLE_EQ(a.volume(), 0.4);
  a.deliver();
  // Still the one line from the start: later calls must not repeat the complaint.
  EXPECT_EQ(log_.lines.size(), 1u);
}

}  // namespace
