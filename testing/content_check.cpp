#include "testing/content_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "frame/declare.h"
#include "frame/door.h"
#include "frame/ending.h"
#include "frame/old_man.h"
#include "frame/drag_item.h"
#include "frame/room.h"
#include "frame/tray.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace drive {

namespace {

// One part of the stage found by walking the definitions (every frame of
// every holder), with its rectangle in board coordinates.
// One look a part draws on its frames from..to, in board coordinates.
struct Drawn {
  int from = 1, to = 1;
  rt::Rect box;
  rt::Rect labelArea;  // empty: no label
  std::string what;    // its label, else its picture
};

// Any look a part draws (a box that covers what lies beneath it).
struct Shown {
  int from = 1, to = 1;
  rt::Rect box;
  rt::Look look;
  bool holds = false;  // the part holds children on these frames
};

struct Found {
  std::string path;  // instance names from the board; "[Class]" for an unnamed one
  std::string cls;
  rt::Rect rect;     // what its own looks draw, on any frame
  rt::NodePtr node;
  int parent = -1;   // index of its holder in the walk, -1 on the board
  int from = 1, to = 1;      // the holder's frames it stands on
  std::vector<Drawn> drawn;  // its looks that show a label or a picture
  std::vector<Shown> shown;  // every look it draws
  bool passing = false;      // an animation that plays through by itself
};

// Where a look's label is written: the strip beneath its picture (a box
// taller than half its width), else the whole box.
rt::Rect labelAreaOf(const rt::Look& l, const rt::Rect& box) {
  if (l.label.empty()) return {};
  if (l.picture.empty() || l.w >= 2 * l.h) return box;
  const double strip = std::clamp(l.h * 0.26, 12.0, 34.0);
  return {box.l, box.b - strip, box.r, box.b};
}

struct Walk {
  std::vector<Found> found;
  std::vector<std::string> problems;
  std::string where;  // "stage 3"

  void problem(const std::string& path, const std::string& what) {
    problems.push_back(where + ": '" + path + "': " + what);
  }

  // Placements named here are left out (the board, when walking its room).
  std::set<std::string> skip;
  // When set, only the placements standing on this frame of the walk's top.
  int onlyFrame = 0;

  void walk(const rt::ClipDef& def, const std::string& prefix, double ox, double oy, int depth,
            int parent = -1) {
    std::map<std::string, int> unnamed;  // a second unnamed part of a class is "[Class#2]"
    // In the order they are drawn: by layer, the definition's order within one.
    std::vector<const rt::Placement*> order;
    for (const rt::Placement& p : def.children) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const rt::Placement* a, const rt::Placement* b) {
      return a->layer < b->layer;
    });
    for (const rt::Placement* pp : order) {
      const rt::Placement& p = *pp;
      if (!p.make || (depth == 0 && skip.contains(p.name))) continue;
      if (depth == 0 && onlyFrame > 0 && !p.standsOn(onlyFrame)) continue;
      rt::NodePtr n = p.make();
      if (!n) continue;
      const std::string cls(n->className());
      std::string name = p.name;
      if (name.empty()) {
        const int k = ++unnamed[cls];
        name = "[" + cls + (k > 1 ? "#" + std::to_string(k) : "") + "]";
      }
      const std::string path = prefix.empty() ? name : prefix + "." + name;
      if (cls == "Placeholder") {
        const rt::Look* l = n->look();
        problem(path, "the class does not resolve (" + (l ? l->label : std::string("?")) + ")");
        continue;
      }
      Found f{path, cls, {}, n, parent, p.from, p.to, {}};
      const frame::PartDecl* decl = frame::declaredPart(cls);
      f.passing = dynamic_cast<frame::EndingAnim*>(n.get()) || (decl && decl->plays) ||
                  (parent >= 0 && found[static_cast<std::size_t>(parent)].passing);
      auto* clip = dynamic_cast<rt::Clip*>(n.get());
      if (clip)
        for (const rt::LookSpan& s : clip->def().looks) {
          if (s.look.empty()) continue;
          const rt::Rect box = s.look.rect().moved(ox + p.x, oy + p.y);
          f.rect = f.rect.united(box);
          if (!s.look.hitOnly && (!s.look.label.empty() || !s.look.picture.empty()))
            f.drawn.push_back({s.from, s.to, box, labelAreaOf(s.look, box),
                               s.look.label.empty() ? s.look.picture : s.look.label});
          if (s.look.hitOnly) continue;
          bool holds = n->childCount() > 0;
          for (const rt::Placement& c : clip->def().children)
            holds = holds || (c.make && c.from <= s.to && s.from <= c.to);
          f.shown.push_back({s.from, s.to, box, s.look, holds});
        }
      found.push_back(f);
      const int self = static_cast<int>(found.size()) - 1;
      if (clip && depth < 8) walk(clip->def(), path, ox + p.x, oy + p.y, depth + 1, self);
    }
  }

  const Found* at(const std::string& path) const {
    for (const Found& f : found)
      if (f.path == path) return &f;
    return nullptr;
  }

  // Every instance standing at the path (a name may stand on several frames).
  std::vector<int> all(const std::string& path) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < found.size(); ++i)
      if (found[i].path == path) out.push_back(static_cast<int>(i));
    return out;
  }

  bool below(int j, int i) const {
    for (int k = j; k >= 0; k = found[static_cast<std::size_t>(k)].parent)
      if (k == i) return true;
    return false;
  }

  // What one instance and everything below it draws.
  rt::Rect rectOf(int i) const {
    rt::Rect r;
    for (std::size_t j = 0; j < found.size(); ++j)
      if (below(static_cast<int>(j), i)) r = r.united(found[j].rect);
    return r;
  }
};

