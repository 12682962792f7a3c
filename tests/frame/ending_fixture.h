// A small board for the ending tests: the door (of the form a test asks
// for), the old man and a stand-in red figure, all in view 1, put in for
// stage 5 through the catalogue.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/board.h"
#include "frame/door.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "testing/game_driver.h"

namespace endtest {

inline constexpr int kStage = 5;
// A 30-frame ending animation shows its result on the 29th tick after it was
// sent on; an overlay reaches frame 60 on the 59th tick after it showed.
inline constexpr int kEndingTicks = 29, kPanelTicks = 59;

inline rt::Placement place(std::string name, double x, double y, int layer,
                           rt::Placement::Maker make) {
  return shell::place(std::move(name), 1, 2, x, y, layer, std::move(make));
}

// The red figure stand-in: six frames, stays where it is sent.
inline const rt::ClipDef& redDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("FixtureRed", 6, 100, 160, 0xcc2222ff, "red");
    c.staysPut = true;
    return c;
  }();
  return d;
}

class FixtureBoard : public frame::Board {
 public:
  // The door's rule for the next boards built (default: the key opens it).
  static inline std::function<frame::DoorOutcome(frame::Board&)> rule;
  // What the door's failure says was missing (empty: the door's own words).
  static inline std::string stuck;

  explicit FixtureBoard(const std::string& door) : Board(def(door), frame::BoardSpec{"abc", "dBox", 1}) {}

  // One definition per door class.
  static const rt::ClipDef& def(const std::string& door) {
    static std::map<std::string, std::unique_ptr<rt::ClipDef>> defs;
    auto& d = defs[door];
    if (!d) d = std::make_unique<rt::ClipDef>(build(door));
    return *d;
  }

 protected:
  frame::DoorOutcome doorRule() override {
    if (rule) return rule(*this);
    return dflag == 2 ? frame::DoorOutcome::Clear : frame::DoorOutcome::Failure;
  }
  std::string doorStuckCaption() override { return stuck; }

 private:
  static rt::ClipDef build(const std::string& door) {
    rt::ClipDef c = shell::boxDef("FixtureBoard", 2, 1890, 940, 0xdfe6d8ff, "fixture");
    c.children.push_back(place("dBox", 80, 200, 1, shell::catalog().maker(door)));
    c.children.push_back(place("ojiMc", 300, 260, 2, shell::catalog().maker("OjiProp")));
    c.children.push_back(place("redMc", 470, 600, 3, [] { return rt::make<rt::Clip>(redDef()); }));
    return c;
  }
};

class Ending : public ::testing::Test {
 protected:
  drive::GameDriver d;
  std::optional<shell::Catalog::Override> board_;

  ~Ending() override {
    FixtureBoard::rule = nullptr;
    FixtureBoard::stuck.clear();
  }

  void enter(std::string door = "DoorProp", int stage = kStage) {
    board_.emplace(shell::catalog(), "Stage" + std::to_string(stage) + "Board",
                   [door] { return rt::make<FixtureBoard>(door); });
    d.toHome();
    d.enterStage(stage);
  }

  shell::AppRoot& app() { return dynamic_cast<shell::AppRoot&>(d.root()); }
  frame::Room& room() { return dynamic_cast<frame::Room&>(d.get("game")); }
  frame::Board& board() { return *room().bg(); }
  rt::Clip& clip(std::string_view path) { return dynamic_cast<rt::Clip&>(d.get(path)); }
  void send(std::string_view path, int frame) { clip(path).jumpStop(frame); }

  int count(std::string_view sound) {
    auto s = d.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), sound));
  }
  bool overlayShown() { return d.frame("game.gover") == 2; }
  bool panelShown() { return d.frame("game.sc") == 2; }

  // Fails the attempt at the door and waits until the overlay is live.
  void failAtDoor() {
    d.tap("game.bg.dBox");
    d.tick(kEndingTicks);
    ASSERT_TRUE(overlayShown());
  }
  void awaitOverlayButtons() { d.tick(kPanelTicks); }
  // Turns the key (door to frame 2), opens the door and waits for the panel.
  void clearAtDoor() {
    send("game.bg.dBox", 2);
    d.tap("game.bg.dBox");
    d.tick(kEndingTicks);
    ASSERT_TRUE(panelShown());
  }

  // Album keys written since the call log was cleared, in order.
  std::vector<std::string> albumWrites() {
    std::vector<std::string> out;
    for (auto& w : d.sim().stores().writes())
      if (w.kind == platform::sim::RecordingStoreProvider::Write::Kind::Set &&
          w.key.rfind("fcat", 0) == 0)
        out.push_back(w.key);
    return out;
  }
};

}  // namespace endtest
