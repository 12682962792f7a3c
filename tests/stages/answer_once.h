// A part meant to answer once, touched again after it answered: the scene
// stands still first, then the second touch changes nothing a player could
// see or the game keeps, at once or in the ticks after it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frame/board.h"
#include "testing/game_driver.h"

namespace answeronce {

inline void describe(rt::Node* n, std::vector<std::string>& out) {
  // The ripple shows where any touch landed.
  if (n->removed() || n->className() == "TouchRipple") return;
  std::ostringstream s;
  s << drive::Driver::pathOf(n) << " <" << n->className() << ">";
  if (n->isClip()) s << " frame " << static_cast<rt::Clip*>(n)->frame();
  s << " at " << n->x << "," << n->y << (n->visible ? "" : " hidden") << " alpha " << n->alpha;
  out.push_back(s.str());
  for (rt::Node* k : n->children()) describe(k, out);
}

// What the game shows and keeps now, a line a part: every part with its
// frame, place and visibility, the board's flags, the input mode, and how
// many sounds were played and save keys written.
inline std::vector<std::string> state(drive::GameDriver& d) {
  std::vector<std::string> out;
  describe(&d.root(), out);
  if (auto* b = dynamic_cast<frame::Board*>(d.find("game.bg"))) {
    std::ostringstream s;
    s << "board flags a" << b->aflag << " b" << b->bflag << " c" << b->cflag << " e" << b->eflag
      << " f" << b->fflag << " k" << b->kflag << " d" << b->dflag << " item" << b->itemflag;
    out.push_back(s.str());
  }
  out.push_back(std::string("input ") +
                (d.engine().mode() == rt::InputMode::Gesture ? "gestures" : "touch points"));
  out.push_back("sounds " + std::to_string(d.sounds().size()));
  out.push_back("save writes " + std::to_string(d.sim().stores().writes().size()));
  return out;
}

// The lines that differ, for a failure message.
inline std::string changes(const std::vector<std::string>& before,
                           const std::vector<std::string>& after) {
  std::string out;
  for (const std::string& l : before)
    if (std::find(after.begin(), after.end(), l) == after.end()) out += "\n  was: " + l;
  for (const std::string& l : after)
    if (std::find(before.begin(), before.end(), l) == before.end()) out += "\n  now: " + l;
  return out;
}

// Ticks until nothing changes for `quiet` ticks in a row (at most `limit`).
inline void settle(drive::GameDriver& d, int quiet = 30, int limit = 1500) {
  std::vector<std::string> last = state(d);
  int still = 0;
  for (int t = 0; t < limit && still < quiet; ++t) {
    d.tick();
    std::vector<std::string> now = state(d);
    still = now == last ? still + 1 : 0;
    last = std::move(now);
  }
  ASSERT_GE(still, quiet) << "the scene never stood still for " << quiet << " ticks";
}

// Touches `part` again once the scene stands still; `what` names it.
inline void expectNoSecondAnswer(drive::GameDriver& d, rt::Node* part, const std::string& what,
                                 int watch = 120) {
  SCOPED_TRACE(what + " touched again");
  ASSERT_NO_FATAL_FAILURE(settle(d));
  const std::vector<std::string> before = state(d);
  ASSERT_NO_THROW(d.tap(part, what)) << what << " can no longer be touched";
  EXPECT_EQ(state(d), before) << what << " answered again:" << changes(before, state(d));
  d.tick(watch);
  EXPECT_EQ(state(d), before) << what << " answered again:" << changes(before, state(d));
}

// Touches `part` a second time right after it answered, while what it
// started still runs: the touch changes nothing at once.
inline void expectNoSecondAnswerAtOnce(drive::GameDriver& d, rt::Node* part,
                                       const std::string& what) {
  SCOPED_TRACE(what + " touched again at once");
  const std::vector<std::string> before = state(d);
  ASSERT_NO_THROW(d.tap(part, what)) << what << " can no longer be touched";
  EXPECT_EQ(state(d), before) << what << " answered again:" << changes(before, state(d));
}

inline void expectNoSecondAnswer(drive::GameDriver& d, std::string_view path, int watch = 120) {
  expectNoSecondAnswer(d, d.find(path), std::string(path), watch);
}

}  // namespace answeronce