// A view that shows the whole rectangle clear of the room's controls, or 0.
int viewShowing(const rt::Rect& board) {
  for (int v = 1; v <= 3; ++v) {
    const rt::Rect r = board.moved(frame::kViewX[v - 1], 0);
    if (r.l < 0 || r.r > 640 || r.t < 0 || r.b > frame::kBarTop) continue;
    if (v > 1 && r.overlaps(frame::kLeftArrowArea)) continue;
    if (v < 3 && r.overlaps(frame::kRightArrowArea)) continue;
    if (r.overlaps(frame::kMenuButtonArea)) continue;
    return v;
  }
  return 0;
}

void collectListens(const frame::Acts& acts, std::vector<std::string>& children) {
  for (const frame::Act& a : acts) {
    if (a.kind == frame::Act::Kind::Listen) children.push_back(a.path);
    collectListens(a.then, children);
    collectListens(a.otherwise, children);
  }
}

void collectGives(const frame::Acts& acts, std::set<std::string>& kinds) {
  for (const frame::Act& a : acts) {
    if (a.kind == frame::Act::Kind::Give) kinds.insert(a.name);
    collectGives(a.then, kinds);
    collectGives(a.otherwise, kinds);
  }
}

std::string labelOf(const rt::Node& n) {
  auto* c = dynamic_cast<const rt::Clip*>(&n);
  if (!c) return {};
  for (const rt::LookSpan& s : c->def().looks)
    if (!s.look.label.empty()) return s.look.label;
  return {};
}

bool meet(int aFrom, int aTo, int bFrom, int bTo) { return aFrom <= bTo && bFrom <= aTo; }

