/*
 * Checks the channel rules of the simulated audio that the music player depends on. A play returns
 * a channel, and finishMusic stands for the track running out: it calls the end callback and
 * returns true only for a channel that is still playing. Effects are recorded apart from music,
 * with their volume.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim.h"

namespace {

using platform::sim::CallLog;
using platform::sim::SimAudio;

struct AudioTest : ::testing::Test {
  CallLog log;
  SimAudio audio{log};
  int ends = 0;
  std::function<void()> countEnd() {
    return [this] { ++ends; };
  }
};

TEST_F(AudioTest, StopNeverReportsEndOfPlay) {
  int ch = audio.playMusic("bgm.mp3", 0, 10, countEnd());
  ASSERT_GT(ch, 0);
  EXPECT_EQ(audio.playing(), (std::map<int, std::string>{{ch, "bgm.mp3"}}));
  audio.stopMusic(ch);
  EXPECT_FALSE(audio.finishMusic(ch));
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(audio.playing().empty());
}

TEST_F(AudioTest, FinishReportsEndOfPlayOnce) {
  int ch = audio.playMusic("bgm.mp3", 0, 10, countEnd());
  EXPECT_TRUE(audio.finishMusic(ch));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(audio.finishMusic(ch));
  audio.stopMusic(ch);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(audio.isPlaying(ch));
  // A channel that was never handed out is refused just like a finished one.
  EXPECT_FALSE(audio.finishMusic(999));
}

TEST_F(AudioTest, EndOfPlayMayStartTheNextPlay) {
  // The player's end-of-play handler plays the track anew from the start.
  int current = 0;
  // The handler captures itself by reference to pass itself on, so it needs a named std::function
  // that outlives the plays.
  std::function<void()> replay = [&] {
    ++ends;
    current = audio.playMusic("bgm.mp3", 0, 10, replay);
  };
  int first = audio.playMusic("bgm.mp3", 0, 10, replay);
  ASSERT_TRUE(audio.finishMusic(first));
  EXPECT_EQ(ends, 1);
  EXPECT_NE(current, first);
  // Only the new channel may remain, though it was opened while the old one was still being
  // finished.
  EXPECT_EQ(audio.playing(), (std::map<int, std::string>{{current, "bgm.mp3"}}));
  EXPECT_EQ(audio.plays("bgm.mp3"), 2);
  ASSERT_TRUE(audio.finishMusic(current));
  EXPECT_EQ(ends, 2);
}

TEST_F(AudioTest, MusicThatCannotOpenGivesNoChannelAndNoCallback) {
  audio.setMusicFails(true);
  EXPECT_EQ(audio.playMusic("bgm2.mp3", 0, 10, countEnd()), 0);
  // A failed attempt is still logged, with 0 as its channel, and still counts as a play.
  EXPECT_EQ(log.all().back().str(), "audio.playMusic(bgm2.mp3, 0.0, 10, 0)");
  EXPECT_FALSE(audio.finishMusic(0));
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(audio.playing().empty());
  EXPECT_EQ(audio.plays("bgm2.mp3"), 1);
}

TEST_F(AudioTest, EffectsKeepTheVolumeTheyStartedAt) {
  audio.effect("ClickSE");
  audio.setVolume(0);
  audio.effect("haSE");
  audio.effect("haSE");
  // Turning the volume to 0 leaves the earlier ClickSE at 1.0.
  EXPECT_EQ(audio.effects(), (std::vector<SimAudio::Effect>{
                                 {"ClickSE", 1.0}, {"haSE", 0.0}, {"haSE", 0.0}}));
  EXPECT_EQ(audio.effectCount("haSE"), 2);
}

}  // namespace
