// A part holding a running ending stays on its frame until the panel or the
// overlay shows, so no other clip can take the promised ending away.
#include "ending_fixture.h"

namespace {

using endtest::Ending;

// Stage 2: the hero's run ends by sending the old man to frame 3, which would
// take his failure animation away. Touched while the hero runs, he fails.
TEST_F(Ending, OldManTouchedWhileTheHeroRunsKeepsHisFailure) {
  d.toHome();
  d.enterStage(2);
  frame::Room& r = room();
  d.tap(d.findClass(r.bg(), "Stage2PickupItem2"), "the candy");
  d.tap("game.itWin.closeBtn");
  d.tap("game.rightBtn");
  d.drag("game.item2mc", "game.bg.mirvMc");
  ASSERT_EQ(d.frame("game.bg.mirvMc"), 2);
  d.tick(10);
  d.tap("game.bg.ojiMc");
  auto& oji = clip("game.bg.ojiMc");
  EXPECT_EQ(oji.frame(), 2);
  EXPECT_TRUE(oji.pinned());
  EXPECT_FALSE(board().pinned());
  d.tick(15);  // the hero's run has ended meanwhile
  EXPECT_EQ(oji.frame(), 2);
  EXPECT_FALSE(overlayShown());
  d.tick(endtest::kEndingTicks - 15);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  EXPECT_EQ(d.integer("fcat2"), 1);
  EXPECT_FALSE(oji.pinned());
}

TEST_F(Ending, FailureHolderIgnoresJumpsUntilTheOverlayShows) {
  enter();
  d.tap("game.bg.dBox");
  auto& endMc = clip("game.bg.dBox.endMc");
  d.tick(10);
  endMc.jumpStop(1);  // another part trying to take the failure away
  EXPECT_EQ(endMc.frame(), 2);
  d.tick(endtest::kEndingTicks - 10);
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
  // Released once the overlay shows.
  endMc.jumpStop(1);
  EXPECT_EQ(endMc.frame(), 1);
}

TEST_F(Ending, OpenedDoorStaysOpenUntilThePanelShows) {
  enter();
  clip("game.bg.dBox").jumpStop(2);
  d.tap("game.bg.dBox");
  auto& door = clip("game.bg.dBox");
  d.tick(5);
  door.jumpStop(3);
  EXPECT_EQ(door.frame(), 4);
  EXPECT_EQ(board().dflag, 2);
  d.tick(endtest::kEndingTicks - 5);
  ASSERT_TRUE(panelShown());
  EXPECT_FALSE(door.pinned());
}

// The pin holds only the part: the room can still restart the attempt while
// an ending runs, and nothing of the old attempt shows afterwards.
TEST_F(Ending, RoomRestartsWhileAnEndingRuns) {
  enter();
  d.tap("game.bg.ojiMc");
  d.tick(10);
  room().jumpStop(1);
  EXPECT_EQ(room().frame(), 1);
  d.awaitPlay();
  EXPECT_EQ(d.frame("game.bg.ojiMc"), 1);
  EXPECT_FALSE(clip("game.bg.ojiMc").pinned());
  d.tick(endtest::kEndingTicks);
  EXPECT_FALSE(overlayShown());
}

// Two endings under one part: the first to show its overlay leaves the part
// pinned for the one still running.
TEST_F(Ending, PartStaysPinnedWhileASecondEndingInItRuns) {
  enter();
  d.tap("game.bg.dBox");
  auto& endMc = clip("game.bg.dBox.endMc");
  d.tick(10);
  endMc.addChild(rt::make<frame::DoorFailAnim>());
  d.tick(endtest::kEndingTicks - 10);
  ASSERT_TRUE(overlayShown());
  EXPECT_TRUE(endMc.pinned());
  endMc.jumpStop(1);
  EXPECT_EQ(endMc.frame(), 2);
  d.tick(10);
  EXPECT_FALSE(endMc.pinned());
}

}  // namespace
