// Stage 20's road to the clear, from its play frame.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

// Gets both items before using either: the axe must open the bamboo before the princess can take
// the robe, and each wait lets an animation finish before the next touch.
inline void road20(drive::GameDriver& d) {
  frame::Board& b = d.board();
  d.toView(1);
  d.tap(d.findClass(&b, "Stage20TapPropA"), "the bush");
  // The arrows are hidden while the bush's reveal runs; the right one returns at reveal frame 31,
  // when the robe can be taken.
  d.tickUntil([&] { return d.visible("game.rightBtn"); }, 100);
  d.tap(d.findClass(&b, "Stage20PickupItem24")->child("hMc"), "the feather robe");
  d.tap("game.itWin.closeBtn");
  d.toView(3);
  d.tap(d.findClass(&b, "Stage20TapPropB"), "the woodshed");
  d.tap(d.findClass(&b, "Stage20PickupItem25"), "the axe");
  d.tap("game.itWin.closeBtn");
  d.toView(2);
  d.drag("game.item25mc", "game.bg.takeMc.hMc");
  d.tickUntil([&] { return b.aflag && d.visible("game.rightBtn"); }, 100);
  d.tick();  // the robe's overlap is tested from the tick after
  d.drag("game.item24mc", "game.bg.takeMc.kagu.hMc");
  rt::Node* ship = d.findClass(&b, "Stage20ClearAnim");
  // The ship holds on frame 40 until touched.
  d.tickUntil([&] { return dynamic_cast<rt::Clip&>(*ship).frame() == 40; }, 100);
  d.tap(ship, "the moon ship");
  // The clear panel shows one tick after ship frame 169, roughly 130 ticks on from frame 40, so
  // 300 leaves room.
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 300);
}