// Pictures and labels drawn over each other: two parts at rest (no
// animation), neither holding the other, that can stand at the same time and
// whose labelled or pictured boxes overlap in part, or one lying on the
// other's label (one covering the other whole hides it, as a crate hides what
// lies under it); and a child that covers part of its holder's label (a child
// covering its holder whole stands in for its picture, as an animation does).
void checkOverlaps(Walk& w) {
  const auto& found = w.found;
  auto chain = [&](int i) {
    std::vector<int> c;
    for (int k = i; k >= 0; k = found[static_cast<std::size_t>(k)].parent) c.push_back(k);
    std::reverse(c.begin(), c.end());  // from the board down
    return c;
  };
  auto same = [](const rt::Rect& a, const rt::Rect& b) {
    return a.l <= b.l && a.t <= b.t && a.r >= b.r && a.b >= b.b;
  };
  // A part that covers its nearest drawn holder whole stands in for it (an
  // animation over a door): what else that holder holds lies beneath it.
  std::vector<int> standsFor(found.size(), -1);
  for (std::size_t i = 0; i < found.size(); ++i) {
    int h = found[i].parent;
    while (h >= 0 && found[static_cast<std::size_t>(h)].drawn.empty())
      h = found[static_cast<std::size_t>(h)].parent;
    if (h < 0) continue;
    for (const Drawn& d : found[i].drawn)
      for (const Drawn& hd : found[static_cast<std::size_t>(h)].drawn)
        if (same(d.box, hd.box)) standsFor[i] = h;
  }
  auto under = [&](int j, int i) {  // j is i or held by i
    for (int k = j; k >= 0; k = found[static_cast<std::size_t>(k)].parent)
      if (k == i) return true;
    return false;
  };
  std::set<std::pair<std::string, std::string>> told;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Found& a = found[i];
    if (a.drawn.empty()) continue;
    // A child over its holder's label, on the holder's frames it stands on.
    if (a.parent >= 0) {
      const Found& h = found[static_cast<std::size_t>(a.parent)];
      for (const Drawn& hd : h.drawn) {
        if (hd.labelArea.empty() || !meet(hd.from, hd.to, a.from, a.to)) continue;
        for (const Drawn& ad : a.drawn)
          if (ad.box.overlaps(hd.labelArea) && !same(ad.box, hd.box) &&
              told.emplace(a.path, h.path).second)
            w.problem(a.path, "\"" + ad.what + "\" is drawn over the label \"" + hd.what +
                                  "\" of its holder '" + h.path + "'");
      }
    }
    const std::vector<int> ca = chain(static_cast<int>(i));
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      const Found& b = found[j];
      if (b.drawn.empty()) continue;
      const std::vector<int> cb = chain(static_cast<int>(j));
      // Below the last holder they share, the two branches must stand at once.
      std::size_t k = 0;
      while (k < ca.size() && k < cb.size() && ca[k] == cb[k]) ++k;
      if (k == ca.size() || k == cb.size()) continue;  // one holds the other
      // An animation passes: only parts at rest are laid out against each other.
      if (a.passing || b.passing) continue;
      const int si = standsFor[i], sj = standsFor[j];
      if ((si >= 0 && under(static_cast<int>(j), si)) || (sj >= 0 && under(static_cast<int>(i), sj)))
        continue;
      const Found& ba = found[static_cast<std::size_t>(ca[k])];
      const Found& bb = found[static_cast<std::size_t>(cb[k])];
      if (!meet(ba.from, ba.to, bb.from, bb.to)) continue;
      // b is drawn above a (the walk follows the drawing order). Covering a
      // whole hides it, as a crate hides what lies under it; lying wholly on
      // a's picture is fine clear of its label; any other overlap is a mess.
      // What b's holders below the shared one draw may hide a whole.
      auto hidden = [&](const rt::Rect& r) {
        for (std::size_t m = k; m + 1 < cb.size(); ++m)
          for (const Drawn& hd : found[static_cast<std::size_t>(cb[m])].drawn)
            if (same(hd.box, r)) return true;
        return false;
      };
      for (const Drawn& ad : a.drawn)
        for (const Drawn& bd : b.drawn) {
          if (!ad.box.overlaps(bd.box) || same(bd.box, ad.box) || hidden(ad.box)) continue;
          if (same(ad.box, bd.box)) {
            if (bd.box.overlaps(ad.labelArea) && told.emplace(a.path, b.path).second)
              w.problem(b.path, "\"" + bd.what + "\" is drawn over the label \"" + ad.what +
                                    "\" of '" + a.path + "'");
          } else if (told.emplace(a.path, b.path).second) {
            w.problem(b.path, "\"" + bd.what + "\" is drawn over \"" + ad.what + "\" of '" +
                                  a.path + "'");
          }
        }
    }
  }
}

}  // namespace

std::vector<std::string> checkStage(const frame::StageDecl& s) {
  return checkBoard("stage " + std::to_string(s.stage), "Stage" + std::to_string(s.stage) + "Board",
                    {s.board, s.parts, s.items});
}

