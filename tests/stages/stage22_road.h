// Stage 22's road as a person plays it, from the play frame to the clear
// panel: the rice wine and the mallet to the red figure, the ball to the boy
// under the tree, the key from the split fruit into the door's key hole, the
// door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road22(drive::GameDriver& d) {
  frame::Board& b = d.board();
  auto find = [&b](const char* cls) { return drive::Driver::findClass(&b, cls); };
  d.toView(1);
  d.tap(find("Stage22PickupItem29"), "the basket");
  d.tap(find("Stage22PickupItem29"), "the rice wine in the basket");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item29mc", "game.bg.redMc.hMc");
  d.tickUntil([&b] { return b.aflag; }, 100);
  d.tap(find("Stage22PickupItem27"), "the mallet");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item27mc", "game.bg.redMc.hMc");
  d.toView(2);
  d.tap(find("Stage22PickupItem28"), "the ball");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item28mc", "game.bg.mirvMc");
  // The throw gives the arrows back at its end.
  d.tickUntil([&d] { return d.frame("game.bg.mirvMc") == 1 && d.visible("game.leftBtn"); }, 100);
  rt::Node* key = find("Stage1PickupItem1");
  if (!key)
    throw drive::DriveError("the key from the fruit is not on the board", drive::Reach::Missing);
  d.bringIntoView(*key, "the key");
  d.tap(key->child("keyMc"), "the key");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  d.tap("game.bg.dBox");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 200);
}
