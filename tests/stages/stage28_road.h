// Stage 28's road to the clear, played as a person would from the stage's play
// frame: the candy and the ball, the switch that raises the robot, the book,
// the three toys swapped for robot parts, the parts fitted, the robot touched.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road28(drive::GameDriver& d) {
  auto closeWindow = [&] {
    if (d.frame("game.itWin") == 2) d.tap("game.itWin.closeBtn");
  };
  d.toView(1);
  d.tap(d.findClass(&d.board(), "Stage28PickupItem41"), "the candy jar");
  closeWindow();
  d.tap(d.findClass(&d.board(), "Stage28PickupItem45"), "the ball");
  closeWindow();
  d.toView(2);
  d.tap(d.findClass(&d.board(), "Stage28SwitchCatch"), "the safety catch");
  d.tap(d.findClass(&d.board(), "Stage28SwitchButton"), "the button");
  // The robot stands in the pond when the arrows come back.
  d.tickUntil([&] { return d.visible("game.rightBtn") && d.visible("game.leftBtn"); }, 200);
  d.toView(3);
  d.tap(d.findClass(&d.board(), "Stage28PickupItem46"), "the book");
  closeWindow();
  d.drag("game.item41mc", "game.bg.mirv1Mc");
  closeWindow();
  d.drag("game.item45mc", "game.bg.mirv2Mc");
  closeWindow();
  d.drag("game.item46mc", "game.bg.mirv3Mc");
  closeWindow();
  d.toView(2);
  d.drag("game.item47mc", "game.bg.ikeMc.bodyMc");
  d.drag("game.item47mc", "game.bg.ikeMc.bodyMc");
  d.drag("game.item44mc", "game.bg.ikeMc.bodyMc");
  // The arm is bolted on when the robot shows it.
  d.tickUntil([&] { return d.frame("game.bg.ikeMc.bodyMc") == 2; }, 100);
  d.tap("game.bg.ikeMc.hMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200);
}
