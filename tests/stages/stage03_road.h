// Stage 3's road to the clear, played as a person would from the play frame:
// three buckets from the two jars and the tap, poured into the spring; the mallet
// that floats up, dropped on the boulder; then the tunnel.
#pragma once

#include <string_view>
#include <vector>

#include "frame/board.h"
#include "testing/game_driver.h"

namespace stage03 {

// The parts of a class on the board, left to right on the board.
inline std::vector<rt::Node*> partsOf(drive::GameDriver& d, std::string_view cls) {
  std::vector<rt::Node*> out;
  d.board().forEach([&](rt::Node& n) {
    if (n.className() == cls) out.push_back(&n);
  });
  return out;
}

// The two water jars side by side in view 1 (1 the left, 2 the right), and
// the tap of view 2.
constexpr int kJarView = 1;
inline rt::Node* jar(drive::GameDriver& d, int which) {
  auto jars = partsOf(d, "Stage3PickupItem5A");
  if (jars.size() != 2) throw drive::DriveError("stage 3 should hold two water jars");
  if (jars[0]->x > jars[1]->x) std::swap(jars[0], jars[1]);
  return which == 1 ? jars[0] : jars[1];
}
inline rt::Node* tap(drive::GameDriver& d) { return d.findClass(&d.board(), "Stage3PickupItem5B"); }

// A water jar or the tap: opened, then a bucket filled; the item window closed.
inline void fillBucket(drive::GameDriver& d, int view, rt::Node* pickup) {
  d.toView(view);
  d.tap(pickup, "a bucket's pickup (open)");
  d.tap(pickup, "a bucket's pickup (fill)");
  d.tap("game.itWin.closeBtn");
}

inline void fillThreeBuckets(drive::GameDriver& d) {
  fillBucket(d, kJarView, jar(d, 1));
  fillBucket(d, kJarView, jar(d, 2));
  fillBucket(d, 2, tap(d));
}

inline void pour(drive::GameDriver& d) {
  d.toView(2);
  d.drag("game.item5mc", "game.bg.onsenMc.hMc");
}

inline void takeMallet(drive::GameDriver& d) {
  d.toView(2);
  d.tickUntil([&] { return d.frame("game.bg.onsenMc") == 44; }, 100);
  d.tap(d.findClass(&d.board(), "Stage3PickupItem6"), "the mallet");
  d.tap("game.itWin.closeBtn");
}

inline void knockBoulder(drive::GameDriver& d) {
  d.toView(3);
  d.drag("game.item6mc", "game.bg.iwaMc");
}

inline void road03(drive::GameDriver& d) {
  fillThreeBuckets(d);
  for (int i = 0; i < 3; ++i) pour(d);
  takeMallet(d);
  knockBoulder(d);
  // The arrows come back once the boulder has rolled aside.
  d.tickUntil([&] { return d.visible("game.leftBtn"); }, 100);
  d.tap("game.bg.anaMc");
  d.tickUntil([&] { return d.frame("game.sc") == 2; }, 100);
}

}  // namespace stage03

using stage03::road03;
