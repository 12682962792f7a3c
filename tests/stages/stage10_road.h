// Stage 10's road as a person plays it, from the play frame to the clear
// panel: both lunch boxes opened and emptied, both rice balls given to the old
// man, then the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road10(drive::GameDriver& d) {
  auto takeRiceBall = [&d](int view, const char* box) {
    d.toView(view);
    rt::Node* b = drive::Driver::findClass(&d.board(), box);
    d.tap(b, box);  // it opens
    d.tap(b, box);  // the rice ball into the tray
    d.tap("game.itWin.closeBtn");
  };
  takeRiceBall(1, "Stage10PickupItem8A");
  d.toView(2);
  d.drag("game.item8mc", "game.bg.ojiMc.hMc");
  takeRiceBall(2, "Stage10PickupItem8B");
  d.drag("game.item8mc", "game.bg.ojiMc.hMc");
  d.toView(3);
  d.tap("game.bg.dBox");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 200);
}
