// Stage 18's road to the clear, played as a person would from the stage's
// play frame: the glass of milk from the cabinet, given to the red figure,
// then the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road18(drive::GameDriver& d) {
  d.toView(1);
  d.tap(d.findClass(&d.board(), "Stage18Pickup"), "the bottle of milk");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item9mc", "game.bg.redMc");
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
