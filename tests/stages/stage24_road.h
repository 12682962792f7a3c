// Stage 24's road as a person plays it, from the play frame to the clear
// panel: the heavy stone from the rock garden onto the seesaw's empty end,
// the wait until the old man is flung off and the arrows are back, then the
// door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road24(drive::GameDriver& d) {
  d.toView(3);
  d.tap(drive::Driver::findClass(&d.board(), "Stage24PickupItem10"), "the heavy stone");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item10mc", "game.bg.sisoMc.hMc");
  d.tickUntil([&d] { return d.visible("game.rightBtn"); }, 100);
  d.tap("game.bg.dBox");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 200);
}
