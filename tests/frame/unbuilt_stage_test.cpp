// A stage whose board is not built yet still stands: its room plays its start
// animation, the controls around the missing board do no harm, and the
// player can leave it through the menu.
#include <gtest/gtest.h>

#include "frame/declare.h"
#include "testing/game_driver.h"

namespace {

TEST(UnbuiltStage, RoomStandsAndCanBeLeft) {
  drive::GameDriver d;
  d.toHome();
  int k = 29;
  while (k > 0 && frame::declaredStage(k)) --k;
  if (k == 0) GTEST_SKIP() << "every stage is written";
  d.root().jumpStop("st" + std::to_string(k));
  d.tickUntil([&] { return d.frame("game") == 2; }, 200);
  d.tick(2);
  d.tap("game.rightBtn");
  d.tap("game.meBtn");
  d.tick();
  d.tap("me.reBtn");
  d.tickUntil([&] { return d.frame("game") == 2; }, 200);
  d.tap("game.meBtn");
  d.tick();
  d.tap("me.home");
  EXPECT_EQ(d.rootLabel(), "home");
}

}  // namespace
