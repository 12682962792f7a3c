// Stage 15's road to the clear, from its play frame.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

// Takes the water from both jars, pours each on the bamboo in view 2, touches the shoot and waits
// until game.sc reaches frame 2.
inline void road15(drive::GameDriver& d) {
  auto take = [&](const char* cls, int view) {
    d.toView(view);
    rt::Node* jar = d.findClass(&d.board(), cls);
    d.tap(jar, cls);  // lid off
    d.tap(jar, cls);  // the water
    d.tap("game.itWin.closeBtn");
  };
  auto grown = [&](int frame) {
    d.tickUntil([&] { return d.frame("game.bg.takeMc") == frame && d.visible("game.leftBtn"); }, 100);
  };
  take("Stage15PickupItem17A", 1);
  take("Stage15PickupItem17B", 3);
  d.toView(2);
  d.drag("game.item17mc", "game.bg.takeMc.hMc");
  grown(3);
  // Both jars give an item of this name; the first drop used one up, so this drags the other.
  d.drag("game.item17mc", "game.bg.takeMc.hMc");
  grown(5);
  d.tap(d.findClass(&d.board(), "Stage15FinishProp"), "the shoot");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
