/*
 * Runs a game built by a factory on simulated services and gives it scripted input, time and
 * lookups. Each launch puts a file store on one temporary folder, hands it to the services, then
 * builds an engine and the root clip. A dotted path is resolved from that root to a node; the
 * aiming code turns the node into a screen point by asking the engine's hit test, and the touch
 * methods send touch 0 there. Of the input methods only the drags run ticks, so a script ticks
 * between other inputs when the game needs time to react. A step that cannot be taken throws
 * DriveError, with a Reach when aiming failed.
 */
#include "testing/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace drive {

namespace {

// mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated copy
// rather than the string itself. An unset or empty TMPDIR falls back to /tmp.
std::string makeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tapdoor-test-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw DriveError("cannot make a temporary save folder from " + tmpl);
  return buf.data();
}

// Climbs the holders from n, so a node counts as within itself. A null n gives false, which is how
// a hit test that found nothing drops out of the searches below.
bool within(const rt::Node* n, const rt::Node* top) {
  for (; n; n = n->holder())
    if (n == top) return true;
  return false;
}

std::string fmt(double x, double y) {
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

}  // namespace

// The device is set up before launch(), so the factory already meets the right id, maker, clock
// and random start. relaunch() does not repeat these settings: the clock runs on from where the
// last run left it.
Driver::Driver(GameFactory make, Options opt) : make_(std::move(make)), opt_(std::move(opt)) {
  dir_ = makeTempDir();
  auto& dev = sim_.device();
  dev.setAppId(opt_.appId);
  dev.setMaker(opt_.maker);
  dev.setNow(opt_.startMs);
  dev.setRandomStart(opt_.randomStart);
  launch();
}

// The engine goes first, while the store and its folder still exist. The error_code form of
// remove_all reports a failed removal in ec instead of throwing out of the destructor.
Driver::~Driver() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void Driver::launch() {
  // The old game ends before the store it was given is replaced.
  engine_.reset();
  files_ = std::make_unique<platform::FileStoreProvider>(
      dir_, sim_.log(), opt_.fileOps ? *opt_.fileOps : platform::posixFileOps());
  // Must come before make_ is called below, since the factory receives these services and may read
  // the saves at once.
  sim_.useStores(*files_);
  engine_ = std::make_unique<rt::Engine>();
  // A press held in the last run means nothing to the new engine.
  pressed_ = false;
  engine_->setRoot(make_(sim_.services()));
}

void Driver::relaunch() {
  launch();
}

// The clock moves after the engine, so code run in a tick sees the time from before that tick's
// step. With the default step, 30 ticks make about one second.
void Driver::tick(int n) {
  for (int i = 0; i < n; ++i) {
    engine_->tick();
    if (opt_.msPerTick > 0) sim_.device().advance(opt_.msPerTick);
  }
}

// Tests `done` before each tick and once more after the last, so the result is the number of ticks
// run: 0 if it held already, and `limit` if only the last tick brought it about.
int Driver::tickUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return i;
    tick();
  }
  if (done()) return limit;
  throw DriveError("condition not reached in " + std::to_string(limit) + " ticks (root at " +
                   rootLabel() + ", frame " + std::to_string(rootFrame()) + ")");
}

// --- queries -------------------------------------------------------------------

rt::Node* Driver::find(std::string_view path) {
  // The empty path means the root itself, so frame("") reads the root's frame.
  if (path.empty()) return &root();
  return root().path(path);
}

rt::Node& Driver::get(std::string_view path) {
  if (rt::Node* n = find(path)) return *n;
  // Name the deepest part of the path that exists, and what stands there.
  std::string have;
  rt::Node* at = &root();
  std::string_view rest = path;
  // For 'a.b.c' where 'a' holds no 'b', the walk stops with `at` on 'a' and `have` as "a", and the
  // message lists the children of 'a'.
  while (!rest.empty()) {
    auto dot = rest.find('.');
    auto part = rest.substr(0, dot);
    rt::Node* next = at->child(part);
    if (!next) break;
    at = next;
    have += (have.empty() ? "" : ".") + std::string(part);
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
  }
  std::string kids;
  for (rt::Node* k : at->children()) kids += (kids.empty() ? "" : ", ") + (k->name.empty() ? "<" + std::string(k->className()) + ">" : k->name);
  std::string frameNote;
  if (auto* c = dynamic_cast<rt::Clip*>(at)) frameNote = " on frame " + std::to_string(c->frame());
  throw DriveError("no '" + std::string(path) + "': '" + (have.empty() ? "root" : have) + "'" +
                       frameNote + " holds [" + kids + "]",
                   Reach::Missing);
}