std::vector<std::string> checkScene(const frame::SceneDecl& s) {
  return checkBoard("final scene " + std::to_string(s.scene),
                    "Stage30Scene" + std::to_string(s.scene) + "Board", {s.board, s.parts, s.items});
}

namespace {

// A board walked and its steps read: what the checks share.
struct Examined {
  Walk w;
  bool resolves = false;
  std::set<std::string> kinds;   // the item kinds handed out
  std::set<std::string> played;  // board paths a step sends on to play
};

void collectPlays(const frame::Acts& acts, std::set<std::string>& paths, bool& self) {
  using K = frame::Act::Kind;
  for (const frame::Act& a : acts) {
    if (a.kind == K::Send && a.play) paths.insert(a.path);
    if (a.kind == K::Play || (a.kind == K::Go && a.play)) self = true;
    collectPlays(a.then, paths, self);
    collectPlays(a.otherwise, paths, self);
  }
}

Examined examine(const std::string& where, const std::string& boardName, const BoardContent& s) {
  Examined out;
  Walk& w = out.w;
  w.where = where;
  const shell::Catalog& cat = shell::catalog();
  rt::NodePtr boardNode = cat.make(boardName);
  auto* board = dynamic_cast<rt::Clip*>(boardNode.get());
  if (!board || board->className() == "Placeholder") {
    w.problem(boardName, "the board does not resolve");
    return out;
  }
  out.resolves = true;
  w.walk(board->def(), "", 0, 0, 0);

  // Paths the steps name, from the board, and what a person touches.
  std::vector<std::pair<std::string, std::string>> boardPaths;  // path, who names it
  std::vector<std::pair<std::string, std::string>> touched;     // path, why
  std::set<std::string>& kinds = out.kinds;
  auto stepsOf = [&](const frame::Acts& acts, const std::string& who) {
    std::vector<std::string> paths;
    frame::collectPaths(acts, paths);
    for (auto& p : paths) boardPaths.emplace_back(p, who);
    collectGives(acts, kinds);
    bool self = false;
    collectPlays(acts, out.played, self);
  };
  for (const auto& [f, acts] : s.board.on) stepsOf(acts, boardName);
  stepsOf(s.board.beforeDoorFailure, boardName);
  stepsOf(s.board.onDoorFailure, boardName);
  for (const frame::BoardListen& l : s.board.listens) {
    stepsOf(l.acts, boardName + " " + l.name);
    touched.emplace_back(l.path, "the board listens on it (" + l.name + ")");
  }
  if (!s.board.spec.door.empty()) touched.emplace_back(s.board.spec.door, "the door");

  // Steps are checked with the stage that declares them (a shared class's
  // steps may name parts of its own stage only, on frames others never reach).
  std::set<std::string> own;
  for (const frame::PartDecl& p : s.parts) {
    own.insert(p.cls);
    for (const auto& [fr, acts] : p.on) stepsOf(acts, p.cls);
  }
  for (const Found& f : w.found) {
    if (auto* pickup = dynamic_cast<frame::ItemPickup*>(f.node.get())) {
      const auto& sp = pickup->spec();
      kinds.insert(sp.item);
      touched.emplace_back(sp.touchChild.empty() ? f.path : f.path + "." + sp.touchChild,
                           "a pickup");
    }
    if (dynamic_cast<frame::OldMan*>(f.node.get())) touched.emplace_back(f.path, "an old man");
    if (const frame::PartDecl* d = frame::declaredPart(f.cls)) {
      std::vector<std::string> children;
      for (const auto& [fr, acts] : d->on) {
        collectListens(acts, children);
        if (!own.contains(f.cls)) collectGives(acts, kinds);
      }
      for (const std::string& c : children) {
        const std::string p = c.empty() ? f.path : f.path + "." + c;
        if (!w.at(p))
          w.problem(p, f.cls + " listens on '" + c + "', which it does not hold");
        else
          touched.emplace_back(p, f.cls + " listens on it");
      }
    }
  }
  for (const frame::ItemKind& k : s.items) kinds.insert(k.name);

  for (const std::string& name : kinds) {
    const frame::ItemKind* k = frame::itemKind(name);
    if (!k) {
      w.problem(name, "no item kind of that name is registered");
      continue;
    }
    for (const frame::ItemTarget& t : k->targets) {
      touched.emplace_back(t.path, "the target of " + name);
      stepsOf(t.effects, name);
      std::vector<std::string> paths;
      frame::collectPaths(t.gate, paths);
      frame::collectPaths(t.condition, paths);
      for (auto& p : paths) boardPaths.emplace_back(p, name);
    }
  }

  for (const auto& [p, who] : boardPaths)
    if (!w.at(p)) w.problem(p, "named by " + who + ", does not resolve on the board");

  std::map<std::string, std::string> labels;  // label -> class
  std::set<std::string> checked;
  for (const auto& [p, why] : touched) {
    if (!checked.insert(p).second) continue;
    const std::vector<int> instances = w.all(p);
    if (instances.empty()) {
      w.problem(p, why + ", does not resolve on the board");
      continue;
    }
    for (int i : instances) {
      const Found& f = w.found[static_cast<std::size_t>(i)];
      const rt::Rect r = w.rectOf(i);
      if (r.empty()) {
        w.problem(p, why + ", draws nothing a person could touch");
      } else if (viewShowing(r) == 0) {
        w.problem(p, why + ", no view shows it whole, clear of the tray row, the arrows and the "
                           "menu button");
      }
      const std::string label = labelOf(*f.node);
      if (label.empty()) continue;
      auto [it, fresh] = labels.emplace(label, f.cls);
      if (!fresh && it->second != f.cls)
        w.problem(p, "carries the label \"" + label + "\" of another part (" + it->second + ")");
    }
  }
  checkOverlaps(w);
  return out;
}

}  // namespace

