/*
 * Plays the game with random steps, checks the save and the screen after each one, and cuts a
 * failing run down to a short list of steps. A Session owns the driver, file operations that can
 * be made to fail part-way, and a model of what the save must hold. playSteps either draws steps
 * from a seeded generator or takes them from a list; each goes through Session::play, which
 * applies it, restarts a program that died, and runs the checks. A broken rule is thrown as a Fail
 * and ends up in the report. Steps carry their own random numbers, so playRandomly can replay
 * shortened lists without the generator.
 */
#include "testing/random_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "frame/drag_item.h"
#include "frame/room.h"
#include "platform/store/file_store.h"
#include "testing/game_driver.h"

namespace drive {

namespace {

constexpr double kW = 640, kH = 1136;
// Serves both as the store's name and as the stem of the save file that a relaunch reads back.
constexpr const char* kApp = "tapdoor";

// --- what can go wrong ------------------------------------------------------------

enum class FailKind : std::uint8_t {
  // An exception other than a Fail came out of a guarded call: building the driver, going to the
  // start label, a step or a relaunch.
  Threw,
  UnknownFrame,
  SaveBroken,
  // Covers a negative coin count as well as keys that fell back.
  KeyBackwards,
  FlushFailed,
  SoftLock,
  Unflushed
};

// These words open the failure text. The shrinking compares the kinds themselves, so the wording
// can change without affecting it.
const char* kindName(FailKind k) {
  switch (k) {
    case FailKind::Threw:
      return "the game threw";
    case FailKind::UnknownFrame:
      return "unknown frame";
    case FailKind::SaveBroken:
      return "save file";
    case FailKind::KeyBackwards:
      return "key went backwards";
    case FailKind::FlushFailed:
      return "flush failed";
    case FailKind::SoftLock:
      return "soft lock";
    case FailKind::Unflushed:
      return "key not flushed";
  }
  return "?";
}

// Not derived from std::exception, so a handler for the game's own exceptions does not catch it by
// accident and its kind survives up to playSteps.
struct Fail {
  FailKind kind;
  std::string what;
};

std::string at(double x, double y) {
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

std::string text(const platform::Value& v) { return platform::sim::text(v); }

// --- the screen as a finger finds it ------------------------------------------------------

// What draws and catches touches, in paint order (the last one containing a
// point is the one a touch there reaches), as the engine's hit test decides.
struct Drawn {
  rt::Node* node;
  rt::Rect r;
};

// Adds a node before its children, so children come later in the list and lie over it. A node that
// is hidden or takes no touches drops its whole subtree. Offsets add up on the way down: a node at
// x 10 in a holder at 100 has its look moved by 110.
void collect(rt::Node* n, double ox, double oy, std::vector<Drawn>& out) {
  if (n->removed() || !n->visible || !n->touchable) return;
  const double sx = ox + n->x, sy = oy + n->y;
  if (const rt::Look* l = n->look(); l && !l->empty()) out.push_back({n, l->rect().moved(sx, sy)});
  for (rt::Node* k : n->children()) collect(k, sx, sy, out);
}

// A spot is created just before its first point is added, so points is not empty once scan
// returns; the callers index it and take remainders by its size without asking.
struct Spot {
  rt::Node* node;
  std::vector<std::pair<double, double>> points;
};

// The parts a finger can reach on a grid over the screen: every part that
// takes a touch, and every part that hears one (the first holder up from the
// part touched that listens in the input mode now set).
struct Scan {
  std::vector<Spot> parts;
  std::vector<Spot> listening;
};

// Press, release and click count in either input mode, the two touch events only in TouchPoint
// mode. Without that split a part could be listed as listening though a tap on it goes unheard.
bool listensNow(const rt::Engine& e, const rt::Node* n) {
  if (e.listens(n, rt::Ev::Press) || e.listens(n, rt::Ev::Release) || e.listens(n, rt::Ev::Click))
    return true;
  return e.mode() == rt::InputMode::TouchPoint &&
         (e.listens(n, rt::Ev::TouchBegin) || e.listens(n, rt::Ev::TouchEnd));
}

// Instead of a hit test per grid point, each drawn rectangle writes its index into the cells it
// covers, in paint order, so a later one overwrites those beneath. A part that covers no grid
// point gets no spot.
Scan scan(rt::Engine& e) {
  std::vector<Drawn> drawn;
  if (e.root()) collect(e.root(), 0, 0, drawn);
  // Points 24 apart over the screen; each gets the last drawn node that
  // covers it, as a touch there would.
  constexpr double kStep = 24;
  // Index of the first grid point at or past an edge, the points lying at 12, 36, 60 and so on. A
  // span from 100 to 150 gives first = 4 and end = 6, which is the points 108 and 132. A width of
  // 640 gives 27 columns, the last at 636.
  auto first = [](double edge) { return static_cast<int>(std::ceil((edge - kStep / 2) / kStep)); };
  const int kCols = first(kW), kRows = first(kH);
  std::vector<int> top(static_cast<std::size_t>(kCols * kRows), -1);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const rt::Rect& r = drawn[i].r;
    // Cutting the range to the grid keeps the writes inside top; a rectangle wholly off screen is
    // left with an empty range.
    const int c0 = std::max(first(r.l), 0), c1 = std::min(first(r.r), kCols);
    const int r0 = std::max(first(r.t), 0), r1 = std::min(first(r.b), kRows);
    for (int row = r0; row < r1; ++row)
      for (int col = c0; col < c1; ++col)
        top[static_cast<std::size_t>(row * kCols + col)] = static_cast<int>(i);
  }
  // Spots in the order the points find them; the part that hears a touch on
  // each drawn node is looked up once.
  Scan out;
  // In partSlot -1 means no spot yet. hearerSlot needs two marks: -2 for not looked up, -1 for
  // looked up and nobody listens, so a part nobody hears is not climbed from again at each of its
  // points.
  std::vector<int> partSlot(drawn.size(), -1), hearerSlot(drawn.size(), -2);
  std::map<const rt::Node*, int> hearerIndex;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const int i = top[static_cast<std::size_t>(row * kCols + col)];
      if (i < 0) continue;
      const double x = kStep / 2 + kStep * col, y = kStep / 2 + kStep * row;
      const auto at = static_cast<std::size_t>(i);
      if (partSlot[at] < 0) {
        partSlot[at] = static_cast<int>(out.parts.size());
        out.parts.push_back({drawn[at].node, {}});
      }
      out.parts[static_cast<std::size_t>(partSlot[at])].points.emplace_back(x, y);
      if (hearerSlot[at] == -2) {
        hearerSlot[at] = -1;
        for (rt::Node* n = drawn[at].node; n; n = n->holder())
          if (listensNow(e, n)) {
            // Several drawn nodes may share one listening holder. The first of them opens its spot
            // at the current end of the list; later ones find that index and add their points to
            // the same spot.
            auto [it, fresh] = hearerIndex.try_emplace(n, static_cast<int>(out.listening.size()));
            if (fresh) out.listening.push_back({n, {}});
            hearerSlot[at] = it->second;
            break;
          }
      }
      if (hearerSlot[at] >= 0)
        out.listening[static_cast<std::size_t>(hearerSlot[at])].points.emplace_back(x, y);
    }
  return out;
}

// A digest of what the screen shows: every visible part that is not a
// decoration, where it stands, its frame, its look and its text.
class Digest {
 public:
  // Mixes the value in byte by byte, lowest first. Each byte is followed by a multiplication, so
  // the order of the added values matters and not just their set.
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xff;
      h_ *= 0x100000001b3ULL;
    }
  }
  void add(std::string_view s) {
    for (unsigned char c : s) {
      h_ ^= c;
      h_ *= 0x100000001b3ULL;
    }
    // The length closes each string, so "ab" then "c" does not feed the same bytes as "a" then
    // "bc".
    add(s.size());
  }
  // Rounds to quarters, so tiny drifts do not count as a change: 10.0 and 10.1 both give 40, while
  // 10.2 gives 41.
  void add(double d) { add(static_cast<std::uint64_t>(std::llround(d * 4))); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Parts that take no touches are left out with all they hold; otherwise an endless animation in
// the scenery would keep the picture changing and a stuck game would never count as still. Unlike
// collect, this also skips what has faded to nothing, since a person cannot see it.
void digest(rt::Node* n, double ox, double oy, Digest& d) {
  if (n->removed() || !n->visible || !n->touchable || n->alpha <= 0) return;
  const double sx = ox + n->x, sy = oy + n->y;
  d.add(n->className());
  d.add(sx);
  d.add(sy);
  d.add(n->alpha);
  // The casts to a 64-bit integer choose the overload: a plain int would fit that one and the
  // double one equally well and not compile.
  if (n->isClip()) d.add(static_cast<std::uint64_t>(static_cast<rt::Clip*>(n)->frame()));
  if (const rt::Look* l = n->look(); l && !l->empty()) {
    d.add(l->label);
    d.add(static_cast<std::uint64_t>(l->rgba));
  }
  if (auto* t = dynamic_cast<rt::Text*>(n)) d.add(t->text);
  for (rt::Node* k : n->children()) digest(k, sx, sy, d);
}

// --- the save as it must be ---------------------------------------------------------

bool startsWith(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }

// Lists each key that is lost, changed or extra, as in " stc3 missing;". Equal stores give an
// empty string.
std::string differences(const platform::StoreEntries& want, const platform::StoreEntries& got) {
  std::string out;
  for (const auto& [k, v] : want) {
    auto it = got.find(k);
    if (it == got.end())
      out += " " + k + " missing;";
    else if (!(it->second == v))
      out += " " + k + " " + text(it->second) + " (written " + text(v) + ");";
  }
  for (const auto& [k, v] : got)
    if (!want.count(k)) out += " " + k + " never written;";
  return out;
}

// --- one run of the game ------------------------------------------------------------

// The real file steps without the syncs: the player's program never really
// dies, so what a death leaves behind is decided by where the crash points
// stop the steps, and the syncs would only cost time.
class UnsyncedFileOps : public platform::FileOps {
 public:
  int makeDirs(const std::string& dir) override { return real().makeDirs(dir); }
  int readFile(const std::string& path, std::size_t maxBytes, std::string& out) override {
    return real().readFile(path, maxBytes, out);
  }
  int openWrite(const std::string& path, int& fd) override { return real().openWrite(path, fd); }
  int write(int fd, std::string_view data) override { return real().write(fd, data); }
  // Zero is the success value, as with the POSIX call of this name.
  int fsync(int) override { return 0; }
  int close(int fd) override { return real().close(fd); }
  int rename(const std::string& from, const std::string& to) override {
    return real().rename(from, to);
  }
  int renameNoReplace(const std::string& from, const std::string& to) override {
    return real().renameNoReplace(from, to);
  }
  int fsyncDir(const std::string&) override { return 0; }
  int remove(const std::string& path) override { return real().remove(path); }

 private:
  static platform::FileOps& real() { return platform::posixFileOps(); }
};

// Holds one run together with its model of the save. Every set and flush the store records passes
// through takeWrites, which moves the model on; relaunch then compares the model with the real
// file. The model is only right if takeWrites runs before anything that reads it.
class Session {
 public:
  explicit Session(const PlayPlan& plan) : plan_(plan) {
    Options o;
    o.randomStart = plan.start;
    o.fileOps = &ops_;
    // Under guard, so a game that throws while starting is reported as a Fail too; where() copes
    // with the driver not being there yet.
    guard([&] { d_ = std::make_unique<GameDriver>(o); });
    if (plan.everyStageOpen) {
      platform::Store& s = d_->sim().stores().open(kApp);
      // Sets stc2 to stc30 behind the game's back, then restarts so that the program starts with
      // them in its save. The relaunch insists that each key has been flushed, so a put that left
      // its key pending would end the run here.
      for (int k = 2; k <= 30; ++k) s.put("stc" + std::to_string(k), true);
      takeWrites();
      relaunch(false);
    }
    if (!plan.startLabel.empty()) {
      guard([&] {
        d_->toHome();
        d_->root().jumpStop(plan.startLabel);
      });
    }
    // Takes in what the start-up wrote and stores the first picture, so the first step is judged
    // against a known state.
    takeWrites();
    look(0);
  }

  // Draws the next step from the state the game is in now.
  Step next(std::mt19937_64& rng) {
    // A kind that would do nothing now gets weight 0: no drag without tray items, no video outcome
    // without a pending video, no second planned crash while one is armed.
    const bool pending = d_->sim().ads().videoPending();
    const bool tray = !trayItems().empty();
    struct Weight {
      Step::Kind kind;
      int w;
    };
    const Weight weights[] = {
        {Step::Kind::TapPart, 400},
        {Step::Kind::TapPoint, 80},
        {Step::Kind::Drag, tray ? 150 : 0},
        {Step::Kind::TwoFingers, 30},
        {Step::Kind::Swipe, 30},
        {Step::Kind::Back, 30},
        {Step::Kind::Away, 20},
        {Step::Kind::Video, pending ? 300 : 0},
        {Step::Kind::LateVideo, 10},
        {Step::Kind::Wait, 220},
        {Step::Kind::Relaunch, 3},
        {Step::Kind::CrashInFlush, armed_ ? 0 : 6},
    };
    int total = 0;
    for (const Weight& w : weights) total += w.w;
    // Walks down the table, taking off each weight until r falls inside one. With an empty tray, r
    // = 500 becomes 100 after TapPart and 20 after TapPoint, skips Drag with its 0, and lands in
    // TwoFingers, as 20 is below 30. A weight of 0 can't be hit.
    int r = static_cast<int>(rng() % static_cast<std::uint64_t>(total));
    Step s;
    for (const Weight& w : weights) {
      if (r < w.w) {
        s.kind = w.kind;
        break;
      }
      r -= w.w;
    }
    auto coord = [&](double size) {
      // Lands on the middle of a unit, from 0.5 to size - 0.5, so a point stays inside the screen.
      // Half the range on a width of 640 gives 320.5.
      return std::floor(static_cast<double>(rng() % 100000) / 100000 * size) + 0.5;
    };
    // Drawn for every kind, needed or not. apply makes its choices from pick and asks the
    // generator for nothing, which lets a recorded step be replayed on its own.
    s.pick = rng();
    s.x = coord(kW);
    s.y = coord(kH);
    s.x2 = coord(kW);
    s.y2 = coord(kH);
    switch (s.kind) {
      case Step::Kind::Wait:
        // Seven waits in ten last 1 to 60 ticks, the others 60 to 599.
        s.n =
            rng() % 10 < 7 ? 1 + static_cast<int>(rng() % 60) : 60 + static_cast<int>(rng() % 540);
        break;
      case Step::Kind::Away:
        s.n = 1 + static_cast<int>(rng() % 90);
        break;
      case Step::Kind::CrashInFlush:
        // Starts at 1, since relaunch passes 0 to crashAt when it clears the plan.
        s.n = 1 + static_cast<int>(rng() % 18);
        break;
      default:
        break;
    }
    return s;
  }

  // Asked before each generated step; once true, playSteps plays a probe in place of a random
  // step.
  bool still() const { return stillFor_ >= plan_.stillTicks; }

  // Plays one step and checks the game after it; the words of what it did.
  std::string play(const Step& s) {
    std::string done;
    guard([&] { done = apply(s); });
    // The restart comes before check, because a dead program's failed flush leaves keys pending
    // that the check would report as unflushed.
    if (ops_.crashed()) {
      relaunch(true);
      done += "; the program died inside a flush and started again";
    }
    check();
    return done;
  }

 private:
  // Turns an exception from the game into a Fail that says where the game stood. A Fail thrown
  // inside, such as the soft lock from probe, goes on with its own kind.
  template <class F>
  void guard(F&& f) {
    try {
      f();
    } catch (const Fail&) {
      throw;
    } catch (const std::exception& e) {
      throw Fail{FailKind::Threw, e.what() + where()};
    }
  }

  std::string where() {
    if (!d_) return "";
    std::ostringstream s;
    s << " (root on '" << d_->rootLabel() << "', frame " << d_->rootFrame() << ", input in "
      << (d_->engine().mode() == rt::InputMode::Gesture ? "gesture" : "touch-point") << " mode";
    const std::string top = d_->topPanel();
    if (!top.empty()) s << ", " << top << " on top";
    s << ")";
    return s.str();
  }

  rt::Engine& engine() { return d_->engine(); }

  // Stricter than GameDriver::trayNames: items off the display or hidden are left out, as a finger
  // could not pick them up. The pointers are plain, so use them before the game runs on.
  std::vector<rt::Node*> trayItems() {
    std::vector<rt::Node*> out;
    auto* room = dynamic_cast<frame::Room*>(d_->find("game"));
    if (!room) return out;
    for (auto& r : room->itemMcList)
      if (frame::DragItem* it = r.get(); it && it->onDisplay() && it->visible) out.push_back(it);
    return out;
  }

  // --- time and what the screen shows
  void ticks(int n) {
    // Cut into slices of 25 with a look after each, so that a change during a long wait is
    // noticed: 60 ticks run as 25, 25 and 10. A change that comes and goes within one slice is not
    // seen.
    while (n > 0) {
      const int c = std::min(n, 25);
      d_->tick(c);
      n -= c;
      look(c);
    }
  }

  void look(int ticksPassed) {
    // Any change of the digest sets the count back to zero. Called with 0 after a touch, it can
    // note a change but adds no still time.
    Digest g;
    digest(&d_->root(), 0, 0, g);
    if (g.value() != picture_) {
      picture_ = g.value();
      stillFor_ = 0;
    } else {
      stillFor_ += ticksPassed;
    }
  }

  std::string tapAt(double x, double y) {
    // The path is read before the touch, which may take the part off the display.
    rt::Node* hit = engine().hitTest(x, y);
    const std::string what = hit ? Driver::pathOf(hit) : "nothing";
    engine().touchDown(0, x, y);
    engine().touchUp(0, x, y);
    return what + " at " + at(x, y);
  }

  std::string apply(const Step& s) {
    switch (s.kind) {
      case Step::Kind::TapPart: {
        Scan sc = scan(engine());
        if (sc.listening.empty()) return "tap: no part listens";
        // A quarter of the taps go to the part tapped last, where it still
        // listens: a person taps again what answered.
        const Spot* again = nullptr;
        if (s.pick % 4 == 0)
          for (const Spot& p : sc.listening)
            if (p.node == lastTapped_.get()) again = &p;
        // One random number makes three choices, each using what the one before left over. With
        // pick = 23 and five listening parts, 23 % 4 = 3 means no repeat, 23 / 4 = 5 picks part 5
        // % 5 = 0, and 5 / 5 = 1 picks its second point, if it has one.
        const Spot& p = again ? *again : sc.listening[(s.pick / 4) % sc.listening.size()];
        lastTapped_ = p.node;
        auto [x, y] = p.points[(s.pick / 4 / sc.listening.size()) % p.points.size()];
        const std::string part = Driver::pathOf(p.node);
        tapAt(x, y);
        look(0);
        return "tap " + part + " at " + at(x, y);
      }
      case Step::Kind::TapPoint: {
        std::string what = tapAt(s.x, s.y);
        look(0);
        return "tap " + what;
      }
      case Step::Kind::Drag:
        return drag(s);
      case Step::Kind::TwoFingers: {
        engine().touchDown(0, s.x, s.y);
        engine().touchDown(1, s.x2, s.y2);
        // The second finger moves 30 to the right but stops at 639: from 625.5 it goes to 639, not
        // 655.5.
        engine().touchMove(1, std::clamp(s.x2 + 30, 0.0, kW - 1), s.y2);
        ticks(1);
        if (s.pick % 2) {
          engine().touchUp(0, s.x, s.y);
          engine().touchUp(1, s.x2, s.y2);
        } else {
          engine().touchUp(1, s.x2, s.y2);
          engine().touchUp(0, s.x, s.y);
        }
        look(0);
        return "two fingers at " + at(s.x, s.y) + " and " + at(s.x2, s.y2) +
               (s.pick % 2 ? ", the first lifted first" : ", the second lifted first");
      }
      case Step::Kind::Swipe: {
        const int dir = s.pick % 2 ? 1 : -1;
        d_->swipe(dir);
        look(0);
        return dir > 0 ? "swipe right" : "swipe left";
      }
      case Step::Kind::Back: {
        const bool kept = d_->back();
        look(0);
        return kept ? "Back (the game kept it)" : "Back (passed to the system)";
      }
      case Step::Kind::Away:
        d_->background();
        // The game is ticked while away, so a fault in what it does in the background shows up
        // too.
        ticks(s.n);
        d_->foreground();
        look(0);
        return "to the background for " + std::to_string(s.n) + " ticks and back";
      case Step::Kind::Video: {
        // next draws this step only with a video pending, but a shortened list may have lost the
        // step that asked for it; then it does nothing.
        if (!d_->sim().ads().videoPending()) return "video outcome: none asked for";
        const char* what;
        switch (s.pick % 3) {
          case 0:
            d_->videoCompleted();
            what = "video watched to the end";
            break;
          case 1:
            d_->videoFailed();
            what = "video failed";
            break;
          default:
            d_->videoClosedEarly();
            what = "video closed early";
            break;
        }
        look(0);
        return what;
      }
      case Step::Kind::LateVideo: {
        // Sent without asking whether a video is pending; the result tells whether the report
        // reached anyone.
        const bool reached = d_->videoCompleted();
        look(0);
        return reached ? "a completed-view report, late"
                       : "a completed-view report nobody waits for";
      }
      case Step::Kind::Wait:
        ticks(s.n);
        return "wait " + std::to_string(s.n) + " ticks";
      case Step::Kind::Relaunch:
        relaunch(false);
        return "relaunch";
      case Step::Kind::CrashInFlush:
        // Only plants the crash. It goes off in whichever later step makes that file operation,
        // and armed_ stays set until the next relaunch.
        ops_.crashAt(s.n);
        armed_ = true;
        return "the program will die at file step " + std::to_string(s.n) + " from now";
      case Step::Kind::Probe:
        return probe();
    }
    return "?";
  }

  std::string drag(const Step& s) {
    std::vector<rt::Node*> items = trayItems();
    if (items.empty()) return "drag: the tray is empty";
    rt::Node* item = items[s.pick % items.size()];
    const std::string name = Driver::pathOf(item);
    Driver::Aim a = d_->aim(item, name);
    // An item that nobody listens on is dragged all the same, since a finger can still touch it.
    // For other outcomes the step ends with the reason.
    if (a.reach != Reach::Touchable && a.reach != Reach::NotListening) return "drag: " + a.why;
    double tx = s.x, ty = s.y;
    std::string to = at(tx, ty);
    // Scanned before the finger goes down, so targets are taken from where the parts stand before
    // the drag.
    Scan sc = scan(engine());
    // Mostly onto a part (where a target would be), else anywhere.
    const std::uint64_t choice = s.pick / items.size();
    if (choice % 3 != 0 && !sc.parts.empty()) {
      const Spot& p = sc.parts[(choice / 3) % sc.parts.size()];
      std::tie(tx, ty) = p.points[(choice / 3 / sc.parts.size()) % p.points.size()];
      to = Driver::pathOf(p.node) + " at " + at(tx, ty);
    }
    engine().touchDown(0, a.x, a.y);
    ticks(1);
    constexpr int kMoves = 4;
    // Moves in four equal parts with a tick after each, so the game sees the item on its way: from
    // 100 to 300 it passes 150, 200 and 250.
    for (int i = 1; i <= kMoves; ++i) {
      engine().touchMove(0, a.x + (tx - a.x) * i / kMoves, a.y + (ty - a.y) * i / kMoves);
      ticks(1);
    }
    engine().touchUp(0, tx, ty);
    look(0);
    return "drag " + name + " to " + to;
  }

  // Who on the way up from a part listens to what, and what of it the input
  // mode now set does not deliver.
  std::string hearing(rt::Node* part) {
    static constexpr std::pair<rt::Ev, const char*> kEvents[] = {
        {rt::Ev::TouchBegin, "touch begin"},
        {rt::Ev::TouchEnd, "touch end"},
        {rt::Ev::Press, "press"},
        {rt::Ev::Release, "release"},
        {rt::Ev::Click, "click"}};
    const bool gestures = engine().mode() == rt::InputMode::Gesture;
    std::string out;
    for (rt::Node* n = part; n; n = n->holder()) {
      std::string evs;
      for (auto [ev, what] : kEvents)
        if (engine().listens(n, ev)) {
          // The same rule as in listensNow: Gesture mode does not deliver the two touch events.
          const bool lost = gestures && (ev == rt::Ev::TouchBegin || ev == rt::Ev::TouchEnd);
          evs += std::string(evs.empty() ? "" : ", ") + what + (lost ? " (not delivered)" : "");
        }
      if (!evs.empty())
        out += std::string(out.empty() ? "" : "; ") + Driver::pathOf(n) + " hears " + evs;
    }
    return out.empty() ? "nothing listens" : out;
  }

  // Nothing visible has changed for a while: a person would tap everything
  // there is and press Back before giving up.
  std::string probe() {
    // A generated probe starts on a still screen, but in a shortened list it may come earlier, so
    // it first waits for stillness. It gives up once it has waited more than three times
    // stillTicks.
    for (int waited = 0; !still(); waited += 25) {
      if (waited > 3 * plan_.stillTicks) return "probe: the screen never stands still";
      ticks(25);
    }
    const std::uint64_t before = picture_;
    Scan sc = scan(engine());
    // Held by Ref and checked again before each tap, since an earlier tap may have removed a part
    // that the scan found.
    std::vector<rt::Ref<rt::Node>> parts;
    for (const Spot& p : sc.parts) parts.emplace_back(p.node);
    std::string report;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      rt::Node* n = parts[i].get();
      if (!n || !n->onDisplay()) continue;
      const std::string part = Driver::pathOf(n);
      report += "\n      " + part + ": " + hearing(n);
      auto [x, y] = sc.parts[i].points.front();
      tapAt(x, y);  // may take the part off the display
      look(0);
      if (picture_ != before) return "probe: a tap on " + part + " changed the screen";
    }
    d_->back();
    // Gives Back time to take effect, and likewise any tap whose effect did not show at once.
    ticks(30);
    if (picture_ != before) return "probe: Back changed the screen";
    for (rt::Node* k : d_->root().children())
      if (k->className() == "Placeholder") {
        // Copied first, because the relaunch does away with the node.
        const std::string unbuilt = k->name;
        relaunch(false);  // the only way out: the program is closed and started again
        return "probe: '" + unbuilt + "' is not built yet; relaunched";
      }
    throw Fail{FailKind::SoftLock,
               "nothing visible changed for " + std::to_string(plan_.stillTicks) +
                   " ticks, nor after a tap on each of the " + std::to_string(parts.size()) +
                   " parts on screen and Back" + where() + "; the parts:" + report};
  }

  // --- the save
  void takeWrites() {
    // seen_ marks how far the record has been read, so each write counts once. It is not set back
    // at a relaunch and so relies on the record going on across restarts.
    const auto& w = d_->sim().stores().writes();
    for (; seen_ < w.size(); ++seen_) {
      const auto& e = w[seen_];
      if (e.store != kApp) continue;
      if (e.kind == platform::sim::RecordingStoreProvider::Write::Kind::Set) {
        // A set changes only live_. It reaches durable_ with the next flush that succeeds, and
        // until then its key stays pending.
        live_[e.key] = e.value;
        pending_.insert(e.key);
        continue;
      }
      if (e.result) {
        durable_ = live_;
        pending_.clear();
        holds(durable_, "a flush");
      } else if (ops_.crashed()) {
        // Keeps the first flush that failed, which is the one the crash stopped; later ones came
        // from a program already dead. crashed() is asked here and not when the write was made, so
        // the writes must be taken before the crash plan is cleared.
        if (!torn_) torn_ = live_;
      } else {
        throw Fail{FailKind::FlushFailed, "a flush failed where no crash was planted" + where()};
      }
    }
  }

  // No key goes backwards in what reached the disk.
  void holds(const platform::StoreEntries& e, const std::string& when) {
    // A key that is missing or holds another type counts as false, so losing a true flag is found
    // as well as clearing it.
    auto flagOf = [&](const std::string& k) {
      auto it = e.find(k);
      return it != e.end() && std::holds_alternative<bool>(it->second) &&
             std::get<bool>(it->second);
    };
    // First raises the marks from this state, then tests every key marked so far, including those
    // from before a relaunch. Callers pass only what was flushed or read from the file, so a value
    // lost in a crash before it reached the disk is not held against the game.
    for (const auto& [k, v] : e) {
      if (startsWith(k, "stc") && flagOf(k)) stcTrue_.insert(k);
      if (startsWith(k, "fcat") && std::holds_alternative<std::int32_t>(v)) {
        int& best = fcat_[k];
        best = std::max(best, static_cast<int>(std::get<std::int32_t>(v)));
      }
    }
    for (const std::string& k : stcTrue_)
      if (!flagOf(k))
        throw Fail{FailKind::KeyBackwards, k + " was true and is not after " + when + where()};
    for (const auto& [k, best] : fcat_) {
      auto it = e.find(k);
      // A missing key becomes -1, below any mark, since marks start at 0 and only rise. A value
      // that was 3 and is now 2 fails; 3 again passes.
      const int now = it != e.end() && std::holds_alternative<std::int32_t>(it->second)
                          ? std::get<std::int32_t>(it->second)
                          : -1;
      if (now < best)
        throw Fail{FailKind::KeyBackwards, k + " was " + std::to_string(best) + " and is " +
                                               (now < 0 ? "gone" : std::to_string(now)) +
                                               " after " + when + where()};
    }
    // Coins may be spent, so only a count below zero is wrong.
    if (auto it = e.find("coin"); it != e.end() &&
                                  std::holds_alternative<std::int32_t>(it->second) &&
                                  std::get<std::int32_t>(it->second) < 0)
      throw Fail{FailKind::KeyBackwards,
                 "coin is " + text(it->second) + " after " + when + where()};
  }

  // Every key set has been flushed since: a player who quits now keeps it.
  void flushedAll(const std::string& when) {
    if (pending_.empty()) return;
    std::string keys;
    for (const std::string& k : pending_) keys += (keys.empty() ? "" : ", ") + k;
    throw Fail{FailKind::Unflushed, keys + " set and not flushed " + when + where()};
  }

  // Ends the program and starts it again on the same save file, which must
  // read back whole: every key set (each flushed), or after a crash inside a
  // flush, what the last flush wrote or what the one stopped was writing.
  void relaunch(bool crashed) {
    // Must come first: it needs ops_ to say still whether the program crashed, which the next
    // crashAt(0) ends.
    takeWrites();
    // After a crash, keys set but not flushed are lost by right, so they are not asked for.
    if (!crashed) flushedAll("when the program ended");
    ops_.crashAt(0);
    armed_ = false;
    const std::string path = d_->saveDir() + "/" + kApp + ".save";
    // Stays empty when no file exists, which passes only if nothing has been flushed yet, or what
    // was flushed was empty.
    platform::StoreEntries found;
    if (std::filesystem::exists(path)) {
      std::ifstream in(path, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::string why;
      auto e = platform::decodeStore(bytes, &why);
      if (!e)
        throw Fail{FailKind::SaveBroken, "the save file does not read back at a relaunch: " + why};
      found = std::move(*e);
    }
    // A crash inside a flush may leave the old contents or the new, but whole: if coin and stc5
    // were being written together, finding just one of them changed matches neither and fails.
    // Without a crash only the flushed state will do.
    const bool asFlushed = found == durable_;
    const bool asTorn = crashed && torn_ && found == *torn_;
    if (!asFlushed && !asTorn)
      throw Fail{FailKind::SaveBroken,
                 "the save file at a relaunch differs from what was flushed:" +
                     differences(durable_, found)};
    holds(found, "a relaunch");
    // The model goes on from what the file really holds, whichever of the two it was.
    live_ = durable_ = found;
    pending_.clear();
    torn_.reset();
    // Guarded here as well, since play and the constructor call relaunch outside any guard.
    guard([&] { d_->relaunch(); });
    takeWrites();
    look(0);
  }

  // Runs after each step. The flush rule is thus strict: a key set during a step must be flushed
  // before that step ends. The root must also hold a child other than bgmc and bgmc2.
  void check() {
    takeWrites();
    flushedAll("at the end of the step");
    bool content = false;
    for (rt::Node* k : d_->root().children())
      if (k->name != "bgmc" && k->name != "bgmc2") content = true;
    if (!content)
      throw Fail{FailKind::UnknownFrame,
                 "the root stands on a frame that holds nothing to show" + where()};
  }

  PlayPlan plan_;
  // The order of these three matters: ops_ wraps files_, and the driver is handed a pointer to
  // ops_. Members are destroyed in reverse, so the driver goes first.
  UnsyncedFileOps files_;
  platform::CrashingFileOps ops_{files_};
  std::unique_ptr<GameDriver> d_;
  bool armed_ = false;
  // The save: every key set, what the last good flush wrote, and what a
  // flush that a crash stopped was writing.
  platform::StoreEntries live_, durable_;
  std::optional<platform::StoreEntries> torn_;
  std::set<std::string> pending_;  // keys set since the last good flush
  std::size_t seen_ = 0;
  // This and fcat_ last for the whole session and only grow; a relaunch does not reset them.
  std::set<std::string> stcTrue_;
  std::map<std::string, int> fcat_;
  // What the screen showed, and for how many ticks it has not changed.
  std::uint64_t picture_ = 0;
  int stillFor_ = 0;
  rt::Ref<rt::Node> lastTapped_;
};

// kind is set exactly when the report says failed, and it is what the shrinking compares.
struct Run {
  PlayReport report;
  std::optional<FailKind> kind;
};

Run playSteps(const PlayPlan& plan, const std::vector<Step>* given) {
  Run run;
  PlayReport& r = run.report;
  // The generator and the game start from the same number, so a plan describes the whole run. With
  // a given list the generator stays unused.
  std::mt19937_64 rng(plan.start);
  try {
    Session s(plan);
    const std::size_t count = given ? given->size() : static_cast<std::size_t>(plan.steps);
    for (std::size_t i = 0; i < count; ++i) {
      Step st;
      // A given list is played as it stands, with its probes where they were recorded; stillness
      // is asked about only for generated steps.
      if (given)
        st = (*given)[i];
      else if (s.still())
        st.kind = Step::Kind::Probe;
      else
        st = s.next(rng);
      // Recorded before it is played, so a step that fails is the last in the list. Its text is
      // then the plain description, and played does not count it.
      r.steps.push_back(st);
      r.done.push_back(describe(st));
      r.done.back() = s.play(st);
      ++r.played;
    }
  } catch (const Fail& f) {
    r.failed = true;
    run.kind = f.kind;
    r.failure = std::string(kindName(f.kind)) + ": " + f.what;
  }
  return run;
}

}  // namespace

