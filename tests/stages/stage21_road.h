// Stage 21's road to the clear, from its play frame.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road21(drive::GameDriver& d) {
  frame::Board& b = d.board();
  d.toView(2);
  d.tap(d.findClass(&b, "Stage21Pickup"), "the wrench");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item26mc", "game.bg.puruMc.hMc");
  d.tap("game.bg.solveMc");
  d.tickUntil([&] { return b.aflag; }, 100);
  d.toView(3);
  d.tap("game.bg.exitMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
