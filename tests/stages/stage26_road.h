// Stage 26's road as a person plays it, from the play frame to the clear
// panel: the small peach from the river, then the big one that drifts down
// after it, the big peach given to the old man, the wait until he has
// unlocked the door, then the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road26(drive::GameDriver& d) {
  d.toView(2);
  d.tap(drive::Driver::findClass(&d.board(), "Stage26SmallPeachMc"), "the small peach");
  d.tap("game.itWin.closeBtn");
  d.tickUntil([&d] { return drive::Driver::findClass(&d.board(), "Stage26BigPeachMc") != nullptr; }, 200);
  d.tap(drive::Driver::findClass(&d.board(), "Stage26BigPeachMc"), "the big peach");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item36mc", "game.bg.ojiMc");
  d.tickUntil([&d] { return d.board().bflag; }, 100);
  d.tap("game.bg.dBox");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 200);
}
