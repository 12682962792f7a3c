// The display tree: nodes, clips with frame timelines, text fields.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class Engine;
class Node;
class Clip;
using NodePtr = std::shared_ptr<Node>;

// Axis-aligned rectangle in some coordinate space (left, top, right, bottom).
struct Rect {
  double l = 0, t = 0, r = 0, b = 0;
  bool empty() const { return !(r > l && b > t); }
  // Positive-area intersection: rectangles that only share an edge do not overlap.
  bool overlaps(const Rect& o) const {
    return !empty() && !o.empty() && l < o.r && o.l < r && t < o.b && o.t < b;
  }
  bool contains(double x, double y) const { return x >= l && x < r && y >= t && y < b; }
  Rect united(const Rect& o) const;
  Rect moved(double dx, double dy) const { return {l + dx, t + dy, r + dx, b + dy}; }
};

// What a node draws itself, in its own coordinates. A look with no area draws
// nothing and catches no touch. A hit-only look catches touches and has bounds
// but is painted transparent (hit areas).
struct Look {
  double x = 0, y = 0, w = 0, h = 0;
  std::uint32_t rgba = 0x808080ff;
  std::string label;
  // A picture to draw in the box: an emoji as UTF-8 (empty: none). Art found
  // for the class wins over it; with no emoji font the plain box remains.
  std::string picture;
  bool hitOnly = false;
  // A second, small picture in the box's top right corner (a state shown
  // beside the main picture: a lock, yarn, a bee), and the main picture
  // drawn mirrored (turned away).
  std::string badge;
  bool mirror = false;
  bool empty() const { return !(w > 0 && h > 0); }
  Rect rect() const { return {x, y, x + w, y + h}; }
};

// A look that holds on the frames from..to of a clip.
struct LookSpan {
  int from = 1, to = 1;
  Look look;
};

// One timeline child: an instance standing on the frames from..to of its holder.
// Two spans are two instances. Children are stacked by layer (higher on top).
struct Placement {
  using Maker = std::function<NodePtr()>;
  std::string name;
  int from = 1, to = 1;
  double x = 0, y = 0;
  int layer = 0;
  Maker make;
  bool standsOn(int f) const { return f >= from && f <= to; }
};

// The content of a clip class: frame count, labels, children, drawing.
struct ClipDef {
  std::string className;
  int frames = 1;
  std::vector<std::pair<std::string, int>> labels;
  std::vector<Placement> children;
  std::vector<LookSpan> looks;  // the first span that holds a frame gives its look
  bool staysPut = false;        // a holder without actions: never plays by itself

  int labelFrame(std::string_view label) const;  // 0 when absent
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

// A placement factory for a default-constructible node class.
template <class T>
std::function<NodePtr()> maker() {
  return [] { return std::make_shared<T>(); };
}

// Event kinds of handlers that sit on a target node.
enum class Ev : std::uint8_t { TouchBegin, TouchEnd, Press, Release, Leave, Click };

// A touch as handlers see it: its identifier and screen position.
struct Touch {
  int id = 0;
  double x = 0, y = 0;
};
using TouchFn = std::function<void(const Touch&)>;

// A checked reference to a node kept across dispatches: gives null once the
// node has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p);  // NOLINT: implicit on purpose
  T* get() const { return w_.expired() ? nullptr : p_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

 private:
  std::weak_ptr<Node> w_;
  T* p_ = nullptr;
};

class Node : public std::enable_shared_from_this<Node> {
 protected:
  // Read by every tick's walk over the tree: kept together at the front.
  bool dead_ = false;
  bool attached_ = false;
  bool isClip_ = false;
  bool playing_ = false;
  std::uint64_t touchedTick_ = 0;  // tick in which it was built, jumped or advanced
  std::vector<NodePtr> kids_;      // bottom to top

 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  double x = 0, y = 0;
  double alpha = 1;
  bool visible = true;
  // False: drawn, but neither it nor its children catch touches (decoration
  // such as a touch ripple).
  bool touchable = true;

  // Display parent `up` levels up; null past the top.
  Node* holder(int up = 1) const;
  // The nearest holder (not this node) of class T; null when none stands
  // above. Parts find their board, room or root this way.
  template <class T>
  T* nearest() const {
    for (Node* n = holder_; n; n = n->holder_)
      if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
  }
  // The outermost clip of the tree this node stands in (null off display).
  Clip* root() const;
  Engine* engine() const { return engine_; }
  // Attached to the engine's tree and not removed.
  bool onDisplay() const { return attached_ && !dead_; }
  bool removed() const { return dead_; }

