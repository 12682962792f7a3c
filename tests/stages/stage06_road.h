// Stage 6's road to the clear, as a person plays it: a rice ball from each
// lunch box, each given to the hero once he has finished the one before,
// then the hero himself.
#pragma once

#include <vector>

#include "frame/board.h"
#include "testing/game_driver.h"

// The two lunch boxes, in the order they stand (view 1, then view 3).
inline std::vector<rt::Node*> lunchBoxes06(drive::GameDriver& d) {
  std::vector<rt::Node*> out;
  for (rt::Node* n : d.board().children())
    if (n->className() == "Stage6PickupItem3") out.push_back(n);
  return out;
}

inline void road06(drive::GameDriver& d) {
  auto arrowsBack = [&] { return d.visible("game.leftBtn"); };
  auto feed = [&](int view, int box) {
    d.toView(view);
    rt::Node* b = lunchBoxes06(d).at(static_cast<std::size_t>(box));
    d.tap(b, "the lunch box");
    d.tap(b, "the open lunch box");
    d.tap("game.itWin.closeBtn");
    d.toView(2);
    d.drag("game.item3mc", "game.bg.mirvMc.hMc");
    // The hero hides the arrows while he eats.
    d.tickUntil(arrowsBack, 100);
  };
  feed(1, 0);
  feed(3, 1);
  d.tap("game.bg.mirvMc.hMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
