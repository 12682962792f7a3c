// Stage 12's road as a person plays it, from the play frame to the clear
// panel: the duck from the hot spring to the old man, then, once he has
// unlocked it, the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road12(drive::GameDriver& d) {
  d.toView(2);
  d.tap(drive::Driver::findClass(&d.board(), "Stage12Pickup"), "the rubber duck");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item16mc", "game.bg.ojiMc");
  // The key turns in the door when he has done.
  d.tickUntil([&d] { return d.frame("game.bg.dBox") == 2; }, 100);
  d.toView(1);
  d.tap("game.bg.dBox");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 200);
}