std::vector<std::string> checkBoard(const std::string& where, const std::string& boardName,
                                    const BoardContent& s) {
  return examine(where, boardName, s).w.problems;
}

// --- Text as the window draws it ---------------------------------------------------

const char* kindName(TextFinding::Kind k) {
  switch (k) {
    case TextFinding::Kind::Cut: return "cut";
    case TextFinding::Kind::UnderItsBar: return "under its progress bar";
    case TextFinding::Kind::UnderAPart: return "under a part";
  }
  return "?";
}

namespace {

bool contains(const rt::Rect& outer, const rt::Rect& inner) {
  return outer.l <= inner.l && outer.t <= inner.t && outer.r >= inner.r && outer.b >= inner.b;
}

// A part that shows a progress bar at some time: a clip of more than two
// frames that takes touches and plays: an animation, a part that plays on by
// its own steps or that some step starts playing, or a clip of code that is
// not marked as staying put and draws one look over all its frames (a clip
// of code with a look per state is a part with states, which stops on each).
// Only its looks over several frames are seen playing: one of a single
// frame passes in a tick.
bool mayPlay(const Found& f, const std::set<std::string>& played) {
  auto* clip = dynamic_cast<rt::Clip*>(f.node.get());
  if (!clip || clip->def().frames <= 2 || !f.node->touchable) return false;
  if (f.passing || played.contains(f.path)) return true;
  if (const frame::PartDecl* d = frame::declaredPart(f.cls)) {
    std::set<std::string> elsewhere;
    bool self = false;
    for (const auto& [fr, acts] : d->on) collectPlays(acts, elsewhere, self);
    return self;
  }
  if (clip->def().staysPut) return false;
  for (const rt::LookSpan& s : clip->def().looks)
    if (s.from <= 1 && s.to >= clip->def().frames) return true;
  return false;
}

std::string sizeOf(const rt::Look& l) {
  auto n = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return n(l.w) + " x " + n(l.h);
}

// Some view shows the text (board coordinates) whole above the tray row,
// clear of the room's arrows and menu button: a board of `views` views.
bool readableInAView(const rt::Rect& t, int views) {
  for (int v = 1; v <= views; ++v) {
    const rt::Rect r = t.moved(frame::kViewX[v - 1], 0);
    if (r.l < 0 || r.r > shell::kScreenW || r.t < 0 || r.b > frame::kBarTop) continue;
    if (views > 1 && v > 1 && r.overlaps(frame::kLeftArrowArea)) continue;
    if (views > 1 && v < views && r.overlaps(frame::kRightArrowArea)) continue;
    if (r.overlaps(frame::kMenuButtonArea)) continue;
    return true;
  }
  return false;
}

// Every label of the walk as the window lays it out, against its own box,
// its own bar and every part drawn after it; on a board of `views` views
// (0: not a board), against the room's controls in each view.
void checkText(const Walk& w, const std::set<std::string>& played, const std::string& prefix,
               const TextLayout& layout, std::vector<TextFinding>& out, int views = 0) {
  const auto& found = w.found;
  std::vector<bool> playing(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) playing[i] = mayPlay(found[i], played);
  auto chain = [&](std::size_t i) {
    std::vector<std::size_t> c;
    for (int k = static_cast<int>(i); k >= 0; k = found[static_cast<std::size_t>(k)].parent)
      c.push_back(static_cast<std::size_t>(k));
    std::reverse(c.begin(), c.end());  // from the board down
    return c;
  };
  std::set<std::string> told;
  auto add = [&](TextFinding::Kind kind, const Found& a, const std::string& text,
                 const std::string& what) {
    const std::string path = prefix + a.path;
    const std::string line = w.where + ": '" + path + "': \"" + text + "\" " + what;
    if (!told.insert(line).second) return;
    out.push_back({w.where, kind, text, path, line});
  };
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Found& a = found[i];
    const std::vector<std::size_t> ca = chain(i);
    for (const Shown& sa : a.shown) {
      const std::string& text = sa.look.label;
      // A label of blanks has nothing to read.
      if (text.find_first_not_of(" \n") == std::string::npos) continue;
      const bool plays = playing[i] && sa.to > sa.from;
      const LaidOut lo = layout.layOut(sa.look, sa.holds, plays);
      if (lo.cut)
        add(TextFinding::Kind::Cut, a, text, "does not fit its box (" + sizeOf(sa.look) + ")");
      if (plays && !lo.bar.empty() && lo.bar.overlaps(lo.text))
        add(TextFinding::Kind::UnderItsBar, a, text, "lies under its own progress bar");
      if (lo.text.empty()) continue;
      const rt::Rect t = lo.text.moved(sa.box.l, sa.box.t);
      if (views > 0 && !readableInAView(t, views))
        add(TextFinding::Kind::UnderAPart, a, text,
            "lies under the room's arrows or menu button, or off the screen, in every view");
      for (std::size_t j = i + 1; j < found.size(); ++j) {
        const Found& b = found[j];
        if (b.shown.empty()) continue;
        const std::vector<std::size_t> cb = chain(j);
        std::size_t k = 0;
        while (k < ca.size() && k < cb.size() && ca[k] == cb[k]) ++k;
        if (k == cb.size()) continue;  // b holds a: drawn beneath it
        if (k == ca.size()) {
          // b is held by a: it stands on the frames of a that its branch does.
          const Found& c = found[cb[k]];
          if (!meet(c.from, c.to, sa.from, sa.to)) continue;
        } else if (!meet(found[ca[k]].from, found[ca[k]].to, found[cb[k]].from, found[cb[k]].to)) {
          continue;
        }
        // A holder of b below the one they share may cover a whole: a hidden
        // part's label is not read.
        bool hidden = false;
        for (std::size_t m = k; m + 1 < cb.size() && !hidden; ++m)
          for (const Shown& h : found[cb[m]].shown) hidden = hidden || contains(h.box, sa.box);
        if (hidden) continue;
        for (const Shown& sb : b.shown) {
          if (!sb.box.overlaps(t)) continue;
          // Covering a whole stands in for it (an animation over its part)
          // or hides it (a crate over what lies under it), and with a holder
          // of a what it holds (the crate over a valve and what the valve
          // shows once opened).
          bool covers = contains(sb.box, sa.box);
          for (std::size_t m = k; m + 1 < ca.size() && !covers; ++m)
            for (const Shown& h : found[ca[m]].shown) covers = covers || contains(sb.box, h.box);
          if (covers) continue;
          // The window draws no label under a panel over the screen.
          const double fill = static_cast<double>(sb.look.rgba & 0xffu) / 255.0;
          if (sb.box.r - sb.box.l >= 400 && sb.box.b - sb.box.t >= 400 && fill >= 0.5 &&
              contains(sb.box, t))
            continue;
          const std::string& what = sb.look.label.empty() ? sb.look.picture : sb.look.label;
          add(TextFinding::Kind::UnderAPart, a, text,
              "lies under " + (what.empty() ? std::string("the box") : "\"" + what + "\"") +
                  " of '" + prefix + b.path + "'");
          break;
        }
      }
    }
  }
}

