// Stage 4's road to the clear, played as a person would from the play frame:
// the guitar from the lone bush, onto the hero's hands, his hands
// touched so that he plays, then the door.
#pragma once

#include "testing/game_driver.h"

namespace stage04 {

inline rt::Node* loneBush(drive::GameDriver& d) {
  return d.findClass(&d.board(), "Stage4RustleProp");
}
inline rt::Node* doorBush(drive::GameDriver& d) { return d.findClass(&d.board(), "Stage4FailProp"); }

inline void takeGuitar(drive::GameDriver& d) {
  d.toView(1);
  d.tap(loneBush(d), "the lone bush");
  d.tap(d.findClass(&d.board(), "Stage4PickupItem4"), "the guitar");
  d.tap("game.itWin.closeBtn");
}

inline void giveGuitar(drive::GameDriver& d) {
  d.toView(2);
  d.drag("game.item4mc", "game.bg.mirvMc.hMc");
}

inline void play(drive::GameDriver& d) {
  d.toView(2);
  d.tap("game.bg.mirvMc.hMc");
}

inline void road04(drive::GameDriver& d) {
  takeGuitar(d);
  giveGuitar(d);
  play(d);
  d.toView(3);
  d.tap("game.bg.dBox");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 100);
}

}  // namespace stage04

using stage04::road04;
