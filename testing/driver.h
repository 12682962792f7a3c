// The scripted driver: runs the game on the simulated services with a
// temporary save folder, a fake clock and a repeatable random source, and
// plays it as a person would: taps and drags go through real hit-testing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "platform/sim/sim.h"
#include "platform/store/file_store.h"
#include "runtime/engine.h"

namespace drive {

// How a finger can reach a part, or why it cannot.
enum class Reach : std::uint8_t {
  Touchable,     // a tap reaches it and something on it listens
  Missing,       // no such part on display
  Hidden,        // it or a holder is hidden
  DrawsNothing,  // on display and visible, but it draws nothing to touch
  OffScreen,     // it draws only outside the screen
  Covered,       // something else takes every touch aimed at it
  NotListening,  // a tap reaches it, but nothing on it listens yet (in this input mode)
  Other,         // for errors that are not about reaching a part
};
std::string_view name(Reach r);

// A step the script asked for that a person could not take (the target is
// missing, hidden, covered or off screen), or a query of something absent.
// kind() says which, Reach::Other for anything else.
class DriveError : public std::runtime_error {
 public:
  explicit DriveError(const std::string& what, Reach kind = Reach::Other)
      : std::runtime_error(what), kind_(kind) {}
  Reach kind() const { return kind_; }

 private:
  Reach kind_;
};

// Builds the outermost clip of the game on the given services.
using GameFactory = std::function<std::shared_ptr<rt::Clip>(const platform::Services&)>;

struct Options {
  std::string appId = "tapdoor";
  std::string maker = "Linux";
  double startMs = 1'000'000;     // the clock at launch
  double msPerTick = 1000.0 / 30;  // the clock moves this much each tick (0: frozen)
  std::uint64_t randomStart = platform::sim::SimDevice::kDefaultStart;
  double screenW = 640, screenH = 1136;
  // The save store's file steps (null: the real ones); a test wraps them to
  // stop a flush part way.
  platform::FileOps* fileOps = nullptr;
};

class Driver {
 public:
  explicit Driver(GameFactory make, Options opt = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The game is launched by the constructor; relaunch ends the run and starts
  // a new one on the same save folder and services.
  void relaunch();

  rt::Engine& engine() { return *engine_; }
  rt::Clip& root() { return *engine_->root(); }
  platform::sim::SimServices& sim() { return sim_; }
  const std::string& saveDir() const { return dir_; }

  // --- time
  void tick(int n = 1);
  // Runs ticks until `done` holds, at most `limit` ticks; DriveError if never.
  int tickUntil(const std::function<bool()>& done, int limit = 10000);

  // --- input, as a person gives it
  void tap(std::string_view path);
  // A tap on a node the game gives no instance name (found with findClass);
  // `what` names it in messages.
  void tap(rt::Node* n, std::string_view what);
  void press(std::string_view path);  // touch goes down on it and stays
  void release(std::string_view path);  // the pressed touch moves over it and ends
  // Presses the part (unless a press is already down), slides the touch off
  // it to a point where nothing listens, and lifts it there.
  void slideOff(std::string_view path);
  // Takes the item under the finger, moves it in steps with ticks between so
  // the item measures its overlap, and lets it go over the target's centre.
  void drag(std::string_view item, std::string_view target);
  // Takes the item and lets it go at a screen point.
  void dragTo(std::string_view item, double x, double y);
  void swipe(int dir);
  // The Back key; true when the game suppressed the system's own action.
  bool back();
  void background();
  void foreground();

  // --- advert outcomes of the video asked for last
  bool videoCompleted();
  void videoFailed();
  void videoClosedEarly();

  // --- queries
  rt::Node* find(std::string_view path);  // null when absent
  rt::Node& get(std::string_view path);   // DriveError when absent
  bool exists(std::string_view path) { return find(path) != nullptr; }
  std::string rootLabel();
  int rootFrame() { return root().frame(); }
  int frame(std::string_view path);
  // On display, and it and every holder visible.
  bool visible(std::string_view path);
  std::string text(std::string_view path);
  // The tray as the game reports it (names, left to right); empty until the
  // game sets a tray query.
  std::vector<std::string> tray() const { return trayQuery_ ? trayQuery_() : std::vector<std::string>{}; }
  void setTrayQuery(std::function<std::vector<std::string>()> q) { trayQuery_ = std::move(q); }
  // Save keys, read without being recorded as reads of the game.
  std::optional<platform::Value> key(std::string_view k) const;
  bool flag(std::string_view k) const;
  int integer(std::string_view k) const;
  // Effects played, in order.
  std::vector<std::string> sounds() const;
  // Music files now playing.
  std::vector<std::string> musicPlaying() const;
  // Lines the game logged.
  const std::vector<std::string>& logLines() { return sim_.log().lines(); }

  // The dotted path of a node from the root, for messages.
  static std::string pathOf(const rt::Node* n);
  // The first node below `top` (depth first, bottom to top) of class `cls`.
  static rt::Node* findClass(rt::Node* top, std::string_view cls);
  rt::Node* findClass(std::string_view cls) { return findClass(&root(), cls); }
  // A screen point where a tap reaches the node (or one of its children);
  // DriveError naming why there is none. A part that does not listen yet
  // still has a point.
  std::pair<double, double> touchPoint(std::string_view path);
  std::pair<double, double> touchPoint(rt::Node& n, const std::string& name);
  // Whether a tap reaches the part and something on it listens, or why not.
  Reach reach(std::string_view path);
  Reach reach(rt::Node* n);
  // As reach, with the reason in words and the point (for a part a tap reaches).
  struct Aim {
    Reach reach = Reach::Missing;
    std::string why;
    double x = 0, y = 0;
  };
  Aim aim(rt::Node* n, const std::string& name);
  // Whether a touch at the point would be heard on the way from the node the
  // hit test finds there up to `upTo` (the root when null), in the input mode
  // now set: touch begin and end only in touch-point mode; press, release and
  // click in both.
  bool heard(double x, double y, const rt::Node* upTo = nullptr);

 private:
  void launch();
  std::pair<double, double> centre(std::string_view path);

  GameFactory make_;
  Options opt_;
  std::string dir_;
  platform::sim::SimServices sim_;
  std::unique_ptr<platform::FileStoreProvider> files_;
  std::unique_ptr<rt::Engine> engine_;
  std::function<std::vector<std::string>()> trayQuery_;
  bool pressed_ = false;
};

}  // namespace drive
