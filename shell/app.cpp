#include "shell/app.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "shell/looks.h"
#include "shell/music.h"

namespace shell {

namespace {

using shell::kScreenH;
using shell::kScreenW;

// Stands where a class nobody registered should be: a labelled strip that
// stops on its frame and catches no touch, so what lies below stays usable.
struct PlaceholderDef {
  // Kept in a base class listed before rt::Clip, because bases are built in that order. As a plain
  // member it would not exist yet when the Clip constructor receives it.
  rt::ClipDef def;
};

class Placeholder : private PlaceholderDef, public rt::Clip {
 public:
  explicit Placeholder(std::string name)
      : PlaceholderDef{makeDef(std::move(name))}, rt::Clip(PlaceholderDef::def) {
    // Stands in for a missing class: it catches no touch.
    touchable = false;
  }

 private:
  static rt::ClipDef makeDef(std::string name) {
    rt::ClipDef d = boxDef("Placeholder", 1, kScreenW, 48, 0xc0c0c0c0, "not built yet: " + name);
    d.staysPut = true;
    return d;
  }
};

// The characters are read as unsigned char because isdigit() is undefined for negative values,
// which a plain char can hold for non-ASCII text.
bool tenDigits(const std::string& s) {
  if (s.size() != 10) return false;
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  return true;
}

// What the root's frames hold. Screens and stages stand on their own frame;
// the main player spans "home" through "end1" as one instance and the final
// player final scenes 2 to 6.
enum Layer { kGame = 0, kMenu = 1, kHint = 2, kPlayer = 3 };

// Only the class name is fixed here. The lookup waits until the frame is built, so a class may be
// registered after the root definition exists.
rt::Placement place(std::string name, int from, int to, int layer, std::string cls) {
  rt::Placement p;
  p.name = std::move(name);
  p.from = from;
  p.to = to;
  p.layer = layer;
  p.make = catalog().maker(std::move(cls));
  return p;
}

// Lays out the frame map. Stage k sits on 23 + k, so stage 1 is frame 24 and stage 29 is frame 52;
// the six final scenes follow directly on 53 to 58, then the ending movie on 59 and the end screen
// on 60.
rt::ClipDef makeRootDef() {
  rt::ClipDef d;
  d.className = "AppRoot";
  d.frames = 60;
  d.labels = {{"init", 2},  {"home", 9},  {"op", 12},   {"select", 15}, {"album", 18},
              {"core", 21}, {"end1", 53}, {"end7", 59}, {"reb", 60}};
  for (int k = 1; k <= 29; ++k) d.labels.emplace_back("st" + std::to_string(k), AppRoot::stageFrame(k));

  auto& c = d.children;
  c.push_back(place("startPic", 1, 1, kGame, "StartupPicture"));
  c.push_back(place("logo", 2, 8, kGame, "StartupLogoAnim"));
  c.push_back(place("homeScreen", 9, 9, kGame, "HomeScreen"));
  c.push_back(place("opMovie", 12, 12, kGame, "OpeningMovieAnim"));
  c.push_back(place("selectScreen", 15, 15, kGame, "StageSelectScreen"));
  c.push_back(place("albumScreen", 18, 18, kGame, "AlbumScreen"));
  c.push_back(place("coreScreen", 21, 21, kGame, "CollectionScreen"));
  for (int k = 1; k <= 29; ++k) {
    const int f = AppRoot::stageFrame(k);
    const std::string n = std::to_string(k);
    // The same instance names return on every stage frame, which lets game(), me() and hint() find
    // the current parts without knowing the stage.
    c.push_back(place("game", f, f, kGame, "Stage" + n + "Room"));
    c.push_back(place("me", f, f, kMenu, "StageMenuPanel"));
    c.push_back(place("hint", f, f, kHint, "Stage" + n + "HintPanel"));
  }
  for (int s = 1; s <= 6; ++s) {
    // Scene 1 gives 53, the frame labelled "end1" that stage button 30 enters; scene 6 gives 58.
    const int f = 52 + s;
    c.push_back(place("game", f, f, kGame, "Stage30Scene" + std::to_string(s) + "Room"));
    c.push_back(place("me", f, f, kMenu, "StageMenuPanel"));
  }
  c.push_back(place("bgmc", 9, 53, kPlayer, "MainBgmPlayer"));
  c.push_back(place("bgmc2", 54, 58, kPlayer, "FinalBgmPlayer"));
  c.push_back(place("endMovie", 59, 59, kGame, "EndingMovieAnim"));
  c.push_back(place("endScreen", 60, 60, kGame, "EndScreen"));
  return d;
}

// The picture on frame 1 while the start-up wait runs.
const rt::ClipDef& startupPictureDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef x = boxDef("StartupPicture", 1, kScreenW, kScreenH, 0xf4efe2ff, "tapdoor");
    x.staysPut = true;
    return x;
  }();
  return d;
}

