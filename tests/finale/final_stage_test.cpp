// The final stage played as a person would: from stage-select button 30
// through the six scenes, the ending movie and the last screen home; every
// failure of every scene with its picture and album key; and the rules a
// player can run into on the way (late items, the old man's bag, restarts).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "final_play.h"
#include "frame/board.h"
#include "frame/room.h"
#include "screens/ending.h"
#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

using finalplay::FinalStage;

// --- The whole chain ---------------------------------------------------------------

TEST_F(FinalStage, FromButtonThirtyThroughEverySceneToTheEndingAndHome) {
  d.toHome();
  shell::store(d.root()).put("stc30", true);
  d.root().jumpStop("select");
  d.tick();
  d.tap("selectScreen.st30");  // selected
  d.tap("selectScreen.st30");  // entered
  ASSERT_EQ(d.rootLabel(), "end1");
  d.awaitPlay();
  EXPECT_TRUE(playing("bgm.mp3"));
  EXPECT_EQ(room().stflag, 1);

  // Scene 1: the switch, pressed twice; the hero's walk stops the music and
  // the old man shows the way on.
  d.tap("game.bg.trigMc");
  EXPECT_EQ(part("trigMc"), 2);
  expectEnded();
  d.tap("game.bg.trigMc");
  EXPECT_EQ(part("trigMc"), 3);
  d.tickUntil([&] { return part("ojiMc") == 3; }, 100);
  EXPECT_EQ(count("syunSE"), 1);
  EXPECT_TRUE(d.musicPlaying().empty());
  ASSERT_NO_FATAL_FAILURE(awaitScene(2));

  // Scene 2: the second track; the pickaxe on the sand.
  EXPECT_TRUE(playing("bgm2.mp3"));
  EXPECT_EQ(room().stflag, 2);
  EXPECT_EQ(board().x, frame::kViewX[1]) << "the opening moves the board to the middle view";
  takeAndGive(54, "sunaMc");
  EXPECT_EQ(part("sunaMc"), 4);
  expectEnded();
  d.tickUntil([&] { return part("kaitouMc") == 2; }, 100);
  EXPECT_EQ(board().x, frame::kViewX[2]);
  EXPECT_EQ(room().stflag, 2);
  ASSERT_NO_FATAL_FAILURE(awaitScene(3));

  // Scene 3: the extinguisher on the fire: the spray, then the fire is out.
  takeAndGive(55, "honouMc");
  EXPECT_EQ(part("honouMc"), 4);
  EXPECT_EQ(part("redMc"), 42);
  d.tickUntil([&] { return part("honouMc") == 5; }, 100);
  EXPECT_EQ(count("gasSE"), 1);
  ASSERT_NO_FATAL_FAILURE(awaitScene(4));

  // Scene 4: the wind-up boat on the water.
  takeAndGive(59, "mizuMc");
  EXPECT_EQ(part("mizuMc"), 4);
  EXPECT_EQ(count("katkatSE"), 1);
  d.tickUntil([&] { return part("mizuMc") == 5; }, 100);
  EXPECT_EQ(part("ojiMc"), 41);
  ASSERT_NO_FATAL_FAILURE(awaitScene(5));

  // Scene 5: one view, no arrows; the meat in the barrel.
  EXPECT_FALSE(d.exists("game.leftBtn"));
  EXPECT_FALSE(d.exists("game.rightBtn"));
  takeAndGive(63, "baruMc");
  EXPECT_EQ(part("baruMc"), 2);
  EXPECT_EQ(part("ojiMc"), 31);
  d.tickUntil([&] { return part("inuMc") == 4; }, 100);
  EXPECT_EQ(part("baruMc"), 3);
  ASSERT_NO_FATAL_FAILURE(awaitScene(6));

  // Scene 6: the pump to the old man fills the balloon; the bag then holds
  // the pin, and the pin sends the red figure after the thief.
  EXPECT_EQ(board().x, frame::kViewX[1]);
  EXPECT_EQ(part("ojiMc"), 1);
  EXPECT_EQ(part("redMc"), 1);
  takeAndGive(64, "ojiMc");
  EXPECT_EQ(part("ojiMc"), 2);
  EXPECT_TRUE(d.visible("game.meBtn")) << "the pump does not end the attempt";
  d.tickUntil([&] { return part("ojimirvMc") == 2; }, 100);
  take("ojimirvMc");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item66mc"});
  give(66, "redMc");
  EXPECT_EQ(part("redMc"), 3);
  expectEnded();
  d.tickUntil([&] { return part("kikyuuMc") == 4; }, 100);
  EXPECT_FALSE(playing("bgm2.mp3")) << "the balloon stops the second track";
  EXPECT_EQ(count("bomSE"), 1);
  d.tickUntil([&] { return d.rootLabel() == "end7"; }, 100);
  ASSERT_EQ(d.rootLabel(), "end7");
  EXPECT_TRUE(d.musicPlaying().empty());

  // The ending: 750 frames; written and flushed on its last frame, then a
  // touch leads on.
  ASSERT_EQ(screens::EndingMovieAnim::kFrames, 750);
  EXPECT_FALSE(d.flag("endflag"));
  d.tick(748);
  EXPECT_FALSE(d.flag("endflag"));
  d.tick();
  ASSERT_EQ(d.frame("endMovie"), screens::EndingMovieAnim::kFrames);
  EXPECT_TRUE(d.flag("endflag"));
  EXPECT_TRUE(d.sim().stores().unflushed().empty());
  EXPECT_EQ(count("seicouSE"), 1);
  d.tap("endMovie");
  ASSERT_EQ(d.rootLabel(), "reb");
  d.press("endScreen.homeBtn");
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_TRUE(d.flag("endflag"));
  for (int k = 2; k <= 29; ++k) EXPECT_FALSE(d.flag("stc" + std::to_string(k))) << k;
}

