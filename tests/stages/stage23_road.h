// Stage 23's road as a person plays it, from the play frame to the clear
// panel: the earmuffs on the giant first, then the bell, then the way past.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road23(drive::GameDriver& d) {
  frame::Board& b = d.board();
  auto find = [&b](const char* cls) { return drive::Driver::findClass(&b, cls); };
  d.toView(1);
  d.tap(find("Stage23PickupItem30"), "the earmuffs");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  d.drag("game.item30mc", "game.bg.gokuMc");
  d.toView(3);
  d.tap(find("Stage23PickupItem31"), "the bell");
  d.tap("game.itWin.closeBtn");
  // The way past the giant opens once the bell is still.
  d.toView(2);
  d.tickUntil([&d] { return d.exists("game.bg.gokuMc.goku3Mc"); }, 100);
  d.tap("game.bg.gokuMc.goku3Mc");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 300);
}
