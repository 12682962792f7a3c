// Stage 29's road to the clear, played as a person would from the stage's play
// frame: the coin down the well, the dango on the plate, the key taken, the
// bell down the well, the key in the door, the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road29(drive::GameDriver& d) {
  auto closeWindow = [&] {
    if (d.frame("game.itWin") == 2) d.tap("game.itWin.closeBtn");
  };
  auto arrowsBack = [&] {
    d.tickUntil([&] { return d.visible("game.leftBtn") && d.visible("game.rightBtn"); }, 200);
  };
  d.toView(1);
  d.tap(d.findClass(&d.board(), "Stage29PickupItem49"), "the dango");
  closeWindow();
  d.toView(2);
  rt::Node* piggy = d.findClass(&d.board(), "Stage29PiggyHitArea");
  d.tap(piggy, "the piggy bank");
  d.tap(piggy, "the rattling piggy bank");
  closeWindow();
  d.tap(d.findClass(&d.board(), "Stage29PickupItem48"), "the bell");
  closeWindow();
  d.drag("game.item50mc", "game.bg.idoMc.hMc");
  arrowsBack();
  d.drag("game.item49mc", "game.bg.saraMc");
  // The key floats up when the well has stopped bubbling.
  arrowsBack();
  d.tap(d.findClass(&d.board(), "Stage29PickupItem1"), "the key");
  closeWindow();
  d.drag("game.item48mc", "game.bg.idoMc.hMc");
  // The red figure falls asleep when the lullaby ends.
  arrowsBack();
  d.toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
