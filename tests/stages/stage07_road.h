// Stage 7's road to the clear, as a person plays it: the toy robot from the
// toolbox, the cardboard box opened, the robot put into it, then the wait
// while it opens the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road07(drive::GameDriver& d) {
  d.toView(1);
  rt::Node* toolbox = d.findClass(&d.board(), "Stage7PickupItem18");
  d.tap(toolbox, "the toolbox");
  d.tap(toolbox, "the open toolbox");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  d.tap("game.bg.danboMc");
  // The box hides the arrows while it opens.
  d.tickUntil([&] { return d.visible("game.leftBtn"); }, 100);
  d.drag("game.item18mc", "game.bg.danboMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 300);
}
