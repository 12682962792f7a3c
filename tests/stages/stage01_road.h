// Stage 1's road to the clear, from its play frame.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road01(drive::GameDriver& d) {
  frame::Board& board = d.board();
  d.toView(3);
  d.tap(d.findClass(&board, "Stage1RevealProp"), "the box");
  d.tap(d.findClass(&board, "Stage1PickupItem1")->child("keyMc"), "the key");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 300);
}
