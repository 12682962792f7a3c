// The music players: start, pause and resume, end of play, lifecycle, Reset,
// removal, volume and the touch ripple.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/music.h"
#include "testing/game_driver.h"

namespace {

using drive::GameDriver;
using platform::sim::SimAudio;

// Each test begins on "home" with the main player already running, so counts of plays start at
// one, not zero.
class Music : public ::testing::Test {
 protected:
  void SetUp() override { d.toHome(); }

  // The player is looked up again at each call, so the result stays right after a relaunch or a
  // jump that builds another one. A missing player throws, because a function that returns a
  // reference cannot use ASSERT_NE.
  shell::BgmPlayer& main() {
    auto* p = dynamic_cast<shell::BgmPlayer*>(shell::app(d.root()).bgmc());
    if (!p) throw std::runtime_error("no main player");
    return *p;
  }
  SimAudio& audio() { return d.sim().audio(); }
  // Needs at least one recorded play, since back() on an empty list is undefined; the jump to
  // "home" in SetUp supplies it.
  const SimAudio::Music& lastPlay() { return audio().music().back(); }
  // Starts and stops are summed, so an unchanged total means that neither was called.
  int musicCalls() {
    return d.sim().calls().count("audio", "playMusic") + d.sim().calls().count("audio", "stopMusic");
  }
  // A touch that goes down and ends at one screen point.
  void touchAt(double x, double y) {
    d.engine().touchDown(3, x, y);
    d.engine().touchUp(3, x, y);
  }