TEST_F(FinalStage, TheEndingCannotBeSkipped) {
  d.toHome();
  d.root().jumpStop("end7");
  for (int t = 0; t < 20; ++t) {
    d.tap("endMovie");
    d.tick(30);
  }
  EXPECT_EQ(d.rootLabel(), "end7");
  EXPECT_FALSE(d.flag("endflag"));
  d.tickUntil([&] { return d.frame("endMovie") == screens::EndingMovieAnim::kFrames; }, 800);
  EXPECT_TRUE(d.flag("endflag"));
}

// --- Every failure -------------------------------------------------------------------

struct FailureRow {
  const char* name;
  int scene;
  std::function<void(FinalStage&)> play;
  int picture;
  const char* key;
  // The part the failing step sends on, and its frame right after the step.
  const char* part = nullptr;
  int partFrame = 0;
};

class FinalFailure : public FinalStage, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(FinalFailure, ShowsItsPictureAndRetryStartsTheSceneAgain) {
  const FailureRow& row = GetParam();
  enter(row.scene);
  const int at = d.rootFrame();
  row.play(*this);
  // The step ends the attempt at once: tray emptied, controls gone.
  expectEnded();
  if (row.part) {
    EXPECT_EQ(part(row.part), row.partFrame) << row.part;
  }
  awaitFailure();
  ASSERT_EQ(d.frame("game.gover"), 2);
  EXPECT_EQ(d.get("game.gover.gmc").className(), "FinalFailurePanel");
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), row.picture);
  EXPECT_EQ(d.integer(row.key), 1);
  EXPECT_EQ(d.rootFrame(), at);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_FALSE(d.exists("game.sc")) << "no clear panel in the final rooms";
  EXPECT_FALSE(d.exists("game.gover.gmc.hintBtn"));

  retryFromOverlay();
  EXPECT_EQ(d.rootFrame(), at) << "the same scene again, not the first";
  EXPECT_TRUE(d.visible("game.meBtn"));
  EXPECT_TRUE(d.trayNames().empty());
  if (row.scene >= 2) {
    EXPECT_TRUE(playing("bgm2.mp3"));
  }
}

const FailureRow kFailures[] = {
    {"Scene1Door", 1, [](FinalStage& t) { t.d.tap("game.bg.dBox"); }, 1, "fcat2"},
    {"Scene2SandTouched", 2, [](FinalStage& t) { t.d.tap("game.bg.sunaMc"); }, 9, "fcat17",
     "sunaMc", 2},
    // With an item in the tray, the touch empties it too.
    {"Scene2SandTouchedWithTheBucketInTheTray", 2,
     [](FinalStage& t) {
       t.take("pk53");
       t.d.tap("game.bg.sunaMc");
     },
     9, "fcat17", "sunaMc", 2},
    {"Scene2Water", 2, [](FinalStage& t) { t.takeAndGive(53, "sunaMc"); }, 10, "fcat18",
     "sunaMc", 3},
    {"Scene3Oil", 3, [](FinalStage& t) { t.takeAndGive(56, "honouMc"); }, 11, "fcat19",
     "honouMc", 3},
    {"Scene3Firewood", 3, [](FinalStage& t) { t.takeAndGive(57, "honouMc"); }, 11, "fcat19",
     "honouMc", 2},
    {"Scene4Anchor", 4, [](FinalStage& t) { t.takeAndGive(58, "mizuMc"); }, 12, "fcat20",
     "mizuMc", 3},
    {"Scene4Rock", 4, [](FinalStage& t) { t.takeAndGive(60, "mizuMc"); }, 12, "fcat20",
     "mizuMc", 2},
    {"Scene5Log", 5, [](FinalStage& t) { t.takeAndGive(61, "inuMc"); }, 13, "fcat21", "inuMc",
     2},
    {"Scene5Megaphone", 5, [](FinalStage& t) { t.takeAndGive(62, "inuMc"); }, 13, "fcat21",
     "inuMc", 3},
    {"Scene6Feather", 6,
     [](FinalStage& t) {
       t.take("ojimirvMc");
       t.give(65, "redMc");
     },
     14, "fcat22", "redMc", 2},
    // A wrong item with the right one still in the tray: both leave it.
    {"Scene3OilWithTheExtinguisherInTheTray", 3,
     [](FinalStage& t) {
       t.take("pk55");
       t.takeAndGive(56, "honouMc");
     },
     11, "fcat19", "honouMc", 3},
};

