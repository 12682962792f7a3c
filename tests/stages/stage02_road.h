// Stage 2's road to the clear, from its play frame.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road02(drive::GameDriver& d) {
  d.toView(1);
  d.tap(d.findClass(&d.board(), "Stage2PickupItem2"), "the candy");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  d.drag("game.item2mc", "game.bg.mirvMc");
  d.tickUntil([&] { return d.frame("game.bg.dBox") == 3 && d.visible("game.rightBtn"); }, 200);
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 300);
}