// Words a step without a game at hand, so it cannot name the part touched; play's own text
// replaces it when the step goes through.
std::string describe(const Step& s) {
  switch (s.kind) {
    case Step::Kind::TapPart:
      return "tap a part";
    case Step::Kind::TapPoint:
      return "tap at " + at(s.x, s.y);
    case Step::Kind::Drag:
      return "drag a tray item";
    case Step::Kind::TwoFingers:
      return "two fingers";
    case Step::Kind::Swipe:
      return "swipe";
    case Step::Kind::Back:
      return "Back";
    case Step::Kind::Away:
      return "away " + std::to_string(s.n) + " ticks";
    case Step::Kind::Video:
      return "video outcome";
    case Step::Kind::LateVideo:
      return "late completed-view report";
    case Step::Kind::Wait:
      return "wait " + std::to_string(s.n) + " ticks";
    case Step::Kind::Relaunch:
      return "relaunch";
    case Step::Kind::CrashInFlush:
      return "die at file step " + std::to_string(s.n);
    case Step::Kind::Probe:
      return "lock probe";
  }
  return "?";
}

std::string PlayReport::text() const {
  std::ostringstream s;
  s << failure << "\n  after " << played << " steps played; the shortest sequence found";
  // Left out when nothing was replayed, as in a report from replaySteps.
  if (replays) s << " (" << replays << " replays)";
  s << ", " << steps.size() << " steps:";
  for (std::size_t i = 0; i < steps.size(); ++i)
    s << "\n  " << (i + 1) << ". " << (i < done.size() ? done[i] : describe(steps[i]));
  return s.str();
}

