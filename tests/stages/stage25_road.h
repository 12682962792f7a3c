// Stage 25's road as a person plays it, from the play frame to the clear
// panel: the pot of warm soup from the stove given to the boy in bed.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road25(drive::GameDriver& d) {
  d.toView(3);
  d.tap(drive::Driver::findClass(&d.board(), "Stage25PickupItem34"), "the pot of warm soup");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  d.drag("game.item34mc", "game.bg.mirvMc");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 200);
}