std::string Driver::rootLabel() { return std::string(root().currentLabel()); }

int Driver::frame(std::string_view path) {
  auto* c = dynamic_cast<rt::Clip*>(&get(path));
  if (!c) throw DriveError("'" + std::string(path) + "' is not a clip");
  return c->frame();
}

// Unlike the queries built on get(), an absent part gives false here instead of an error.
bool Driver::visible(std::string_view path) {
  rt::Node* n = find(path);
  if (!n || !n->onDisplay()) return false;
  for (; n; n = n->holder())
    if (!n->visible) return false;
  return true;
}

std::string Driver::text(std::string_view path) {
  auto* t = dynamic_cast<rt::Text*>(&get(path));
  if (!t) throw DriveError("'" + std::string(path) + "' is not a text field");
  return t->text;
}

std::optional<platform::Value> Driver::key(std::string_view k) const {
  return const_cast<Driver*>(this)->sim_.stores().peek(opt_.appId, k);
}

// An absent key and a value of another type both read as false; key() tells them from a stored
// false.
bool Driver::flag(std::string_view k) const {
  auto v = key(k);
  auto* b = v ? std::get_if<bool>(&*v) : nullptr;
  return b && *b;
}

// As with flag(), an absent key or another type reads as 0.
int Driver::integer(std::string_view k) const {
  auto v = key(k);
  auto* i = v ? std::get_if<std::int32_t>(&*v) : nullptr;
  return i ? *i : 0;
}

std::vector<std::string> Driver::sounds() const {
  std::vector<std::string> out;
  for (auto& e : const_cast<Driver*>(this)->sim_.audio().effects()) out.push_back(e.name);
  return out;
}

std::vector<std::string> Driver::musicPlaying() const {
  std::vector<std::string> out;
  for (auto& [ch, file] : const_cast<Driver*>(this)->sim_.audio().playing()) out.push_back(file);
  return out;
}

// Stops at the node that has no holder, so the root's own name is left out, and both the root and
// null give "root". A nameless node appears as its class in angle brackets, which is for reading
// and not a name find() can look up.
std::string Driver::pathOf(const rt::Node* n) {
  std::string p;
  for (; n && n->holder(); n = n->holder()) {
    std::string part = n->name.empty() ? "<" + std::string(n->className()) + ">" : n->name;
    p = p.empty() ? part : part + "." + p;
  }
  return p.empty() ? "root" : p;
}

// --- where a finger can reach a node ------------------------------------------------

rt::Node* Driver::findClass(rt::Node* top, std::string_view cls) {
  if (!top) return nullptr;
  for (rt::Node* k : top->children()) {
    if (k->className() == cls) return k;
    if (rt::Node* r = findClass(k, cls)) return r;
  }
  return nullptr;
}

std::string_view name(Reach r) {
  switch (r) {
    case Reach::Touchable: return "touchable";
    case Reach::Missing: return "missing";
    case Reach::Hidden: return "hidden";
    case Reach::DrawsNothing: return "draws nothing";
    case Reach::OffScreen: return "off screen";
    case Reach::Covered: return "covered";
    case Reach::NotListening: return "not listening";
    case Reach::Other: break;
  }
  return "other";
}

// `upTo` is itself asked before the climb stops, so aim() accepts a listener on the part or below
// it, but not one on its holders. Without `upTo` the climb goes on to the outermost holder.
bool Driver::heard(double x, double y, const rt::Node* upTo) {
  const bool touches = engine_->mode() == rt::InputMode::TouchPoint;
  for (rt::Node* n = engine_->hitTest(x, y); n; n = n->holder()) {
    if (engine_->listens(n, rt::Ev::Press) || engine_->listens(n, rt::Ev::Release) ||
        engine_->listens(n, rt::Ev::Click))
      return true;
    if (touches && (engine_->listens(n, rt::Ev::TouchBegin) || engine_->listens(n, rt::Ev::TouchEnd)))
      return true;
    if (n == upTo) break;
  }
  return false;
}

