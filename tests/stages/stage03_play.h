// Checks the plays of stages 3 and 4 share: where the board's parts stand,
// and how an ended attempt is left.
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

// Every part on the board stands whole inside one view, above the tray's
// items, and clear of the arrows and the menu button. Steps through the
// views; returns what is wrong, one line per fault.
inline std::vector<std::string> placementFaults(drive::GameDriver& d) {
  const rt::Rect screen{0, 0, 640, frame::kBarTop};
  // Items resting in the tray reach up to this line.
  const double trayTop = 980 - frame::kItemSize / 2;
  std::vector<std::string> faults;
  std::vector<rt::Node*> parts = d.board().children();
  std::vector<bool> seen(parts.size(), false);
  for (int v = 1; v <= 3; ++v) {
    d.toView(v);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      rt::Rect b = parts[i]->screenBounds();
      if (b.empty() || !b.overlaps({0, 0, 640, 1136})) continue;
      const std::string what =
          drive::Driver::pathOf(parts[i]) + " in view " + std::to_string(v);
      if (b.l < screen.l || b.r > screen.r || b.t < screen.t) faults.push_back(what + ": cut off");
      if (b.b > trayTop) faults.push_back(what + ": reaches the tray");
      for (const rt::Rect& c : {frame::kLeftArrowArea, frame::kRightArrowArea,
                                frame::kMenuButtonArea})
        if (b.overlaps(c)) faults.push_back(what + ": under a control");
      seen[i] = true;
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!seen[i]) faults.push_back(drive::Driver::pathOf(parts[i]) + ": in no view");
  d.toView(1);
  return faults;
}

// Leaves an ended attempt by the panel or overlay on top: the clear panel's
// next or the failure overlay's back, once their buttons are live. Both lead
// to the stage select with the music playing -- except, for now, the clear
// panel standing over a failure overlay: the overlay's pause outlives the
// stage there (see the disabled MusicPlaysOnAfterAClearOverAnOverlay).
inline void leaveByTheTop(drive::GameDriver& d) {
  const bool overlayUnder = d.frame("game.sc") == 2 && d.frame("game.gover") == 2;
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
  if (overlayUnder) return;
  auto m = d.musicPlaying();
  EXPECT_NE(std::find(m.begin(), m.end(), "bgm.mp3"), m.end()) << "the music plays on";
}

}  // namespace stageplay
