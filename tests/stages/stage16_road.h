// Stage 16's road to the clear, from its play frame.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

// Freezes the lake with the charm from the cooler, brings down both snow clumps, then walks across
// and waits for game.sc to reach frame 2.
inline void road16(drive::GameDriver& d) {
  frame::Board& b = d.board();
  d.toView(1);
  d.tap(d.findClass(&b, "Stage16CoverProp"), "the cooler");
  d.tap(d.findClass(&b, "Stage16Pickup"), "the ice charm");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  d.drag("game.item19mc", "game.bg.komenMc.hMc");
  // Without cflag the walk sinks, and the right arrow must show again before the view changes.
  d.tickUntil([&] { return b.cflag && d.visible("game.rightBtn"); }, 100);
  d.toView(3);
  rt::Node* snow = d.findClass(&b, "Stage16SnowProp");
  d.tap(snow->child("snow1Mc"), "a snow clump");
  d.tap(snow->child("snow2Mc"), "the other clump");
  d.toView(2);
  d.tap(d.findClass(&b, "Stage16CrossProp"), "walk across");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
