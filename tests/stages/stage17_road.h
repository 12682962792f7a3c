// Stage 17's road to the clear, played as a person would from the stage's
// play frame: the swim ring from the beach bag, given to the boy, the boy
// touched twice on his way into the pool, the wait for the splash, then the
// door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road17(drive::GameDriver& d) {
  frame::Board& b = d.board();
  d.toView(2);
  rt::Node* bag = d.findClass(&b, "Stage17Pickup");
  d.tap(bag, "the beach bag");
  d.tap(bag, "the open beach bag");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item20mc", "game.bg.mirvMc.hMc");
  d.tap("game.bg.mirvMc.hMc");
  // The arrows come back when he is ready to jump, and again after the splash.
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 100);
  d.tap(d.findClass(&b, "Stage17MirvTapProp"), "the boy ready to jump");
  d.tickUntil([&] { return b.aflag && d.visible("game.rightBtn"); }, 200);
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
