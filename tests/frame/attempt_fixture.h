// A small board for the attempt machinery's tests: a door with a key hole,
// target parts that note what the tray held when they moved, a part the board
// listens on itself, and pickups whose kinds each test chooses. It stands in
// for stage 2's board through a catalogue override.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/pickup.h"
#include "frame/press_button.h"
#include "frame/room.h"
#include "game/game.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "testing/game_driver.h"

namespace fixture {

// What the board holds for one test.
struct Config {
  std::vector<std::string> oneTouch;  // kinds of the one-touch pickups pick0.. (row y 100)
  std::vector<std::string> twoTouch;  // kinds of the two-touch pickups dpick0.. (row y 200)
  // The one-touch pickup i shows picture 7 + i.
  frame::PressStyle button;  // the style of the press button `btn`
};

inline Config pickups(std::vector<std::string> oneTouch, std::vector<std::string> twoTouch = {}) {
  Config c;
  c.oneTouch = std::move(oneTouch);
  c.twoTouch = std::move(twoTouch);
  return c;
}

inline Config& config() {
  static Config c;
  return c;
}

// Tray lengths noted by the parts when they arrived at a frame other than 1.
inline std::vector<int>& notes() {
  static std::vector<int> n;
  return n;
}

inline int trayLength(rt::Node* from) {
  for (rt::Node* n = from; n; n = n->holder())
    if (auto* r = dynamic_cast<frame::Room*>(n)) return static_cast<int>(r->itemMcList.size());
  return -1;
}

inline rt::Placement place(std::string name, double x, double y, int layer, rt::Placement::Maker m,
                           int from = 1, int to = 1) {
  return shell::place(std::move(name), from, to, x, y, layer, std::move(m));
}

// A part that rests on every frame it is sent to and notes the tray.
class Part : public rt::Clip {
 public:
  explicit Part(const rt::ClipDef& d) : Clip(d) {}

 protected:
  void onFrame(int f) override {
    if (f > 1) notes().push_back(trayLength(this));
  }
};

inline const rt::ClipDef& partDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("FixturePart", 6, 100, 100, 0x6a8f5aff, "part");
    c.staysPut = true;
    return c;
  }();
  return d;
}

inline const rt::ClipDef& holeDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("FixtureHole", 1, 40, 40, 0x222222ff, "hole");
    c.staysPut = true;
    return c;
  }();
  return d;
}

inline const rt::ClipDef& endDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "FixtureEnd";
    c.frames = 2;
    c.staysPut = true;
    return c;
  }();
  return d;
}

// A door: frames 1 to 3 write the board's dflag, frame 2 notes the tray.
class Door : public rt::Clip {
 public:
  Door() : Clip(def()) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = [] {
      rt::ClipDef c = shell::boxDef("FixtureDoor", 4, 120, 180, 0x7b4a2aff, "door");
      c.children.push_back(place("hMc", 40, 70, 1, [] { return rt::make<rt::Clip>(holeDef()); }, 1, 4));
      c.children.push_back(place("endMc", 0, 0, 2, [] { return rt::make<rt::Clip>(endDef()); }, 1, 4));
      return c;
    }();
    return d;
  }

 protected:
  void onFrame(int f) override {
    stop();
    if (f <= 3)
      if (auto* b = nearest<frame::Board>()) b->dflag = f;
    if (f == 2) notes().push_back(trayLength(this));
  }
};

class Pickup : public frame::ItemPickup {
 public:
  Pickup(const std::string& kind, frame::PickupKind k, int picture)
      : ItemPickup(k == frame::PickupKind::OneTouch ? oneDef() : twoDef(),
                   frame::PickupSpec{kind, picture, "", k}) {}
  static const rt::ClipDef& oneDef() {
    static const rt::ClipDef d = [] {
      rt::ClipDef c;
      c.className = "FixturePickup";
      c.frames = 2;  // 2: spent, draws nothing
      c.looks.push_back(shell::look(1, 1, 80, 80, 0xc08040ff, "take"));
      return c;
    }();
    return d;
  }
  static const rt::ClipDef& twoDef() {
    static const rt::ClipDef d = [] {
      rt::ClipDef c;
      c.className = "FixtureTwoTouchPickup";
      c.frames = 3;
      c.looks.push_back(shell::look(1, 1, 80, 80, 0x8040c0ff, "open"));
      c.looks.push_back(shell::look(2, 2, 80, 80, 0xa070e0ff, "take"));
      return c;
    }();
    return d;
  }
};

// A press button that notes its own actions, and on which frame it stood.
class Button : public frame::PressButton {
 public:
  Button() : PressButton(def(), config().button) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = frame::pressButtonDef("FixtureButton", 120, 80, 0x446688ff, "button");
    return d;
  }
  std::vector<std::string> log;

 protected:
  void onPressed() override { log.push_back("press@" + std::to_string(frame())); }
  void onReleased() override { log.push_back("release@" + std::to_string(frame())); }
};

inline constexpr int kSlots = 4;