// The plan must have the same start, start label and open stages as the run that gave the steps,
// or they meet another game. Its step count is ignored.
PlayReport replaySteps(const PlayPlan& plan, const std::vector<Step>& steps) {
  return playSteps(plan, &steps).report;
}

PlayReport playRandomly(const PlayPlan& plan) {
  Run first = playSteps(plan, nullptr);
  if (!first.report.failed) return first.report;
  const FailKind kind = *first.kind;
  const int played = first.report.played;
  PlayReport best = first.report;
  int replays = 0;
  // Checked before each replay, so one already running may go past it.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(plan.shrinkSeconds);
  auto timeLeft = [&] { return std::chrono::steady_clock::now() < deadline; };
  // A candidate that fails the same way, perhaps sooner, is the new best.
  auto tryCandidate = [&](const std::vector<Step>& cand) {
    ++replays;
    Run r = playSteps(plan, &cand);
    // Another kind of failure is turned down, or the list could drift to a different fault. The
    // words of the failure may differ.
    if (!r.report.failed || r.kind != kind) return false;
    // The replay's own report is kept, and its steps end where it failed, so best may come out
    // shorter than the candidate.
    best = r.report;
    return true;
  };
  // Leave out runs of steps, long ones first, the failing step always kept.
  for (std::size_t chunk = std::max<std::size_t>(best.steps.size() / 2, 1);
       chunk >= 1 && timeLeft();) {
    bool shrunk = false;
    for (std::size_t end = best.steps.size() - 1; end >= 1 && timeLeft();) {
      // Drops the steps from from up to end. With 10 steps and chunk 5, end = 9 and from = 4:
      // steps 0 to 3 and the failing step 9 remain.
      const std::size_t from = end > chunk ? end - chunk : 0;
      std::vector<Step> cand(best.steps.begin(),
                             best.steps.begin() + static_cast<std::ptrdiff_t>(from));
      cand.insert(cand.end(), best.steps.begin() + static_cast<std::ptrdiff_t>(end),
                  best.steps.end());
      if (tryCandidate(cand)) {
        shrunk = true;
        // best may have been cut short, so end must not lie past its last step. If the example
        // gives 5 steps, end becomes 4 and the next try drops steps 0 to 3.
        end = std::min(from, best.steps.size() - 1);
      } else {
        end = from;
      }
      if (from == 0) break;
    }
    // A size is tried again as long as a pass removes something, because one removal can make
    // another possible. Only a fruitless pass halves it, and one at size 1 ends the search.
    if (!shrunk) {
      if (chunk == 1) break;
      chunk /= 2;
    }
  }
  // Then one wait in place of waits in a row, and shorter waits.
  for (std::size_t i = 0; i + 1 < best.steps.size() && timeLeft();) {
    // These refer into best.steps, which an accepted candidate replaces, so they must not be used
    // after tryCandidate.
    const Step& a = best.steps[i];
    const Step& b = best.steps[i + 1];
    if (a.kind != Step::Kind::Wait || b.kind != Step::Kind::Wait) {
      ++i;
      continue;
    }
    std::vector<Step> cand = best.steps;
    cand[i].n = a.n + b.n;
    cand.erase(cand.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    // After a merge i stays put to take in the next wait too: 10, 20, 30 becomes 30, 30 and then
    // 60.
    if (!tryCandidate(cand)) ++i;
  }
  for (std::size_t i = 0; i < best.steps.size() && timeLeft(); ++i) {
    // Halves until the failure no longer comes, for example 40, 20, 10, 5, 2, 1. The index is
    // tested again each time because an accepted replay may have ended sooner and left fewer
    // steps.
    while (i < best.steps.size() && best.steps[i].kind == Step::Kind::Wait && best.steps[i].n > 1 &&
           timeLeft()) {
      std::vector<Step> cand = best.steps;
      cand[i].n /= 2;
      if (!tryCandidate(cand)) break;
    }
  }
  // Each accepted replay brought its own count; the report is to tell how long the first, random
  // run lasted.
  best.played = played;
  best.replays = replays;
  return best;
}

}  // namespace drive
