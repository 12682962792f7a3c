// Stage 13's road to the clear, as a person plays it: through the blue door
// of the hall, up in the lift, through the blue door of the corridor, on the
// little train, through the blue door of the landing, and in at the garden
// gate.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road13(drive::GameDriver& d) {
  auto scene = [&] { return d.board().frame() - 1; };
  auto awaitScene = [&](int n) { d.tickUntil([&] { return scene() == n; }, 200); };
  auto blueDoor = [&](int view) {
    d.toView(view);
    d.tap("game.bg.nextMc");
  };
  blueDoor(1);
  awaitScene(2);  // the lift
  awaitScene(3);
  blueDoor(2);
  awaitScene(4);  // the little train
  awaitScene(5);
  blueDoor(3);
  awaitScene(6);
  d.toView(3);
  d.tap("game.bg.goalMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
