// Stage 11's road as a person plays it, from the play frame to the clear
// panel: the plank tips the old man into the pond, he is pulled out, the
// bucket slides aside, the key turns the door.
#pragma once

#include "frame/board.h"
#include "testing/game_driver.h"

inline void road11(drive::GameDriver& d) {
  auto find = [&d](const char* cls) { return drive::Driver::findClass(&d.board(), cls); };
  d.toView(2);
  d.tap(find("Stage11TriggerProp"), "the wobbly plank");
  // The old man calls for help once the splashing is over.
  d.tickUntil([&] {
    auto* pond = dynamic_cast<rt::Clip*>(find("Stage11DrowningAnim"));
    return pond && pond->frame() == pond->totalFrames();
  }, 100);
  d.tap(find("Stage11DrowningAnim")->child("hMc"), "the old man in the pond");
  d.tap(find("Stage11SlideProp")->child("hMc"), "the bucket");
  d.tickUntil([&] { return find("Stage11Pickup") != nullptr; }, 100);
  d.tap(find("Stage11Pickup"), "the key");
  d.tap("game.itWin.closeBtn");
  d.toView(1);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  d.tap("game.bg.dBox");
  d.tickUntil([&d] { return d.frame("game.sc") == 2; }, 200);
}