// The order of the tests decides which reason is given when several apply. Only Touchable and
// NotListening carry a point; the other results leave x and y at 0.
Driver::Aim Driver::aim(rt::Node* n, const std::string& name) {
  if (!n || !n->onDisplay()) return {Reach::Missing, "'" + name + "' is not on display"};
  for (rt::Node* p = n; p; p = p->holder())
    if (!p->visible)
      return {Reach::Hidden, "'" + name + "' is hidden" +
                                 (p == n ? std::string() : " (its holder '" + pathOf(p) + "' is hidden)")};
  rt::Rect b = n->screenBounds();
  if (b.empty()) return {Reach::DrawsNothing, "'" + name + "' draws nothing here and cannot be touched"};
  // Aims at the part's visible piece: bounds from -20 to 100 across become 0 to 100, so the first
  // point tried is at 50, not 40.
  rt::Rect s{std::max(b.l, 0.0), std::max(b.t, 0.0), std::min(b.r, opt_.screenW),
             std::min(b.b, opt_.screenH)};
  if (s.empty()) {
    std::ostringstream m;
    m << "'" << name << "' is off screen (bounds " << b.l << "," << b.t << " to " << b.r << ","
      << b.b << ")";
    return {Reach::OffScreen, m.str()};
  }
  // The centre first, then a grid across the visible part; a point where the
  // part listens wins over one where it only takes the touch.
  std::vector<std::pair<double, double>> pts{{(s.l + s.r) / 2, (s.t + s.b) / 2}};
  // Points lie in the middle of each grid cell, never on the edge: a piece 70 wide is tried at 5,
  // 15 and so on to 65. With the centre that makes 50 points.
  constexpr int kGrid = 7;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i)
      pts.emplace_back(s.l + (s.r - s.l) * (i + 0.5) / kGrid, s.t + (s.b - s.t) * (j + 0.5) / kGrid);
  std::optional<std::pair<double, double>> reached;
  for (auto [x, y] : pts) {
    if (!within(engine_->hitTest(x, y), n)) continue;
    if (heard(x, y, n)) return {Reach::Touchable, "", x, y};
    // Kept as the fallback while the search goes on for a point that listens.
    if (!reached) reached = {x, y};
  }
  if (reached) {
    std::string mode = engine_->mode() == rt::InputMode::Gesture ? " in gesture mode" : "";
    return {Reach::NotListening, "'" + name + "' takes the touch but nothing on it listens" + mode,
            reached->first, reached->second};
  }
  auto [cx, cy] = pts.front();
  rt::Node* top = engine_->hitTest(cx, cy);
  return {Reach::Covered, "'" + name + "' is covered at " + fmt(cx, cy) + " by '" +
                              (top ? pathOf(top) : std::string("nothing that catches touches")) + "'"};
}

Reach Driver::reach(std::string_view path) { return aim(find(path), std::string(path)).reach; }

Reach Driver::reach(rt::Node* n) { return aim(n, n ? pathOf(n) : std::string("a part")).reach; }

std::pair<double, double> Driver::touchPoint(std::string_view path) {
  return touchPoint(get(path), std::string(path));
}

std::pair<double, double> Driver::touchPoint(rt::Node& n, const std::string& name) {
  Aim a = aim(&n, name);
  // NotListening passes, so a script can touch a part before it is ready, as a person can.
  if (a.reach != Reach::Touchable && a.reach != Reach::NotListening) throw DriveError(a.why, a.reach);
  return {a.x, a.y};
}

// Takes the whole bounds, with no clipping to the screen and no hit test, so the point may be
// covered or off screen. drag() uses it only for measuring.
std::pair<double, double> Driver::centre(std::string_view path) {
  rt::Rect b = get(path).screenBounds();
  if (b.empty()) throw DriveError("'" + std::string(path) + "' draws nothing to aim at");
  return {(b.l + b.r) / 2, (b.t + b.b) / 2};
}

