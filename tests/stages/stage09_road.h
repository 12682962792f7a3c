// Stage 9's road to the clear, played as a person would from the stage's play
// frame: the yarn from the basket, the kitten given it and touched, the wait
// until the scene is back in the first room with its arrows, then the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road09(drive::GameDriver& d) {
  d.toView(2);
  rt::Node* basket = d.findClass(&d.board(), "Stage9Pickup");
  d.tap(basket, "the basket");
  d.tap(basket, "the open basket");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item7mc", "game.bg.tamaMc");
  d.tap("game.bg.tamaMc.hMc");
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 200);
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
