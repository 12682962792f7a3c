// Shared helpers of the runtime suites: a test clip that writes its frame
// actions to a log, and a small world that owns the clip classes and the engine.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/clip.h"
#include "runtime/engine.h"

namespace rtt {

// Lines written by frame actions and handlers, compared as one string.
struct Log {
  std::vector<std::string> lines;
  bool frees = false;  // also write "~tag" when a test clip is freed

  void add(std::string s) { lines.push_back(std::move(s)); }
  void clear() { lines.clear(); }
  std::string str() const {
    std::string out;
    for (const auto& l : lines) {
      if (!out.empty()) out += ' ';
      out += l;
    }
    return out;
  }
  // Only the lines ending in one of the suffixes.
  std::string only(const std::set<std::string>& suffixes) const {
    std::string out;
    for (const auto& l : lines) {
      auto dot = l.rfind('.');
      if (dot == std::string::npos || !suffixes.count(l.substr(dot + 1))) continue;
      if (!out.empty()) out += ' ';
      out += l;
    }
    return out;
  }
  bool has(const std::string& s) const {
    for (const auto& l : lines)
      if (l == s) return true;
    return false;
  }
};

// A clip whose every frame action writes "<tag>:<frame>" to the log, then runs
// the action given to it. The tag is the instance name, or the class name when
// the clip has none (the root).
class TClip : public rt::Clip {
 public:
  using Action = std::function<void(TClip&, int)>;
  TClip(const rt::ClipDef& d, Log* log, Action act = {})
      : rt::Clip(d), log_(log), act_(std::move(act)) {}
  ~TClip() override {
    if (log_ && log_->frees) log_->add("~" + tag());
  }

  std::string tag() const { return name.empty() ? std::string(className()) : name; }
  void note(const std::string& s) {
    if (log_) log_->add(s);
  }

  int value = 0;              // a script field other clips read and write
  rt::Node* kept = nullptr;   // a holder kept by a frame action

 protected:
  void onFrame(int f) override {
    if (log_) log_->add(tag() + ":" + std::to_string(f));
    if (act_) act_(*this, f);
  }

 private:
  Log* log_;
  Action act_;
};

inline rt::Placement put(std::string name, int from, int to, std::function<rt::NodePtr()> make,
                         int layer = 0, double x = 0, double y = 0) {
  rt::Placement p;
  p.name = std::move(name);
  p.from = from;
  p.to = to;
  p.x = x;
  p.y = y;
  p.layer = layer;
  p.make = std::move(make);
  return p;
}

inline rt::LookSpan box(int from, int to, double w, double h, bool hitOnly = false, double x = 0,
                        double y = 0) {
  rt::LookSpan s;
  s.from = from;
  s.to = to;
  s.look.x = x;
  s.look.y = y;
  s.look.w = w;
  s.look.h = h;
  s.look.hitOnly = hitOnly;
  return s;
}

// Owns the clip classes (they must outlive the clips), the log and the engine.
struct World {
  std::deque<rt::ClipDef> defs;
  Log log;
  rt::Engine eng;

  rt::ClipDef& def(std::string cls, int frames, std::vector<rt::Placement> kids = {},
                   std::vector<rt::LookSpan> looks = {}, bool staysPut = false) {
    rt::ClipDef& d = defs.emplace_back();
    d.className = std::move(cls);
    d.frames = frames;
    d.children = std::move(kids);
    d.looks = std::move(looks);
    d.staysPut = staysPut;
    return d;
  }
  // A holder that never plays by itself.
  rt::ClipDef& still(std::string cls, int frames, std::vector<rt::Placement> kids = {},
                     std::vector<rt::LookSpan> looks = {}) {
    return def(std::move(cls), frames, std::move(kids), std::move(looks), true);
  }

  // Placement factory for a test clip of class `d`.
  std::function<rt::NodePtr()> clip(const rt::ClipDef& d, TClip::Action act = {}) {
    return [this, &d, act] { return std::make_shared<TClip>(d, &log, act); };
  }
  // A test clip made by code.
  std::shared_ptr<TClip> make(const rt::ClipDef& d, std::string name, TClip::Action act = {}) {
    auto c = std::make_shared<TClip>(d, &log, std::move(act));
    c->name = std::move(name);
    return c;
  }
  TClip* start(const rt::ClipDef& d, TClip::Action act = {}) {
    auto r = std::make_shared<TClip>(d, &log, std::move(act));
    eng.setRoot(r);
    return r.get();
  }

  TClip* root() const { return static_cast<TClip*>(eng.root()); }
  TClip* at(std::string_view dotted) const {
    return root() ? dynamic_cast<TClip*>(root()->path(dotted)) : nullptr;
  }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) eng.tick();
  }
  void tap(double x, double y, int id = 1) {
    eng.touchDown(id, x, y);
    eng.touchUp(id, x, y);
  }
};

// Stops the clip on its first frame: the usual first action of a screen.
inline void stopOnOne(TClip& c, int f) {
  if (f == 1) c.stop();
}

// A row of a table: a scenario that builds its own world and writes to its log,
// and the log it must leave.
struct Scenario {
  const char* name;
  std::function<void(World&)> run;
  const char* log;
};

inline std::string scenarioName(const testing::TestParamInfo<Scenario>& i) { return i.param.name; }
inline void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// Runs one row: the scenario's own checks, then the log.
inline void runScenario(const Scenario& s) {
  World w;
  s.run(w);
  EXPECT_EQ(w.log.str(), s.log);
}

}  // namespace rtt
