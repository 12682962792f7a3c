// The failure overlay: its entrance (music, jingle, inert buttons), back,
// retry, the hint bought by video, the final stage's overlay, and the album
// marks of the scene pictures.
#include "ending_fixture.h"

#include "frame/ending.h"
#include "frame/failure.h"

namespace {

using drive::DriveError;
using endtest::Ending;
using platform::sim::SimAudio;

class Failure : public Ending {
 protected:
  int calls(std::string_view name) { return d.sim().calls().count("ads", name); }
  bool mainPlaying() {
    auto m = d.musicPlaying();
    return std::find(m.begin(), m.end(), "bgm.mp3") != m.end();
  }
  // The last play of the main track started from the beginning and still plays.
  void expectTrackStartedOver(int playsBefore) {
    auto& music = d.sim().audio().music();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(d.sim().audio().plays("bgm.mp3"), playsBefore + 1);
    EXPECT_EQ(music.back().file, "bgm.mp3");
    EXPECT_EQ(music.back().startMs, 0);
    EXPECT_EQ(music.back().repeats, 10);
    EXPECT_EQ(music.back().state, SimAudio::MusicState::Playing);
  }
  bool handled(std::string_view path, std::string_view handler) {
    return d.engine().has(&d.get(path), rt::Ev::TouchEnd, handler);
  }
};

TEST_F(Failure, EntrancePausesTheMusicSoundsTheJingleAndKeepsTheButtonsInert) {
  enter();
  ASSERT_TRUE(mainPlaying());
  d.tap("game.bg.dBox");
  d.tick(endtest::kEndingTicks - 1);
  EXPECT_TRUE(mainPlaying());  // the failure animation plays with the music
  d.tick(1);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc"), 1);
  EXPECT_FALSE(mainPlaying());

  d.tick(8);
  EXPECT_EQ(count("sippaiSE"), 0);
  d.tick(1);
  EXPECT_EQ(d.frame("game.gover.gmc"), 10);
  EXPECT_EQ(count("sippaiSE"), 1);

  // Frame 59: every button is there and does nothing; the scene below is
  // covered.
  d.tick(49);
  EXPECT_EQ(d.frame("game.gover.gmc"), 59);
  d.tap("game.gover.gmc.beBtn");
  d.tap("game.gover.gmc.reBtn");
  d.tap("game.gover.gmc.hintBtn");
  EXPECT_EQ(d.rootLabel(), "st5");
  EXPECT_EQ(room().frame(), 2);
  EXPECT_EQ(calls("newRewarded"), 0);
  EXPECT_EQ(calls("loadAndShow"), 0);
  EXPECT_FALSE(mainPlaying());
  EXPECT_THROW(d.touchPoint("game.bg.ojiMc"), DriveError);

  d.tick(1);
  EXPECT_EQ(d.frame("game.gover.gmc"), 60);
  EXPECT_EQ(calls("newRewarded"), 1);
  ASSERT_EQ(d.sim().ads().handles(), 1);
  auto log = d.sim().calls().of("ads");
  EXPECT_EQ(log.back().str(), "ads.prepare(1, shipin)");
  d.tick(30);
  EXPECT_EQ(d.frame("game.gover.gmc"), 60);  // it waits there
  EXPECT_EQ(count("sippaiSE"), 1);
}

TEST_F(Failure, BackGoesToTheSelectWithTheTrackStartedOver) {
  enter();
  failAtDoor();
  awaitOverlayButtons();
  const int plays = d.sim().audio().plays("bgm.mp3");
  d.tap("game.gover.gmc.beBtn");
  EXPECT_EQ(d.rootLabel(), "select");
  expectTrackStartedOver(plays);
  EXPECT_FALSE(d.exists("game"));
}

TEST_F(Failure, RetryBuildsAFreshAttemptThatCanFailAgain) {
  enter();
  d.tap("game.bg.ojiMc");
  d.tick(endtest::kEndingTicks);
  awaitOverlayButtons();
  const int plays = d.sim().audio().plays("bgm.mp3");
  d.tap("game.gover.gmc.reBtn");
  EXPECT_EQ(room().frame(), 1);
  expectTrackStartedOver(plays);
  d.awaitPlay();
  EXPECT_EQ(d.frame("game.gover"), 1);
  EXPECT_EQ(d.frame("game.bg.ojiMc"), 1);
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
  EXPECT_EQ(board().dflag, 1);
  EXPECT_TRUE(d.visible("game.meBtn"));

  // The new attempt ends again with a new overlay, music paused anew.
  d.tap("game.bg.dBox");
  d.tick(endtest::kEndingTicks);
  ASSERT_TRUE(overlayShown());
  EXPECT_FALSE(mainPlaying());
  d.tick(10);
  EXPECT_EQ(count("sippaiSE"), 2);
}

// --- The hint bought from the overlay ----------------------------------------------

enum class Outcome { Completed, Failed, ClosedEarly, CompletedAfterRetry, CompletedAfterBack };

struct HintCase {
  const char* name;
  Outcome outcome;
  bool grants;
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class FailureHint : public Failure, public ::testing::WithParamInterface<HintCase> {};

TEST_P(FailureHint, OnlyACompletedViewWhileTheOverlayStandsOpensTheHint) {
  const HintCase& c = GetParam();
  enter();
  failAtDoor();
  awaitOverlayButtons();
  // The hint button is live from the first tick after frame 60.
  d.tap("game.gover.gmc.hintBtn");
  EXPECT_EQ(calls("loadAndShow"), 0);
  d.tick(1);
  EXPECT_EQ(d.get("game.gover.gmc.hintBtn").alpha, 1);
  d.tap("game.gover.gmc.hintBtn");
  EXPECT_EQ(calls("loadAndShow"), 1);
  EXPECT_TRUE(d.sim().ads().hasReward("shipin"));
  EXPECT_EQ(d.frame("hint"), 1);

  switch (c.outcome) {
    case Outcome::Completed: d.videoCompleted(); break;
    case Outcome::Failed: d.videoFailed(); break;
    case Outcome::ClosedEarly: d.videoClosedEarly(); break;
    case Outcome::CompletedAfterRetry:
      d.tap("game.gover.gmc.reBtn");
      d.videoCompleted();
      break;
    case Outcome::CompletedAfterBack:
      d.tap("game.gover.gmc.beBtn");
      d.videoCompleted();
      break;
  }
  if (c.grants) {
    EXPECT_EQ(d.frame("hint"), 2);
    EXPECT_EQ(d.integer("st5hint"), 1);
    EXPECT_FALSE(d.sim().ads().hasReward("shipin"));
    // The overlay stays, all its buttons live.
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(handled("game.gover.gmc.beBtn", "beBtnClick"));
    EXPECT_TRUE(handled("game.gover.gmc.reBtn", "reBtnClick"));
    EXPECT_TRUE(handled("game.gover.gmc.hintBtn", "hintBtnClick"));
    return;
  }
  EXPECT_EQ(d.integer("st5hint"), 0);
  if (d.rootLabel() != "st5") return;  // back: the stage is gone, hint panel with it
  EXPECT_EQ(d.frame("hint"), 1);
  if (c.outcome == Outcome::CompletedAfterRetry) {
    EXPECT_EQ(room().frame(), 1);
    return;
  }
  // A failed or early-closed video leaves the button live for another try.
  d.tap("game.gover.gmc.hintBtn");
  EXPECT_EQ(calls("loadAndShow"), 2);
  d.videoCompleted();
  EXPECT_EQ(d.frame("hint"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailureHint,
    ::testing::Values(HintCase{"Completed", Outcome::Completed, true},
                      HintCase{"Failed", Outcome::Failed, false},
                      HintCase{"ClosedEarly", Outcome::ClosedEarly, false},
                      HintCase{"CompletedAfterRetry", Outcome::CompletedAfterRetry, false},
                      HintCase{"CompletedAfterBack", Outcome::CompletedAfterBack, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The final stage's overlay ----------------------------------------------------

TEST_F(Failure, FinalOverlayHasNoHintAndFollowsTheActivePlayer) {
  shell::Catalog::Override final(shell::catalog(), "FailurePanel",
                                 [] { return rt::make<frame::FinalFailurePanel>(); });
  enter();
  // With the final player active (none stands in a numbered stage) the main
  // track is left alone.
  app().bgmflag = 2;
  failAtDoor();
  EXPECT_EQ(d.get("game.gover.gmc").className(), "FinalFailurePanel");
  EXPECT_FALSE(d.exists("game.gover.gmc.hintBtn"));
  EXPECT_TRUE(mainPlaying());
  awaitOverlayButtons();
  EXPECT_EQ(calls("newRewarded"), 0);
  d.tick(5);
  app().bgmflag = 1;
  d.tap("game.gover.gmc.reBtn");
  EXPECT_EQ(room().frame(), 1);
  d.awaitPlay();
  // Main player active: paused by the overlay, started over by back.
  failAtDoor();
  EXPECT_FALSE(mainPlaying());
  awaitOverlayButtons();
  const int plays = d.sim().audio().plays("bgm.mp3");
  d.tap("game.gover.gmc.beBtn");
  EXPECT_EQ(d.rootLabel(), "select");
  expectTrackStartedOver(plays);
}

// --- Album marks of the scene pictures --------------------------------------------

struct MarkCase {
  const char* name;
  bool clear;
  int picture;
  std::vector<std::pair<std::string, int>> before;  // album keys already set
  std::vector<std::string> writes;                  // keys written by the showing
  std::vector<std::pair<std::string, int>> after;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class SceneMarks : public Ending, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SceneMarks, ShowingAPictureMarksItsKeyAndPictureOne) {
  const MarkCase& c = GetParam();
  enter();
  auto& store = d.sim().stores().open("tapdoor");
  for (auto& [k, v] : c.before) store.put(k, std::int32_t{v});
  d.sim().stores().clearWrites();
  if (c.clear)
    frame::showClear(room(), c.picture);
  else
    frame::showFailure(room(), c.picture);
  EXPECT_EQ(d.frame(c.clear ? "game.sc.gmc.gimg" : "game.gover.gmc.gimg"), c.picture);
  EXPECT_EQ(albumWrites(), c.writes);
  for (auto& [k, v] : c.after) EXPECT_EQ(d.integer(k), v) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SceneMarks,
    ::testing::Values(
        MarkCase{"Failure1", false, 1, {}, {"fcat2"}, {{"fcat2", 1}}},
        MarkCase{"Failure5", false, 5, {}, {"fcat2", "fcat9"}, {{"fcat2", 1}, {"fcat9", 1}}},
        MarkCase{"Failure14", false, 14, {}, {"fcat2", "fcat22"}, {{"fcat22", 1}}},
        MarkCase{"Failure5OpenedInTheAlbum", false, 5, {{"fcat9", 2}}, {"fcat2"},
                 {{"fcat2", 1}, {"fcat9", 2}}},
        MarkCase{"Failure1SeenBefore", false, 1, {{"fcat2", 1}}, {"fcat2"}, {{"fcat2", 1}}},
        MarkCase{"Clear6", true, 6, {}, {"fcat1", "fcat12"}, {{"fcat1", 1}, {"fcat12", 1}}},
        MarkCase{"Clear1OpenedInTheAlbum", true, 1, {{"fcat1", 2}}, {}, {{"fcat1", 2}}},
        MarkCase{"Clear8", true, 8, {}, {"fcat1", "fcat16"}, {{"fcat16", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Failure, SecondFailureOnlyMarksTheNewPicture) {
  enter();
  failAtDoor();
  d.tick(20);
  d.sim().stores().clearWrites();
  frame::showFailure(room(), 2);  // another ending reaching the overlay
  EXPECT_EQ(albumWrites(), std::vector<std::string>{"fcat3"});
  EXPECT_EQ(d.frame("game.gover.gmc"), 21);  // not rebuilt
  d.tick(40);
  EXPECT_EQ(count("sippaiSE"), 1);
}

}  // namespace