  GameDriver d;
};

TEST_F(Music, StartsWithHomeFromTheBeginning) {
  ASSERT_EQ(audio().music().size(), 1u);
  EXPECT_EQ(lastPlay().file, "bgm.mp3");
  EXPECT_EQ(lastPlay().startMs, 0);
  EXPECT_EQ(lastPlay().repeats, 10);
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  EXPECT_TRUE(main().sflag);
  EXPECT_EQ(shell::app(d.root()).bgmflag, 1);
  EXPECT_DOUBLE_EQ(audio().currentVolume(), 0.4);
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
}

TEST_F(Music, PauseThenUnpauseStartsOverAndUnpauseWhilePlayingDoesNothing) {
  const int first = main().channel();
  main().Pause();
  EXPECT_FALSE(main().sflag);
  EXPECT_TRUE(d.musicPlaying().empty());
  // A stopped channel never reports its end: no replay behind the pause.
  EXPECT_FALSE(audio().finishMusic(first));
  EXPECT_TRUE(d.musicPlaying().empty());
  main().unPause();
  EXPECT_TRUE(main().sflag);
  EXPECT_NE(main().channel(), first);
  EXPECT_EQ(lastPlay().startMs, 0);
  EXPECT_EQ(lastPlay().repeats, 10);
  // Counted after the resume, so that the second unPause, made while the track plays, must add
  // nothing.
  const int plays = audio().plays("bgm.mp3");
  main().unPause();
  EXPECT_EQ(audio().plays("bgm.mp3"), plays);
  EXPECT_EQ(d.musicPlaying().size(), 1u);
}

TEST_F(Music, EndOfPlayStartsANewPlay) {
  for (int i = 0; i < 3; ++i) {
    // Read again in each round, because the end of a play moves the player to a new channel.
    const int ch = main().channel();
    EXPECT_TRUE(audio().finishMusic(ch));
    EXPECT_NE(main().channel(), ch);
    EXPECT_EQ(lastPlay().startMs, 0);
    EXPECT_EQ(lastPlay().repeats, 10);
    EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  }
}

TEST_F(Music, BackgroundStopsAndForegroundStartsOver) {
  // The checks below are relative to this count: stopping adds no play, the first foreground adds
  // one and the second none.
  const int plays = audio().plays("bgm.mp3");
  d.background();
  EXPECT_TRUE(d.musicPlaying().empty());
  d.foreground();
  EXPECT_EQ(audio().plays("bgm.mp3"), plays + 1);
  EXPECT_EQ(lastPlay().startMs, 0);
  d.foreground();  // already playing: no second copy
  EXPECT_EQ(audio().plays("bgm.mp3"), plays + 1);
  EXPECT_EQ(d.musicPlaying().size(), 1u);
}

TEST_F(Music, ResetMakesThePlayerInert) {
  const int ch = main().channel();
  main().Reset();
  EXPECT_TRUE(main().off());
  EXPECT_FALSE(audio().isPlaying(ch));
  auto* ripple = dynamic_cast<rt::Clip*>(d.find("bgmc.pointMc"));
  ASSERT_NE(ripple, nullptr);
  // Taken after the first Reset, so the stop made by that Reset is not counted. The pause, the
  // resume, the second Reset and the lifecycle events below must leave the total as it is.
  const int calls = musicCalls();
  main().Pause();
  main().unPause();
  main().Reset();
  d.background();
  d.foreground();
  EXPECT_FALSE(audio().finishMusic(ch));
  EXPECT_EQ(musicCalls(), calls);
  EXPECT_TRUE(d.musicPlaying().empty());
  // The touch handling ends with Reset too: the ripple keeps its resting frame 1 and its x of 0.
  touchAt(300, 500);
  EXPECT_EQ(ripple->frame(), 1);
  EXPECT_EQ(ripple->x, 0);
}

TEST_F(Music, RippleAtEveryTouchEndInTouchPointModeOnly) {
  auto* ripple = dynamic_cast<rt::Clip*>(d.find("bgmc.pointMc"));
  ASSERT_NE(ripple, nullptr);
  EXPECT_EQ(ripple->frame(), 1);
  touchAt(123, 456);
  EXPECT_EQ(ripple->x, 123);
  EXPECT_EQ(ripple->y, 456);
  EXPECT_EQ(ripple->frame(), 2);
  EXPECT_TRUE(ripple->playing());
  // It never takes a touch itself.
  rt::Node* hit = d.engine().hitTest(123, 456);
  // Walks from the node that was hit up through its holders, so a hit on a child of the ripple
  // would fail as well. A null hit passes.
  for (rt::Node* n = hit; n; n = n->holder()) EXPECT_NE(n, ripple);
  d.tick(20);
  EXPECT_EQ(ripple->frame(), 1);  // played out and rests again

  d.engine().setMode(rt::InputMode::Gesture);
  // The ripple has to stay at x 123, left by the earlier touch, and must not start again.
  touchAt(50, 60);
  EXPECT_EQ(ripple->x, 123);
  EXPECT_EQ(ripple->frame(), 1);
  d.engine().setMode(rt::InputMode::TouchPoint);
  // Start and end differ here, so a ripple placed at the touch-down point would show x 10 instead
  // of 70.
  d.engine().touchDown(1, 10, 10);
  d.engine().touchMove(1, 70, 80);
  d.engine().touchUp(1, 70, 80);  // where the touch ends
  EXPECT_EQ(ripple->x, 70);
  EXPECT_EQ(ripple->y, 80);
}

TEST_F(Music, MutedSettingPlaysAtVolumeZeroAcrossARelaunch) {
  // True means muted: the player's sound flag becomes true while the volume is 0. The track still
  // plays, only silently.
  d.sim().stores().open("tapdoor").put("soundd", true);
  d.relaunch();
  EXPECT_TRUE(d.musicPlaying().empty());  // the old run's player stopped with it
  d.toHome();
  EXPECT_DOUBLE_EQ(audio().currentVolume(), 0);
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  EXPECT_TRUE(main().sound);
}

TEST_F(Music, FinalPlayerTakesOverAndAPlayerLeftWithoutResetStops) {
  d.root().jumpStop("end1");
  // "end1" still has the main player; the step to the next frame is what swaps it for the final
  // one.
  d.root().step();  // final scene 2
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm2.mp3"});
  EXPECT_EQ(shell::app(d.root()).bgmflag, 2);
  EXPECT_EQ(lastPlay().repeats, 10);
  d.root().step();
  EXPECT_EQ(audio().plays("bgm2.mp3"), 1);  // one instance through the scenes

  // Leaving the final stage by a way other than its end: the final player
  // goes without Reset and takes its track with it.
  d.root().jumpStop("home");
  // Comparing the whole list also proves that bgm2.mp3 has stopped, not just that bgm.mp3 has
  // started.
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  EXPECT_EQ(shell::app(d.root()).bgmflag, 1);
}

TEST_F(Music, FinalPlayerResetBeforeTheEnd) {
  d.root().jumpStop("end1");
  d.root().step();
  auto* fin = dynamic_cast<shell::BgmPlayer*>(shell::app(d.root()).bgmc2());
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(fin->file(), "bgm2.mp3");
  fin->Reset();
  d.root().jumpStop("end7");
  EXPECT_TRUE(d.musicPlaying().empty());
}

TEST_F(Music, NoMusicDeviceLeavesTheGameRunning) {
  // Set before the relaunch, so the new run's very first attempt to play already fails.
  audio().setMusicFails(true);
  d.relaunch();
  d.toHome();
  // Channel 0 means that no play was opened. Each call below has to cope with a player in that
  // state.
  EXPECT_EQ(main().channel(), 0);
  main().Pause();
  main().unPause();
  d.background();
  d.foreground();
  main().Reset();
  EXPECT_EQ(d.rootLabel(), "home");
}

}  // namespace