class StartupPicture : public rt::Clip {
 public:
  StartupPicture() : rt::Clip(startupPictureDef()) {}
};

}  // namespace

// --- Catalogue -----------------------------------------------------------------

void Catalog::add(std::string name, Factory f) {
  // A name under an override keeps the override; the registration takes
  // effect when the override ends.
  if (auto o = overrides_.find(name); o != overrides_.end()) {
    o->second->old_ = std::move(f);
    return;
  }
  factories_[std::move(name)] = std::move(f);
}

// An entry holding an empty factory counts as absent, in line with make().
bool Catalog::has(std::string_view name) const {
  auto it = factories_.find(name);
  return it != factories_.end() && it->second;
}

// Does not return null: an unknown name, an empty factory and a factory that yields null all end
// in a placeholder.
rt::NodePtr Catalog::make(std::string_view name) const {
  auto it = factories_.find(name);
  if (it != factories_.end() && it->second)
    if (rt::NodePtr n = it->second()) return n;
  // The order of the tests matters. A pending name stops at the first, so it is never recorded as
  // unknown; emplace() reports success only for a new name, so the listener hears of each one
  // once.
  if (!pending_.contains(name) && unknown_.emplace(name).second && onUnknown_) onUnknown_(name);
  return std::make_shared<Placeholder>(std::string(name));
}

void Catalog::addPending(std::string name) { pending_.insert(std::move(name)); }

// The returned function keeps a pointer to this catalogue, which must therefore outlive the
// placements made from it.
rt::Placement::Maker Catalog::maker(std::string name) const {
  return [this, name = std::move(name)] { return make(name); };
}

// Saves the current factory before replacing it. If there was none, old_ stays empty, and that
// tells the destructor to remove the entry instead of restoring it.
Catalog::Override::Override(Catalog& c, std::string name, Factory f)
    : c_(c), name_(std::move(name)) {
  if (auto it = c_.factories_.find(name_); it != c_.factories_.end()) old_ = it->second;
  c_.factories_[name_] = std::move(f);
  c_.overrides_[name_] = this;
}

// old_ may be newer than the factory that was replaced, since add() stores a registration made
// during the override there.
Catalog::Override::~Override() {
  c_.overrides_.erase(name_);
  if (old_)
    c_.factories_[name_] = std::move(old_);
  else
    c_.factories_.erase(name_);
}

// Created on first use, so code that runs during static initialisation can already register
// classes.
Catalog& catalog() {
  static Catalog c;
  return c;
}

// --- The root ------------------------------------------------------------------

AppRoot::AppRoot(platform::Services svc, Settings settings)
    : rt::Clip(def()), svc_(svc), settings_(std::move(settings)) {
  // Checked once here because the other methods use these pointers without testing them.
  if (!svc_.audio || !svc_.ads || !svc_.stores || !svc_.device || !svc_.log)
    throw std::invalid_argument("AppRoot: every device service (audio, ads, stores, device, log) must be given");
  if (!tenDigits(settings_.mediaCode)) {
    const std::string fallback = Settings{}.mediaCode;
    svc_.log->line("settings: the advertising media code \"" + settings_.mediaCode +
                   "\" is not ten decimal digits; using " + fallback);
    settings_.mediaCode = fallback;
  }
  // A class the content names and nobody registered is a fault of the game:
  // said once, with a placeholder in its place.
  platform::Log* log = svc_.log;
  // Captures the log pointer and not the root. The catalogue is a static that outlives the root,
  // so the destructor has to clear this listener before the log may go away.
  catalog().setUnknownListener([log](std::string_view name) {
    log->line("content error: no class \"" + std::string(name) +
              "\" is registered; a placeholder stands in its place");
  });
}

AppRoot::~AppRoot() { catalog().setUnknownListener(nullptr); }

const rt::ClipDef& AppRoot::def() {
  static const rt::ClipDef d = makeRootDef();
  return d;
}

// Opens the store on the first request if startUp() has not done so yet, then keeps returning the
// same handle. openStore() asks the service again on each call.
platform::Store& AppRoot::store() const {
  if (!store_) store_ = &svc_.stores->open(appId());
  return *store_;
}

platform::Store& AppRoot::openStore() const { return svc_.stores->open(appId()); }

// The device is asked once at most through this path; startUp() fills the same cache directly.
const std::string& AppRoot::appId() const {
  if (!appIdRead_) {
    appId_ = svc_.device->appId();
    appIdRead_ = true;
  }
  return appId_;
}

rt::Clip* AppRoot::game() const { return childAs<rt::Clip>("game"); }
rt::Clip* AppRoot::me() const { return childAs<rt::Clip>("me"); }
rt::Clip* AppRoot::hint() const { return childAs<rt::Clip>("hint"); }
rt::Clip* AppRoot::bgmc() const { return childAs<rt::Clip>("bgmc"); }
rt::Clip* AppRoot::bgmc2() const { return childAs<rt::Clip>("bgmc2"); }

