// Stage 8's road to the clear, played as a person would from the stage's play
// frame: the basket in the far room, the bath salts into the milky spring,
// the wait for the steam, then the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road08(drive::GameDriver& d) {
  d.toView(3);
  rt::Node* basket = d.findClass(&d.board(), "Stage8PickupItem21");
  d.tap(basket, "the basket");
  d.tap(basket, "the open basket");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item21mc", "game.bg.onsen2Mc.hMc");
  // The arrows come back when the red figure has settled in the steam.
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 200);
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
