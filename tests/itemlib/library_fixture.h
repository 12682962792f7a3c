// A small board for the library kinds: each test names the parts it carries
// (with their hit areas and children), hands library items out into the
// room's tray, drops them over chosen parts with the driver and reads back
// frames, board members, the tray and what the parts noted when they moved.
// It stands in for stage 2's board through a catalogue override.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/pickup.h"
#include "frame/room.h"
#include "game/game.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "testing/game_driver.h"

namespace libfx {

// A part of the board: its place in its holder, its size and its children.
// `door` places the game's own door there instead (key hole `hMc`).
struct P {
  std::string name;
  double x = 0, y = 0, w = 100, h = 100;
  std::vector<P> kids = {};
  bool door = false;
};

// A hit area in a part's corner, small enough that a drop on the middle of a
// part of 160 or more misses it.
inline P hit(std::string name, double x = 0, double y = 0) { return P{std::move(name), x, y, 30, 30}; }
inline P door(double x, double y) { return P{"dBox", x, y, 160, 260, {}, true}; }

using Layout = std::vector<P>;

inline Layout& layout() {
  static Layout l;
  return l;
}

// "path@frame:tray length" for every part that arrives at a frame other
// than 1: the order of the moves and what the tray held at each.
inline std::vector<std::string>& notes() {
  static std::vector<std::string> n;
  return n;
}

inline int resets = 0;
// While the test itself sets frames, the parts note nothing.
inline bool quiet = false;

inline int trayLength(const rt::Node* from) {
  for (const rt::Node* n = from; n; n = n->holder())
    if (auto* r = dynamic_cast<const frame::Room*>(n)) return static_cast<int>(r->itemMcList.size());
  return -1;
}

inline std::string boardPath(const rt::Node* n) {
  std::string p;
  for (; n && !dynamic_cast<const frame::Board*>(n); n = n->holder()) p = n->name + (p.empty() ? "" : "." + p);
  return p;
}

// A part with six frames that keeps members of its own; it rests on frame 1
// and wherever it is sent, and plays on when played.
class Part : public rt::Clip, public frame::MemberHolder {
 public:
  explicit Part(const rt::ClipDef& d) : Clip(d) {}

 protected:
  void onFrame(int f) override {
    if (f == 1) {
      stop();
      return;
    }
    if (quiet) return;
    notes().push_back(boardPath(this) + "@" + std::to_string(f) + ":" +
                      std::to_string(trayLength(this)));
  }
};

inline std::deque<rt::ClipDef>& defs() {
  static std::deque<rt::ClipDef> d;
  return d;
}

inline const rt::ClipDef& defOf(const P& p) {
  rt::ClipDef c = shell::boxDef("LibPart_" + p.name, 6, p.w, p.h, 0x8fb0c8ff, p.name);
  for (const P& k : p.kids) {
    const rt::ClipDef* kd = &defOf(k);
    c.children.push_back(shell::place(k.name, 1, 6, k.x, k.y, 1, [kd] { return rt::make<Part>(*kd); }));
  }
  defs().push_back(std::move(c));
  return defs().back();
}

class Board : public frame::Board {
 public:
  Board() : frame::Board(def(), frame::BoardSpec{"abc", "", 1}) {}
  static const rt::ClipDef& def() {
    rt::ClipDef c = shell::boxDef("LibBoard", 2, 1890, 940, 0xeeeae0ff, "library");
    for (const P& p : layout()) {
      if (p.door) {
        c.children.push_back(shell::place(p.name, 1, 2, p.x, p.y, 1, shell::catalog().maker("DoorProp")));
        continue;
      }
      const rt::ClipDef* pd = &defOf(p);
      c.children.push_back(shell::place(p.name, 1, 2, p.x, p.y, 1, [pd] { return rt::make<Part>(*pd); }));
    }
    defs().push_back(std::move(c));
    return defs().back();
  }
  void Reset() override {
    ++resets;
    frame::Board::Reset();
  }
};

// Where a drop lands: the middle of the named parts (one part: its centre;
// two: half-way between their centres), or away from every part.
struct Drop {
  std::string kind;
  std::vector<std::string> over;          // empty: away; {"tap"}: tapped where it rests
  std::map<std::string, int> set = {};    // before this drop: members, or "@path" frames
};

class Lib : public ::testing::Test {
 protected:
  static bool registered() {
    game::registerAll();
    return true;
  }
  void SetUp() override {
    notes().clear();
    resets = 0;
  }

  // The board with these parts, then the items handed out in tray order.
  void enter(Layout parts, const std::vector<std::string>& items, bool itemflag = true) {
    layout() = std::move(parts);
    d.toHome();
    d.enterStage(2);
    for (const std::string& k : items) frame::addToRoom(d.room(), k);
    d.board().itemflag = itemflag;
    notes().clear();
  }

  frame::Board& board() { return d.board(); }
  rt::Clip& part(const std::string& path) { return dynamic_cast<rt::Clip&>(d.get("game.bg." + path)); }

  // Members by name; "@path" sends a part to a frame.
  void apply(const std::map<std::string, int>& set) {
    quiet = true;
    for (const auto& [k, v] : set) {
      if (k.front() == '@')
        part(k.substr(1)).jumpStop(v);
      else
        board().setMember(k, v);
    }
    quiet = false;
  }

  static std::pair<double, double> centre(rt::Node& n) {
    rt::Rect b = n.screenBounds();
    return {(b.l + b.r) / 2, (b.t + b.b) / 2};
  }

  // The topmost item of the kind let go with its centre at (x, y).
  void dropAt(const std::string& kind, double x, double y) {
    const std::string path = "game." + kind;
    auto [cx, cy] = centre(d.get(path));
    auto [px, py] = d.touchPoint(path);
    d.dragTo(path, px + x - cx, py + y - cy);
  }

  void drop(const Drop& dr) {
    apply(dr.set);
    if (dr.over.size() == 1 && dr.over.front() == "tap") {
      d.tap("game." + dr.kind);
      return;
    }
    if (dr.over.empty()) {
      dropAt(dr.kind, 320, 180);
      return;
    }
    double x = 0, y = 0;
    for (const std::string& o : dr.over) {
      auto [ox, oy] = centre(d.get("game.bg." + o));
      x += ox / static_cast<double>(dr.over.size());
      y += oy / static_cast<double>(dr.over.size());
    }
    dropAt(dr.kind, x, y);
  }

  bool registered_ = registered();
  shell::Catalog::Override board_{shell::catalog(), "Stage2Board", [] { return rt::make<Board>(); }};
  drive::GameDriver d;
};

// One scenario: the board, the items, the members and frames to start from,
// the drops, and what must hold afterwards.
struct Row {
  const char* what;
  const Layout* parts;
  std::vector<std::string> items;
  std::map<std::string, int> start;
  std::vector<Drop> drops;
  std::map<std::string, int> frames;   // part path -> frame
  std::map<std::string, int> members;  // member -> value
  std::vector<std::string> tray;
  std::optional<std::vector<std::string>> noted = std::nullopt;  // the parts' notes, in order
  std::optional<std::vector<int>> list = std::nullopt;           // kinokoList
  std::vector<int> list0 = {};
  int resets = 0;
  bool itemflag = true;
};

inline void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

}  // namespace libfx
