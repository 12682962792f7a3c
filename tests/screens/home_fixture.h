// Shared steps for the home, capsule and collection tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/sim.h"
#include "screens/capsule.h"
#include "screens/collection.h"
#include "screens/home.h"
#include "screens/press_buttons.h"
#include "shell/app.h"
#include "testing/game_driver.h"

namespace homefx {

using drive::GameDriver;

inline shell::AppRoot& rootOf(GameDriver& d) { return shell::app(d.root()); }

// Writes a key as the game would.
inline void put(GameDriver& d, std::string_view k, platform::Value v) { rootOf(d).store().put(k, v); }

inline screens::HomeScreen& home(GameDriver& d) {
  auto* h = dynamic_cast<screens::HomeScreen*>(&d.get("homeScreen"));
  if (!h) throw drive::DriveError("the root's homeScreen is not the home screen");
  return *h;
}

inline screens::CapsuleMachinePanel& machine(GameDriver& d) {
  auto* m = dynamic_cast<screens::CapsuleMachinePanel*>(&d.get("homeScreen.pgMc"));
  if (!m) throw drive::DriveError("homeScreen.pgMc is not the capsule machine");
  return *m;
}

// Starts up and waits until the home screen's controls are live.
inline void atHome(GameDriver& d) {
  d.toHome();
  d.tickUntil([&] { return d.frame("homeScreen") == 2; }, 5);
}

// Leaves home for the collection and comes back through its back control.
inline void revisitHome(GameDriver& d) {
  d.root().jumpStop("core");
  d.tap("coreScreen.backBtn");
  d.tickUntil([&] { return d.frame("homeScreen") == 2; }, 5);
}

// A player who has closed the tutorial, with `coins`, on the open machine
// with its video control live.
inline void openMachine(GameDriver& d, int coins) {
  put(d, "opflag", true);
  put(d, "coin", std::int32_t{coins});
  atHome(d);
  d.tap("homeScreen.pgBtn");
  d.tick();
}

// Runs the draw under way to its end (the machine back on its open frame).
inline void finishDraw(GameDriver& d) {
  d.tickUntil([&] { return machine(d).frame() == 2; }, screens::CapsuleDrawAnim::kFrames + 5);
}

inline std::vector<std::string> callStrings(GameDriver& d, std::size_t from = 0) {
  std::vector<std::string> out;
  const auto& all = d.sim().calls().all();
  for (std::size_t i = from; i < all.size(); ++i) out.push_back(all[i].str());
  return out;
}

// Index of the first call at or after `from` starting with `prefix`; npos if none.
inline std::size_t findCall(GameDriver& d, const std::string& prefix, std::size_t from = 0) {
  const auto calls = callStrings(d);
  for (std::size_t i = from; i < calls.size(); ++i)
    if (calls[i].rfind(prefix, 0) == 0) return i;
  return std::string::npos;
}

// Prize keys written since call `from`, as "gt<k>=<value>".
inline std::vector<std::string> prizeWrites(GameDriver& d, std::size_t from = 0) {
  std::vector<std::string> out;
  const auto& all = d.sim().calls().all();
  for (std::size_t i = from; i < all.size(); ++i) {
    const auto& c = all[i];
    if (c.service == "store" && c.name == "set" && c.args.size() == 3 && c.args[1].rfind("gt", 0) == 0)
      out.push_back(c.args[1] + "=" + c.args[2]);
  }
  return out;
}

inline int count(const std::vector<std::string>& v, std::string_view s) {
  int n = 0;
  for (auto& x : v) n += x == s;
  return n;
}

}  // namespace homefx