// --- input ---------------------------------------------------------------------

void Driver::tap(std::string_view path) {
  auto [x, y] = touchPoint(path);
  engine_->touchDown(0, x, y);
  engine_->touchUp(0, x, y);
}

void Driver::tap(rt::Node* n, std::string_view what) {
  if (!n) throw DriveError(std::string(what) + " is not there", Reach::Missing);
  auto [x, y] = touchPoint(*n, std::string(what));
  engine_->touchDown(0, x, y);
  engine_->touchUp(0, x, y);
}

void Driver::press(std::string_view path) {
  auto [x, y] = touchPoint(path);
  engine_->touchDown(0, x, y);
  pressed_ = true;
}

void Driver::release(std::string_view path) {
  if (!pressed_) throw DriveError("release of '" + std::string(path) + "' without a press");
  // Aimed afresh, so a part that moved since the press is met where it is now. If this throws, the
  // press still counts as held.
  auto [x, y] = touchPoint(path);
  engine_->touchMove(0, x, y);
  engine_->touchUp(0, x, y);
  pressed_ = false;
}

void Driver::slideOff(std::string_view path) {
  rt::Node& n = get(path);
  if (!pressed_) press(path);
  // Measured after the press, which may itself have changed the part.
  rt::Rect b = n.screenBounds();
  const double cx = (b.l + b.r) / 2, cy = (b.t + b.b) / 2;
  constexpr double kGap = 24;
  // Beside the part on each side, then the screen's corners: the first point
  // off the part where nothing would hear the lift, else the first off it.
  std::vector<std::pair<double, double>> pts{{b.l - kGap, cy}, {b.r + kGap, cy}, {cx, b.t - kGap},
                                             {cx, b.b + kGap}, {4, 4}, {opt_.screenW - 4, 4},
                                             {4, opt_.screenH - 4}, {opt_.screenW - 4, opt_.screenH - 4}};
  std::optional<std::pair<double, double>> off;
  for (auto [x, y] : pts) {
    if (x < 0 || y < 0 || x >= opt_.screenW || y >= opt_.screenH) continue;
    if (within(engine_->hitTest(x, y), &n)) continue;
    if (!off) off = {x, y};
    // Asked without `upTo`, so a listener on any holder of the node hit also rules the point out.
    if (!heard(x, y)) {
      off = {x, y};
      break;
    }
  }
  if (!off) throw DriveError("nowhere on screen off '" + std::string(path) + "' to slide to");
  engine_->touchMove(0, off->first, off->second);
  engine_->touchUp(0, off->first, off->second);
  pressed_ = false;
}

// From x = 100 to 200 the moves go to 125, 150, 175 and 200, with a tick after the touch down and
// after each move. No tick follows the lift, so the caller runs any that the drop needs.
void Driver::dragTo(std::string_view item, double tx, double ty) {
  auto [x, y] = touchPoint(item);
  engine_->touchDown(0, x, y);
  tick();
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    engine_->touchMove(0, x + (tx - x) * i / kSteps, y + (ty - y) * i / kSteps);
    tick();
  }
  engine_->touchUp(0, tx, ty);
}

// Counts on the item keeping its offset from the finger. With the item's centre at 100, the finger
// on it at 110 and the target's centre at 300, the finger ends at 310.
void Driver::drag(std::string_view item, std::string_view target) {
  auto [ix, iy] = centre(item);
  auto [px, py] = touchPoint(item);
  auto [tx, ty] = centre(target);
  // Where the finger ends so that the item's centre lies on the target's.
  dragTo(item, px + (tx - ix), py + (ty - iy));
}

void Driver::swipe(int dir) { engine_->swipe(dir); }

bool Driver::back() { return engine_->key(rt::Key::Back); }

void Driver::background() { engine_->life(rt::Life::Background); }

void Driver::foreground() { engine_->life(rt::Life::Foreground); }

bool Driver::videoCompleted() { return sim_.ads().videoCompleted(); }

void Driver::videoFailed() { sim_.ads().videoFailed(); }

void Driver::videoClosedEarly() { sim_.ads().videoClosedEarly(); }

}  // namespace drive
