// Stage 19's road to the clear, played as a person would from the stage's
// play frame: one present opened for the sock, the other for the teddy bear,
// and the bear given to the baby.
#pragma once

#include <vector>

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road19(drive::GameDriver& d) {
  d.toView(1);
  std::vector<rt::Node*> presents;
  for (rt::Node* n : d.board().children())
    if (n->className() == "Stage19Pickup") presents.push_back(n);
  d.tap(presents.at(0), "a present");
  d.tap("game.itWin.closeBtn");
  d.tap(presents.at(1), "the other present");
  d.tap("game.itWin.closeBtn");
  d.drag("game.item23mc", "game.bg.mirvMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
