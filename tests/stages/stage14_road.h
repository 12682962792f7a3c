// Stage 14's road to the clear, as a person plays it: the glasses from the
// shelf, the rice ball from the lunch box, both given away in the middle room,
// the presents waited for, and the flower given to the girl.
#pragma once

#include <algorithm>
#include <string>

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road14(drive::GameDriver& d) {
  auto closeWindow = [&] {
    if (d.frame("game.itWin") == 2) d.tap("game.itWin.closeBtn");
  };
  auto inTray = [&](const std::string& kind) {
    auto t = d.trayNames();
    return std::find(t.begin(), t.end(), kind) != t.end();
  };
  d.toView(1);
  d.tap(d.findClass(&d.board(), "Stage14PickupItem11"), "the glasses");
  closeWindow();
  d.toView(3);
  rt::Node* box = d.findClass(&d.board(), "Stage14PickupItem15");
  d.tap(box, "the lunch box");
  d.tap(box, "the open lunch box");
  closeWindow();
  d.toView(2);
  d.drag("game.item11mc", "game.bg.ojiMc");
  d.drag("game.item15mc", "game.bg.mirvMc");
  d.tickUntil([&] { return inTray("item14mc"); }, 100);
  closeWindow();
  d.toView(3);
  d.drag("game.item14mc", "game.bg.mirv2Mc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