INSTANTIATE_TEST_SUITE_P(Rows, FinalFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// --- What a player can run into --------------------------------------------------------

TEST_F(FinalStage, TheSwitchsFirstPressEndsTheControlsAndTheDoorNoLongerAnswers) {
  enter(1);
  d.tap("game.bg.trigMc");
  expectEnded();
  EXPECT_THROW(d.tap("game.meBtn"), drive::DriveError);
  d.tap("game.bg.mirvMc");  // the hero answers nothing
  EXPECT_EQ(part("mirvMc"), 1);
  d.tap("game.bg.trigMc");
  d.tap("game.bg.trigMc");  // a third press does nothing
  EXPECT_EQ(part("trigMc"), 3);
  EXPECT_EQ(count("syunSE"), 0);
  d.tickUntil([&] { return part("ojiMc") == 3; }, 100);
  EXPECT_EQ(count("syunSE"), 1);
  EXPECT_EQ(d.frame("game.gover"), 1) << "no failure follows";
}

TEST_F(FinalStage, TheBagHandsOutThePinOnceTheBalloonIsFullEvenAfterTheFeather) {
  enter(6);
  take("ojimirvMc");
  EXPECT_EQ(part("ojimirvMc"), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item65mc"});
  d.tap("game.bg.ojimirvMc");  // taken: nothing more
  EXPECT_EQ(d.trayNames().size(), 1u);

  takeAndGive(64, "ojiMc");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item65mc"}) << "the pump leaves the tray";
  d.tickUntil([&] { return part("ojimirvMc") == 2; }, 100);
  take("ojimirvMc");
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"item65mc", "item66mc"}));
  give(66, "redMc");
  EXPECT_TRUE(d.trayNames().empty()) << "the drop empties the tray";
  d.tickUntil([&] { return d.rootLabel() == "end7"; }, 200);
  EXPECT_EQ(d.rootLabel(), "end7");
}

// An item dropped while its window is still open: the window goes on
// showing what was taken, not a bare number.
TEST_F(FinalStage, TheItemWindowKeepsItsPictureOnceTheItemIsUsed) {
  enter(3);
  d.tap("game.bg.pk55");
  ASSERT_EQ(d.frame("game.itWin"), 2);
  auto label = [&] { return d.get("game.itWin.itMc").look()->label; };
  EXPECT_EQ(label(), "fire extinguisher");
  d.drag("game.item55mc", "game.bg.honouMc");
  ASSERT_EQ(part("honouMc"), 4);
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(label(), "fire extinguisher");
}

TEST_F(FinalStage, MenuRestartStartsTheSameSceneAndTheTrackPlaysOn) {
  enter(4);
  const int at = d.rootFrame();
  take("pk58");
  d.tap("game.meBtn");
  d.tick();
  d.tap("me.reBtn");
  d.awaitPlay();
  EXPECT_EQ(d.rootFrame(), at);
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_TRUE(playing("bgm2.mp3"));
  EXPECT_EQ(part("pk58"), 1) << "the scene is built afresh";
}

TEST_F(FinalStage, LeavingByTheOverlayAndComingBackStartsAtSceneOne) {
  enter(3);
  takeAndGive(57, "honouMc");
  awaitFailure();
  awaitOverlayButtons();
  d.tap("game.gover.gmc.beBtn");
  ASSERT_EQ(d.rootLabel(), "select");
  d.root().jumpStop("end1");
  EXPECT_EQ(d.get("game.startMc").className(), "RoomStartAnim");
  d.awaitPlay();
  EXPECT_EQ(d.rootLabel(), "end1");
}

TEST_F(FinalStage, TheDogsClearStartsTwentyTicksAfterTheMeatAndEmptiesTheTray) {
  enter(5);
  take("pk61");
  take("pk62");
  takeAndGive(63, "baruMc");
  EXPECT_TRUE(d.trayNames().empty());
  d.tick(18);
  EXPECT_EQ(part("inuMc"), 1);
  d.tick(1);
  EXPECT_EQ(part("inuMc"), 4);
  EXPECT_EQ(count("dogSE"), 1);
}

}  // namespace