  // A child by instance name on the current frame, or a dotted path of them.
  // Absent names give null.
  Node* child(std::string_view name) const;
  Node* path(std::string_view dotted) const;
  template <class T>
  T* childAs(std::string_view dotted) const {
    return dynamic_cast<T*>(path(dotted));
  }
  template <class T>
  T* as() {
    return dynamic_cast<T*>(this);
  }

  // Adds a child made by code, on top of all the holder's children. On display,
  // its timeline is built and its first-frame actions run before this returns.
  void addChild(NodePtr child);
  // Takes a child off the display at once; it is freed after the running dispatch.
  void removeChild(Node* child);
  // Children bottom to top, removed ones skipped.
  std::vector<Node*> children() const;
  std::size_t childCount() const;

  // What this node draws itself on its current frame.
  virtual const Look* look() const { return nullptr; }
  virtual std::string_view className() const { return "Node"; }
  bool isClip() const { return isClip_; }

  // Screen position of this node's origin.
  double screenX() const;
  double screenY() const;
  // Screen rectangle enclosing what this node's subtree draws; hidden
  // descendants do not count.
  Rect screenBounds() const;
  // True when the two nodes' screen bounds overlap with positive area.
  bool overlaps(const Node& other) const;

  // A weak handle to this node for callbacks and stored references.
  std::weak_ptr<Node> weak() { return weak_from_this(); }

  // Visit this subtree in display order (bottom to top), removed nodes skipped.
  void forEach(const std::function<void(Node&)>& fn);

 protected:
  friend class Engine;
  friend class Clip;

  struct Handler {
    Ev ev;
    std::string name;
    TouchFn fn;
    std::uint64_t serial;
  };

  virtual void attachTree(std::vector<Clip*>& fresh);  // link subtree, collect new clips
  void killTree();
  void boundsInto(Rect& acc, double ox, double oy) const;

  Node* holder_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<Handler> handlers_;
  int slot_ = -1;  // index of the timeline placement, -1 when added by code
  int layer_ = 0;
  int globals_ = 0;  // live entries in the engine's global lists
  bool newlyBuilt_ = false; // built by the running frame change, not yet linked
};

// A clip: frames 1..N with labels, one action per frame, timeline children.
class Clip : public Node {
 public:
  explicit Clip(const ClipDef& def);

  int frame() const { return frame_; }
  int totalFrames() const { return def_->frames; }
  bool playing() const { return playing_; }
  const ClipDef& def() const { return *def_; }
  // The label standing on the current frame, empty when none.
  std::string_view currentLabel() const;

  void play();
  void stop();
  // Jumps: a jump to the current frame runs nothing and rebuilds nothing;
  // only the play state follows. A jump on a clip off display does nothing.
  void jumpStop(int frame);
  void jumpStop(std::string_view label);
  void jumpPlay(int frame);
  void jumpPlay(std::string_view label);
  // Next frame, and stop; nothing on the last frame.
  void step();
  // A pinned clip stays on its frame: jumps and steps leave it where it is
  // (the play state still follows a jump). Used to keep a running ending on
  // display until it has shown its result.
  void pin() { pinned_ = true; }
  void unpin() { pinned_ = false; }
  bool pinned() const { return pinned_; }

  const Look* look() const override;
  std::string_view className() const override { return def_->className; }

 protected:
  // The action of a frame; runs every time the clip arrives at it.
  virtual void onFrame(int /*frame*/) {}

 private:
  friend class Engine;
  friend class Node;
  void attachTree(std::vector<Clip*>& fresh) override;
  void buildMissing(int from);
  void runFirst();
  void changeFrame(int to, bool play);
  void advance();
  void runAction();

  const ClipDef* def_;
  int frame_ = 1;
  bool built_ = false;         // timeline of the current frame built
  bool pinned_ = false;
  bool firstPending_ = false;  // built, first-frame action not yet run
};

// A text field: a node that draws a string in a box.
class Text : public Node {
 public:
  Text(double w, double h, std::uint32_t rgba = 0x00000000);
  std::string text;
  std::uint32_t textRgba = 0x000000ff;
  const Look* look() const override { return &look_; }
  std::string_view className() const override { return "Text"; }

 private:
  Look look_;
};

template <class T>
Ref<T>::Ref(T* p) : p_(p) {
  if (p) w_ = static_cast<Node*>(p)->weak();
}

}  // namespace rt