// Three views wide. View 1: pickups along the top, the door, two target parts
// (aMc, bMc, overlapping by 40), `ownMc` the board listens on, and `restMc`
// under the first tray slot.
class Board : public frame::Board {
 public:
  Board() : frame::Board(def(), frame::BoardSpec{"abc", "dBox", 1}) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = [] {
      rt::ClipDef c = shell::boxDef("FixtureBoard", 2, 1890, 940, 0xe6e2d3ff, "fixture");
      auto part = [] { return rt::make<Part>(partDef()); };
      c.children.push_back(place("dBox", 120, 740, 1, rt::maker<Door>(), 1, 2));
      c.children.push_back(place("aMc", 300, 760, 1, part, 1, 2));
      c.children.push_back(place("bMc", 360, 760, 2, part, 1, 2));
      c.children.push_back(place("ownMc", 20, 600, 1, part, 1, 2));
      c.children.push_back(place("restMc", 20, 900, 1, part, 1, 2));
      c.children.push_back(place("btn", 300, 400, 1, rt::maker<Button>(), 1, 2));
      for (int i = 0; i < kSlots; ++i) {
        c.children.push_back(place("pick" + std::to_string(i), 100 + 100.0 * i, 100, 3,
                                   [i]() -> rt::NodePtr {
                                     auto& k = config().oneTouch;
                                     if (i >= static_cast<int>(k.size())) return nullptr;
                                     return rt::make<Pickup>(k[static_cast<std::size_t>(i)],
                                                             frame::PickupKind::OneTouch, 7 + i);
                                   },
                                   1, 2));
        c.children.push_back(place("dpick" + std::to_string(i), 100 + 100.0 * i, 200, 3,
                                   [i]() -> rt::NodePtr {
                                     auto& k = config().twoTouch;
                                     if (i >= static_cast<int>(k.size())) return nullptr;
                                     return rt::make<Pickup>(k[static_cast<std::size_t>(i)],
                                                             frame::PickupKind::TwoTouch, 0);
                                   },
                                   1, 2));
      }
      return c;
    }();
    return d;
  }

  int ownTouches = 0;

 protected:
  frame::DoorOutcome doorRule() override {
    return dflag == 2 ? frame::DoorOutcome::Clear : frame::DoorOutcome::Failure;
  }
  void listenOwn() override {
    listen(child("ownMc"), "ownMcTouchEnd", [this](const rt::Touch&) { ++ownTouches; });
  }
};

// Kinds for the tests, one per variant of the template.
inline void addKinds() {
  using frame::ItemKind;
  using frame::ItemTarget;
  using namespace frame;
  auto kind = [](std::string name, std::vector<ItemTarget> ts, bool firstMatch = true) {
    ItemKind k;
    k.name = std::move(name);
    k.label = k.name;
    k.targets = std::move(ts);
    k.firstMatch = firstMatch;
    frame::addItemKind(std::move(k));
  };
  auto to = [](std::string path, int frame) {
    ItemTarget t;
    t.path = path;
    t.effects.push_back(send(path, frame));
    return t;
  };
  kind("fxDecoy", {});
  kind("fxPlain", {to("aMc", 2)});
  kind("fxRest", {to("restMc", 2)});
  {
    ItemTarget t = to("aMc", 3);
    t.gate = is("aflag");
    kind("fxGated", {t});
  }
  {
    ItemTarget t = to("aMc", 4);
    t.condition = is("bflag");
    kind("fxCond", {t});
  }
  {
    ItemTarget t = to("aMc", 0);  // one frame on
    kind("fxStep", {t});
  }
  kind("fxTwo", {to("aMc", 2), to("bMc", 3)});
  kind("fxEvery", {to("aMc", 2), to("bMc", 3)}, false);
  {
    // The flag that chooses is read at the release, before anything moves.
    ItemTarget t;
    t.path = "aMc";
    t.effects = {when(is("aflag"), {send("aMc", 5), set("bflag")}, {send("aMc", 2), set("aflag")})};
    kind("fxChoose", {t});
  }
  {
    ItemTarget t = to("aMc", 6);
    t.effects.push_back(reset());
    kind("fxEnds", {t});
  }
  {
    ItemTarget t = to("aMc", 2);
    t.effects.push_back(send("bMc", 4));
    kind("fxBoth", {t});
  }
}

// A driver on stage 2 with the fixture board in place of the stage's own.
class Attempt : public ::testing::Test {
 protected:
  Attempt() : board_(shell::catalog(), "Stage2Board", [] { return rt::make<Board>(); }) {}

  // Everything registered before the override goes in, so that the game's
  // own registration cannot replace it.
  static bool registered() {
    game::registerAll();
    return true;
  }

  void SetUp() override {
    addKinds();
    notes().clear();
  }

  // Chooses the pickups, then enters the stage.
  void enter(Config c = {}) {
    config() = std::move(c);
    d.toHome();
    d.enterStage(2);
  }

  frame::Room& room() { return dynamic_cast<frame::Room&>(d.get("game")); }
  Board& board() { return dynamic_cast<Board&>(d.get("game.bg")); }
  rt::Clip& clip(std::string_view path) { return dynamic_cast<rt::Clip&>(d.get(path)); }
  frame::DragItem* item(std::size_t i) {
    auto& l = room().itemMcList;
    return i < l.size() ? l[i].get() : nullptr;
  }
  std::vector<double> trayX() {
    std::vector<double> xs;
    for (auto& r : room().itemMcList) xs.push_back(r->x);
    return xs;
  }
  int count(std::string_view sound) {
    auto s = d.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), sound));
  }
  // Takes an item from one-touch pickup i and closes the item window.
  void take(int i) {
    d.tap("game.bg.pick" + std::to_string(i));
    d.tap("game.itWin.closeBtn");
  }
  // Drops the topmost item of `kind` with its centre at (x, y) on screen.
  void dropAt(const std::string& kind, double x, double y) { d.dragTo("game." + kind, x, y); }
  int itemsInRoom() {
    int n = 0;
    for (rt::Node* k : room().children()) n += dynamic_cast<frame::DragItem*>(k) != nullptr;
    return n;
  }

  bool registered_ = registered();
  shell::Catalog::Override board_;
  drive::GameDriver d;
};

}  // namespace fixture
