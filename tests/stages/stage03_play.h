// What the plays of stages 3 and 4 share: how an ended attempt is left.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/room.h"
#include "testing/game_driver.h"

namespace stageplay {

// Leaves an ended attempt by the panel or overlay on top: the clear panel's
// next or the failure overlay's back, once their buttons are live. Both lead
// to the stage select with the music playing, also when the clear panel
// stands over a failure overlay that paused it.
inline void leaveByTheTop(drive::GameDriver& d) {
  if (d.frame("game.sc") == 2) {
    d.tickUntil([&] { return d.visible("game.sc.nextBtn"); }, 100);
    if (d.frame("game.gover") == 2) {
      EXPECT_THROW(d.touchPoint("game.gover.gmc.beBtn"), drive::DriveError)
          << "the clear panel stands over the failure overlay";
    }
    d.tap("game.sc.nextBtn");
  } else {
    d.tickUntil([&] { return d.frame("game.gover.gmc") == 60; }, 100);
    d.tap("game.gover.gmc.beBtn");
  }
  EXPECT_EQ(d.rootLabel(), "select");
  d.tick();
  auto m = d.musicPlaying();
  EXPECT_NE(std::find(m.begin(), m.end(), "bgm.mp3"), m.end()) << "the music plays on";
}

}  // namespace stageplay
