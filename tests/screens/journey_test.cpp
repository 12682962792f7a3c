// One player's first road through the screens, from a fresh install: home,
// the opening, the tutorial, stage 1's clear, the stage select, the album,
// a paid draw at the capsule machine and the collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/board.h"
#include "frame/room.h"
#include "screens/capsule.h"
#include "screens/collection.h"
#include "screens/movies.h"
#include "testing/game_driver.h"

namespace {

int count(const drive::GameDriver& d, const std::string& sound) {
  auto s = d.sounds();
  return static_cast<int>(std::count(s.begin(), s.end(), sound));
}

void homeLive(drive::GameDriver& d) {
  d.tickUntil([&] { return d.rootLabel() == "home" && d.frame("homeScreen") == 2; }, 400);
}

TEST(Journey, FreshInstallToTheCollection) {
  drive::GameDriver d;

  // Home on a fresh install: 100 coins, start leads into the opening.
  homeLive(d);
  EXPECT_EQ(d.integer("coin"), 100);
  EXPECT_FALSE(d.flag("opflag"));
  d.tap("homeScreen.stBtn");
  ASSERT_EQ(d.rootLabel(), "op");
  d.tick(screens::OpeningMovieAnim::kFrames - 1);
  ASSERT_EQ(d.rootLabel(), "st1");

  // The tutorial over stage 1, closed once its buttons are live.
  d.tickUntil([&] { return d.exists("game.tyu.tutoMc.closeBtn"); }, 400);
  d.tap("game.tyu.tutoMc.closeBtn");
  EXPECT_TRUE(d.flag("opflag"));
  EXPECT_EQ(d.sim().stores().unflushed(), "") << "the close writes opflag and flushes it";
  EXPECT_EQ(d.frame("game.tyu"), 1);

  // Stage 1's road: the box in view 3, the key, the key hole, the door.
  frame::Board& board = d.board();
  d.toView(3);
  d.tap(d.findClass(&board, "Stage1RevealProp"), "the box");
  rt::Node* pickup = d.findClass(&board, "Stage1PickupItem1");
  ASSERT_NE(pickup, nullptr);
  d.tap(pickup->child("keyMc"), "the key");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2 && d.visible("game.sc.nextBtn"); }, 300);
  EXPECT_TRUE(d.flag("stc2"));
  EXPECT_EQ(d.integer("fcat1"), 1);
  d.tap("game.sc.nextBtn");
  ASSERT_EQ(d.rootLabel(), "select");

  // The stage select: stage 2 is open now; on to the album.
  d.tick();
  EXPECT_EQ(d.frame("selectScreen.st2"), 2);
  EXPECT_EQ(d.frame("selectScreen.st3"), 1);
  d.tap("selectScreen.album");
  ASSERT_EQ(d.rootLabel(), "album");

  // The album: the cleared scene and the opening are shown and new.
  const std::string scene = "albumScreen.room1.entry1";
  ASSERT_EQ(d.frame(scene), 2);
  EXPECT_TRUE(d.visible(scene + ".newMc"));
  EXPECT_EQ(d.frame("albumScreen.room1.entry2"), 1) << "no failure seen";
  EXPECT_EQ(d.frame("albumScreen.room1.opEntry"), 2);
  d.tap(scene + ".st1Btn");
  EXPECT_EQ(d.integer("fcat1"), 2);
  EXPECT_EQ(d.frame("albumScreen.plof1Mc"), 2);
  d.tap("albumScreen.plof1Mc.panel.closeBtn");
  EXPECT_FALSE(d.visible(scene + ".newMc"));
  d.tap("albumScreen.ss.backBtn");
  ASSERT_EQ(d.rootLabel(), "select");
  d.tick();
  d.tap("selectScreen.home");

  // Home again: the coins of the first visit are kept; a paid draw.
  homeLive(d);
  EXPECT_EQ(d.integer("coin"), 100);
  d.tap("homeScreen.pgBtn");
  ASSERT_EQ(d.frame("homeScreen.pgMc"), 2);
  d.tick();
  d.tap("homeScreen.pgMc.g1btn");
  EXPECT_EQ(d.integer("coin"), 90);
  EXPECT_EQ(count(d, "tyaSE"), 1);
  ASSERT_EQ(d.frame("homeScreen.pgMc"), 3);
  d.tickUntil([&] { return d.frame("homeScreen.pgMc") == 2; },
              screens::CapsuleDrawAnim::kFrames + 5);
  EXPECT_EQ(count(d, "jingSE"), 1);

  // The prize won shows in its display and is recorded as won.
  std::string display;
  for (const char* name : {"pgNMc", "pgRMc"})
    if (d.frame(std::string("homeScreen.pgMc.") + name) >= 2) display = name;
  ASSERT_FALSE(display.empty()) << "no prize display shows the draw";
  auto& shown = dynamic_cast<screens::PrizePanel&>(d.get("homeScreen.pgMc." + display));
  const int prize = shown.prizeOf(shown.frame());
  ASSERT_GE(prize, 1);
  ASSERT_LE(prize, screens::kPrizes);
  EXPECT_EQ(d.integer(screens::prizeKey(prize)), 1);
  d.tap("homeScreen.pgMc." + display + ".closeBtn");
  EXPECT_EQ(shown.frame(), 1);

  // The collection: the prize's entry is shown and opened by a tap.
  d.tap("homeScreen.pgMc.colBtn");
  ASSERT_EQ(d.rootLabel(), "core");
  d.tick();
  const std::string entry = "coreScreen.entry" + std::to_string(prize);
  ASSERT_EQ(d.frame(entry), 2);
  EXPECT_TRUE(d.visible(entry + ".newMc"));
  d.tap(entry + ".st1Btn");
  EXPECT_EQ(d.integer(screens::prizeKey(prize)), 2);
  EXPECT_GE(d.frame("coreScreen." + display), 2);
}

}  // namespace