// The room around a board, without the board: its controls, its overlays and
// its clear panel, and the tray with the item kinds in its slots, as many as
// the screen shows.
Walk roomWalk(const std::string& where, const std::string& roomName,
              const std::set<std::string>& kinds) {
  Walk w;
  w.where = where;
  rt::NodePtr node = shell::catalog().make(roomName);
  auto* room = dynamic_cast<rt::Clip*>(node.get());
  if (!room || room->className() == "Placeholder") return w;
  w.skip.insert("bg");
  w.walk(room->def(), "", 0, 0, 0);
  int slot = 0;
  for (const std::string& kind : kinds) {
    if (!frame::itemKind(kind)) continue;
    const double x = frame::kTrayX0 + frame::kTrayStep * slot;
    if (x + frame::kItemSize / 2 > shell::kScreenW) break;
    rt::NodePtr item = frame::makeItem(kind);
    Found f{"tray slot " + std::to_string(slot + 1) + " (" + kind + ")", kind, {}, item, -1,
            2, 2, {}, {}, false};
    for (const rt::LookSpan& s : static_cast<rt::Clip&>(*item).def().looks)
      if (!s.look.empty() && !s.look.hitOnly)
        f.shown.push_back({s.from, s.to, s.look.rect().moved(x, frame::kTrayY), s.look, false});
    w.found.push_back(std::move(f));
    ++slot;
  }
  return w;
}

}  // namespace

