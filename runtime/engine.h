// The engine: tick, handler registry, input modes, touches, drags, swipes,
// keys, lifecycle events and guarded callbacks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"

namespace rt {

enum class InputMode : std::uint8_t { TouchPoint, Gesture };
enum class Key : std::uint8_t { Back, Other };
enum class Life : std::uint8_t { Background, Foreground };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Puts the outermost clip on display: its first frame is built and the
  // first-frame actions run before this returns.
  void setRoot(std::shared_ptr<Clip> root);
  Clip* root() const { return root_.get(); }

  // --- Handlers on a target node, keyed by (target, event, name). Registering
  // an existing key changes nothing; removing an absent key does nothing. A
  // handler registered during a dispatch is not called by that dispatch.
  void on(Node* target, Ev ev, std::string_view name, TouchFn fn);
  void off(Node* target, Ev ev, std::string_view name);
  bool has(const Node* target, Ev ev, std::string_view name) const;
  // Whether any handler of that event sits on the target.
  bool listens(const Node* target, Ev ev) const;

  // --- Handlers that belong to an owner node but not to a point on screen.
  void onTick(Node* owner, std::string_view name, std::function<void()> fn);
  void offTick(Node* owner, std::string_view name);
  bool hasTick(const Node* owner, std::string_view name) const;
  // Every touch end in touch-point mode, after the objects' own handlers.
  void onScreenTouchEnd(Node* owner, std::string_view name, TouchFn fn);
  void offScreenTouchEnd(Node* owner, std::string_view name);
  // Horizontal swipes in gesture mode: +1 right, -1 left, 0 otherwise.
  void onSwipe(Node* owner, std::string_view name, std::function<void(int)> fn);
  void offSwipe(Node* owner, std::string_view name);
  // Keys: a handler that returns true suppresses the default action and stops
  // the key reaching later handlers.
  void onKey(Node* owner, std::string_view name, std::function<bool(Key)> fn);
  void offKey(Node* owner, std::string_view name);
  void onLife(Node* owner, Life ev, std::string_view name, std::function<void()> fn);
  void offLife(Node* owner, Life ev, std::string_view name);

  // --- Input mode: global and sticky.
  void setMode(InputMode m) { mode_ = m; }
  InputMode mode() const { return mode_; }

  // --- Drags: the item follows touch `touchId` keeping the grab offset.
  void startDrag(Node* item, int touchId);
  void stopDrag(Node* item);
  bool dragging(const Node* item) const;

  // Wraps a service callback so it runs as a dispatch of its own and only
  // while `owner` is on display; once the owner is removed it does nothing.
  // guard<std::string>(owner, fn) gives a std::function<void(std::string)>.
  template <class... A, class F>
  std::function<void(A...)> guard(Node* owner, F fn) {
    std::weak_ptr<Node> w = owner->weak();
    return [this, w, fn = std::move(fn)](A... a) {
      auto o = w.lock();
      if (!o || !o->onDisplay()) return;
      Dispatch d(*this);
      fn(a...);
    };
  }

  // --- Driven by the host (window program or test driver).
  void tick();
  void touchDown(int id, double x, double y);
  void touchMove(int id, double x, double y);
  void touchUp(int id, double x, double y);
  void swipe(int dir);
  // True when a handler suppressed the key's default action.
  bool key(Key k);
  void life(Life ev);

  // Topmost visible node that draws at the screen point (null: none).
  Node* hitTest(double x, double y) const;
  // Ticks run so far; a clip touched in tick n is not advanced again in it.
  std::uint64_t tickCount() const { return tick_; }
  bool inTick() const { return inTick_; }
  // Where the primary touch went down or ended last.
  double pointerX() const { return px_; }
  double pointerY() const { return py_; }
  bool touchActive(int id) const { return touches_.count(id) != 0; }

  // Holds off freeing removed nodes until the outermost dispatch returns.
  class Dispatch {
   public:
    explicit Dispatch(Engine& e) : e_(e) { ++e_.depth_; }
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    Engine& e_;
  };

 private:
  friend class Node;
  friend class Clip;

  template <class F>
  struct Global {
    Node* owner;
    std::string name;
    F fn;
    std::uint64_t serial;
    bool gone = false;
  };
  template <class F>
  using List = std::deque<Global<F>>;  // references stay valid while appending

  template <class F>
  void add(List<F>& l, Node* owner, std::string_view name, F fn);
  template <class F>
  void drop(List<F>& l, const Node* owner, std::string_view name);
  template <class F>
  static void dropOwner(List<F>& l, const Node* owner);
  template <class F>
  static void compact(List<F>& l);

  struct DragState {
    std::weak_ptr<Node> item;
    int touchId;
    double gx, gy;  // grab offset in the holder's coordinates
  };
  struct TouchState {
    double x, y;
    bool primary;
  };

  void dispatchPath(Node* target, Ev ev, const Touch& t);
  std::vector<std::weak_ptr<Node>> pathOf(Node* target) const;
  void moveDrags(int id, double x, double y);
  void pointerTo(double x, double y);
  void forgetOwner(Node* n);  // drop a dying node's global registrations
  void noteDead(Node* holder);  // holder has removed children to free
  void advanceTree(Node* n);
  static void dispatchNode(Node* n, Ev ev, const Touch& t, std::uint64_t limit);
  void collect();

  std::shared_ptr<Clip> root_;
  List<std::function<void()>> ticks_;
  List<TouchFn> screenEnds_;
  List<std::function<void(int)>> swipes_;
  List<std::function<bool(Key)>> keys_;
  List<std::function<void()>> backgrounds_, foregrounds_;
  std::vector<DragState> drags_;
  std::map<int, TouchState> touches_;
  std::vector<std::weak_ptr<Node>> deadHolders_;
  std::vector<std::weak_ptr<Node>> over_;  // under the pointer, target first
  std::weak_ptr<Node> pressed_;
  InputMode mode_ = InputMode::TouchPoint;
  std::uint64_t tick_ = 0;
  std::uint64_t serial_ = 0;
  int depth_ = 0;
  bool inTick_ = false;
  bool dirty_ = false;  // some list holds entries that are gone
  double px_ = 0, py_ = 0;
};

}  // namespace rt
