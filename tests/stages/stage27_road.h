// Stage 27's road to the clear, played as a person would from the stage's play
// frame: the straw hat and the scarf given to the red figure, the string from
// the sewing basket, the wait for the swish, the string tied to the kite.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road27(drive::GameDriver& d) {
  d.toView(1);
  d.tap(d.findClass(&d.board(), "Stage27PickupItem38"), "the straw hat");
  d.tap("game.itWin.closeBtn");
  d.tap(d.findClass(&d.board(), "Stage27PickupItem39"), "the scarf");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item38mc", "game.bg.redMc");
  d.drag("game.item39mc", "game.bg.redMc");
  d.toView(3);
  rt::Node* box = d.findClass(&d.board(), "Stage27PickupItem40");
  d.tap(box, "the sewing basket");
  d.tap(box, "the open sewing basket");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  // The kite is in the wind when the swish is over.
  d.tickUntil([&] { return d.frame("game.bg.komaMc") == 2; }, 100);
  d.drag("game.item40mc", "game.bg.komaMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