std::vector<TextFinding> checkBoardText(const std::string& where, const std::string& boardName,
                                        const std::string& roomName, const BoardContent& content,
                                        const TextLayout& layout) {
  std::vector<TextFinding> out;
  Examined e = examine(where, boardName, content);
  if (!e.resolves) return out;
  checkText(e.w, e.played, "", layout, out, content.board.w > shell::kScreenW ? 3 : 1);
  if (!roomName.empty()) checkText(roomWalk(where, roomName, e.kinds), {}, "game.", layout, out);
  return out;
}

std::vector<TextFinding> checkScreenText(const std::string& label, const TextLayout& layout) {
  std::vector<TextFinding> out;
  const rt::ClipDef& root = shell::AppRoot::def();
  Walk w;
  w.where = "root frame \"" + label + "\"";
  w.onlyFrame = root.labelFrame(label);
  if (w.onlyFrame == 0) {
    out.push_back({w.where, TextFinding::Kind::Cut, {}, {}, w.where + ": no such frame"});
    return out;
  }
  w.skip.insert("game");  // a stage's or final scene's room: checked with its stage
  w.walk(root, "", 0, 0, 0);
  checkText(w, {}, "", layout, out);
  return out;
}

std::vector<TextFinding> checkStageText(const frame::StageDecl& s, const TextLayout& layout) {
  const std::string k = std::to_string(s.stage);
  return checkBoardText("stage " + k, "Stage" + k + "Board", "Stage" + k + "Room",
                        {s.board, s.parts, s.items}, layout);
}

std::vector<TextFinding> checkSceneText(const frame::SceneDecl& s, const TextLayout& layout) {
  const std::string n = std::to_string(s.scene);
  return checkBoardText("final scene " + n, "Stage30Scene" + n + "Board",
                        "Stage30Scene" + n + "Room", {s.board, s.parts, s.items}, layout);
}

}  // namespace drive
