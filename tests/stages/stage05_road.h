// Stage 5's road to the clear, as a person plays it: the light switch, the
// wait until the arrows come back, the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road05(drive::GameDriver& d) {
  d.toView(1);
  d.tap(d.findClass(&d.board(), "Stage5SwitchProp"), "the light switch");
  // The switch hides the arrows while it works.
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 100);
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