void AppRoot::onFrame(int f) {
  // A screen left while its failure overlay held the music paused: the
  // music starts again.
  resumeMusicOfGoneParts(*this);
  // The final stage switched the main music off for good; a screen before
  // it (the stage select the final failure's back leads to, home from the
  // menu) shows the player anew.
  if (f >= 9 && f < def().labelFrame("end1"))
    if (auto* main = dynamic_cast<BgmPlayer*>(bgmc()); main && main->off()) main->showAnew();
  switch (f) {
    case 1:
      startUp();
      break;
    case 2:
    case 3:
    case 4:
      break;  // "init" plays through to frame 5
    case 5:
      init();
      break;
    case 9:  // "home"
      stop();
      engine()->onKey(this, "keyDown", [this](rt::Key k) { return keyDown(k); });
      break;
    case 15:  // "select"
      stop();
      ranflag = false;
      break;
    default:
      stop();
      break;
  }
}

// The start time must be stored and the go flag set before the tick handler is added, because
// timeOver() relies on both.
void AppRoot::startUp() {
  stop();
  platform::Device& dev = *svc_.device;
  dev.requestPermissions();
  dev.activateAnalytics();
  svc_.ads->init("ANDROID", settings_.mediaCode, false, true);
  svc_.ads->nativeVersion(2);
  appId_ = dev.appId();
  appIdRead_ = true;
  const double now = dev.nowMs();
  store_ = &svc_.stores->open(appId_);
  store_->put("startTime", now);
  go = true;
  engine()->onTick(this, "timeOver", [this] { timeOver(); });
}

void AppRoot::timeOver() {
  // Once the wait has fired it stays registered and does nothing.
  if (!go) return;
  const double start = store().number("startTime");
  const double now = svc_.device->nowMs();
  // The comparison is strict and in milliseconds: with a start of 1000, a tick at 6000 still waits
  // and one at 6001 goes on. Clearing the flag afterwards makes later ticks return at once.
  if (now - start > 5 * 1000) {
    jumpPlay("init");
    go = false;
  }
}

// Runs on frame 5, not on the frame labelled "init", which is 2. The root then rests here while
// the logo clip, placed on frames 2 to 8, plays on; its frame 10 is what moves the root to "home".
void AppRoot::init() {
  stop();
  ranflag = false;
  // The dismiss handler is registered before the splash is requested below, so it is in place by
  // the time one can close.
  svc_.ads->onSplashDismiss("", [] { /* SplashOnDismiss: nothing to do */ });
  banner_ = platform::BannerSpec{};
  banner_.position = 1;
  banner_.margin = 0;
  banner_.width = 0;
  banner_.height = 0;
  banner_.showNow = true;
  banner_.placement.clear();
  banner_.background = "#99000000";
  banner_.titleFontSize = 14;
  banner_.subtitleFontSize = 12;
  svc_.ads->addBanner(banner_);
  svc_.log->line("SPLASH FINISHED");
  svc_.ads->requestSplash(5000, true);
}

// Returning false leaves other keys to their usual handling.
bool AppRoot::keyDown(rt::Key k) {
  if (k != rt::Key::Back) return false;
  svc_.device->openExitDialog();
  return true;  // default action suppressed, no other handler hears it
}

// --- Helpers ---------------------------------------------------------------------

AppRoot& app(const rt::Node& n) {
  // The cast gives null both for a node without a root and for a tree under some other root, so
  // one test covers the two cases. The helpers below go through here and throw the same error.
  auto* r = dynamic_cast<AppRoot*>(n.root());
  if (!r)
    throw std::logic_error("'" + std::string(n.className()) + "' (" + n.name +
                           ") is not in a game tree with an application root");
  return *r;
}

platform::Store& store(const rt::Node& n) { return app(n).openStore(); }

void sound(const rt::Node& n, std::string_view name) { app(n).services().audio->effect(name); }

double uniform(const rt::Node& n) { return app(n).services().device->uniform(); }

// --- Start clip --------------------------------------------------------------------

const rt::ClipDef& StartupLogoAnim::def() {
  static const rt::ClipDef d = boxDef("StartupLogoAnim", 10, kScreenW, kScreenH, 0x1d3557ff, "tapdoor");
  return d;
}

StartupLogoAnim::StartupLogoAnim() : rt::Clip(def()) {}

// This jump ends the start-up sequence. Without it the root would stay on frame 5, where init()
// stopped it.
void StartupLogoAnim::onFrame(int f) {
  if (f != 10) return;
  stop();
  AppRoot& root = app(*this);
  root.services().audio->ambient();
  root.jumpStop("home");
}

void registerClasses(Catalog& c) {
  c.add("StartupPicture", rt::maker<StartupPicture>());
  c.add("StartupLogoAnim", rt::maker<StartupLogoAnim>());
}

}  // namespace shell
