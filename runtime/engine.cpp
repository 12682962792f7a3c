/*
 * Runs a tree of nodes from host calls: tick, touches, swipes, keys and life events each open a
 * Dispatch and call the matching handlers, and the outermost Dispatch lets collect free what was
 * removed. Handlers sit on a node, reached by hit test and then up through its holders, or in
 * global lists tied to an owner. Both kinds take numbers from serial_, and a dispatch uses the
 * current number as its limit so that later registrations wait. While depth_ is above 0, removed
 * nodes and global entries are only marked, which keeps indexes and raw pointers good inside the
 * loops.
 */
#include "runtime/engine.h"

#include <algorithm>

namespace rt {

Engine::Engine() = default;

Engine::~Engine() {
  // Free the tree while the engine still stands; nodes kept alive elsewhere
  // lose their registrations here.
  auto release = [](auto& l) {
    // A gone entry keeps its raw owner pointer, and that node may already be freed, so only live
    // entries write through it.
    for (auto& g : l)
      if (!g.gone) g.owner->globals_ = 0;
    l.clear();
  };
  release(ticks_);
  release(screenEnds_);
  release(swipes_);
  release(keys_);
  release(backgrounds_);
  release(foregrounds_);
  if (root_) root_->killTree();
  root_.reset();
}

// Nested dispatches only count down; the one that brings depth_ back to 0 frees removed nodes and
// compacts the lists.
Engine::Dispatch::~Dispatch() {
  if (--e_.depth_ == 0) e_.collect();
}

void Engine::setRoot(std::shared_ptr<Clip> r) {
  // Holds off collect for the whole swap, because fresh keeps raw pointers and one first action
  // may remove another clip in it.
  Dispatch d(*this);
  if (root_) root_->killTree();
  root_ = std::move(r);
  if (!root_) return;
  root_->engine_ = this;
  std::vector<Clip*> fresh;
  root_->attachTree(fresh);
  for (Clip* f : fresh) f->runFirst();
}

// --- registry ----------------------------------------------------------------

void Engine::on(Node* target, Ev ev, std::string_view name, TouchFn fn) {
  if (!target) return;
  // A repeated key leaves the first function and its serial in place; replacing a handler takes
  // off and then on.
  for (auto& h : target->handlers_)
    if (h.ev == ev && h.name == name) return;
  target->handlers_.push_back({ev, std::string(name), std::move(fn), ++serial_});
}

void Engine::off(Node* target, Ev ev, std::string_view name) {
  if (!target) return;
  auto& hs = target->handlers_;
  hs.erase(std::remove_if(hs.begin(), hs.end(),
                          [&](const Node::Handler& h) { return h.ev == ev && h.name == name; }),
           hs.end());
}

bool Engine::has(const Node* target, Ev ev, std::string_view name) const {
  if (!target) return false;
  for (auto& h : target->handlers_)
    if (h.ev == ev && h.name == name) return true;
  return false;
}

bool Engine::listens(const Node* target, Ev ev) const {
  if (!target) return false;
  return std::any_of(target->handlers_.begin(), target->handlers_.end(),
                     [ev](const Node::Handler& h) { return h.ev == ev; });
}

template <class F>
void Engine::add(List<F>& l, Node* owner, std::string_view name, F fn) {
  if (!owner || owner->dead_) return;
  // Gone entries do not count as duplicates. A handler dropped and added again during a dispatch
  // with limit 7 gets a new entry with serial 8 or higher, so it waits for the next dispatch.
  for (auto& g : l)
    if (!g.gone && g.owner == owner && g.name == name) return;
  ++owner->globals_;
  if (!owner->engine_) owner->engine_ = this;
  l.push_back({owner, std::string(name), std::move(fn), ++serial_});
}

template <class F>
void Engine::drop(List<F>& l, const Node* owner, std::string_view name) {
  for (auto& g : l)
    if (!g.gone && g.owner == owner && g.name == name) {
      // Marked, not erased: a dispatch may be walking this deque by index, and an erase would
      // shift the entries under it.
      g.gone = true;
      --g.owner->globals_;
      dirty_ = true;
    }
  if (depth_ == 0) collect();
}

template <class F>
void Engine::dropOwner(List<F>& l, const Node* owner) {
  for (auto& g : l)
    if (g.owner == owner) g.gone = true;
}

template <class F>
void Engine::compact(List<F>& l) {
  l.erase(std::remove_if(l.begin(), l.end(), [](const Global<F>& g) { return g.gone; }), l.end());
}

// Marks the node's entries in all six lists without counting them, hence the plain reset of
// globals_ to 0. The entries stay until the next collect, and their owner pointers must not be
// followed after this.
void Engine::forgetOwner(Node* n) {
  dropOwner(ticks_, n);
  dropOwner(screenEnds_, n);
  dropOwner(swipes_, n);
  dropOwner(keys_, n);
  dropOwner(backgrounds_, n);
  dropOwner(foregrounds_, n);
  n->globals_ = 0;
  dirty_ = true;
}

void Engine::noteDead(Node* holder) {
  // Held weakly, since the holder may itself be freed before collect gets to it.
  deadHolders_.push_back(holder->weak());
  if (depth_ == 0) collect();
}

void Engine::onTick(Node* o, std::string_view n, std::function<void()> fn) { add(ticks_, o, n, std::move(fn)); }
void Engine::offTick(Node* o, std::string_view n) { drop(ticks_, o, n); }
bool Engine::hasTick(const Node* o, std::string_view n) const {
  for (auto& g : ticks_)
    if (!g.gone && g.owner == o && g.name == n) return true;
  return false;
}
void Engine::onScreenTouchEnd(Node* o, std::string_view n, TouchFn fn) { add(screenEnds_, o, n, std::move(fn)); }
void Engine::offScreenTouchEnd(Node* o, std::string_view n) { drop(screenEnds_, o, n); }
void Engine::onSwipe(Node* o, std::string_view n, std::function<void(int)> fn) { add(swipes_, o, n, std::move(fn)); }
void Engine::offSwipe(Node* o, std::string_view n) { drop(swipes_, o, n); }
void Engine::onKey(Node* o, std::string_view n, std::function<bool(Key)> fn) { add(keys_, o, n, std::move(fn)); }
void Engine::offKey(Node* o, std::string_view n) { drop(keys_, o, n); }
void Engine::onLife(Node* o, Life ev, std::string_view n, std::function<void()> fn) {
  // Each event has its own list, so one owner can use the same name for both.
  add(ev == Life::Background ? backgrounds_ : foregrounds_, o, n, std::move(fn));
}
void Engine::offLife(Node* o, Life ev, std::string_view n) {
  drop(ev == Life::Background ? backgrounds_ : foregrounds_, o, n);
}

// --- freeing -----------------------------------------------------------------

void Engine::collect() {
  // Dead children are moved here and destroyed at the end, so that no node destructor runs while a
  // kids_ list is being walked.
  std::vector<NodePtr> doomed;
  // Holders may be noted again while doomed nodes are freed: loop until calm.
  while (!deadHolders_.empty()) {
    auto holders = std::move(deadHolders_);
    deadHolders_.clear();
    for (auto& w : holders) {
      auto h = w.lock();
      if (!h) continue;
      auto& ks = h->kids_;
      for (auto& k : ks)
        if (k->dead_) doomed.push_back(std::move(k));
      // The moves above left null pointers behind; erasing those keeps the living children in
      // order.
      ks.erase(std::remove(ks.begin(), ks.end(), nullptr), ks.end());
    }
  }
  drags_.erase(std::remove_if(drags_.begin(), drags_.end(),
                              [](const DragState& d) {
                                auto i = d.item.lock();
                                return !i || i->dead_;
                              }),
               drags_.end());
  if (dirty_) {
    dirty_ = false;
    compact(ticks_);
    compact(screenEnds_);
    compact(swipes_);
    compact(keys_);
    compact(backgrounds_);
    compact(foregrounds_);
  }
  ++depth_;  // a destructor that touches the engine must not re-enter collect
  doomed.clear();
  --depth_;
}

// --- tick --------------------------------------------------------------------

void Engine::advanceTree(Node* n) {
  if (n->dead_) return;
  if (n->isClip()) static_cast<Clip*>(n)->advance();
  // Size and child are read afresh by index each time, because an advance can add to kids_ and
  // move its storage.
  for (std::size_t i = 0; i < n->kids_.size(); ++i) {
    Node* k = n->kids_[i].get();
    if (k->dead_) continue;
    // A childless node is handled here without recursion. One with children is entered even when
    // it is stopped, since it may hold clips that play.
    if (k->kids_.empty()) {
      if (k->playing_ && k->isClip_) static_cast<Clip*>(k)->advance();
    } else {
      advanceTree(k);
    }
  }
}

void Engine::tick() {
  Dispatch d(*this);
  ++tick_;
  inTick_ = true;
  // The Dispatch keeps compact away, so the first n indexes stay put; entries appended by a
  // handler lie beyond n and wait for the next tick.
  const std::uint64_t limit = serial_;
  const std::size_t n = ticks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& g = ticks_[i];
    if (g.gone || g.serial > limit || !g.owner->onDisplay()) continue;
    g.fn();
  }
  if (root_) advanceTree(root_.get());
  inTick_ = false;
}

// --- input -------------------------------------------------------------------

static Node* hitIn(Node* n, double px, double py, double ox, double oy) {
  // A hidden or untouchable node shuts out its whole subtree, not only its own look.
  if (n->removed() || !n->visible || !n->touchable) return nullptr;
  double sx = ox + n->x, sy = oy + n->y;
  auto kids = n->children();
  // Later children are tried first, and children before their holder's own look. Offsets add up on
  // the way down: x 10 inside a holder at 100 gives sx 110.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Node* h = hitIn(*it, px, py, sx, sy)) return h;
  const Look* l = n->look();
  if (l && !l->empty() && l->rect().moved(sx, sy).contains(px, py)) return n;
  return nullptr;
}

Node* Engine::hitTest(double x, double y) const {
  return root_ ? hitIn(root_.get(), x, y, 0, 0) : nullptr;
}

std::vector<std::weak_ptr<Node>> Engine::pathOf(Node* target) const {
  std::vector<std::weak_ptr<Node>> p;
  for (Node* n = target; n; n = n->holder_) p.push_back(n->weak());
  return p;
}

void Engine::dispatchNode(Node* n, Ev ev, const Touch& t, std::uint64_t limit) {
  std::vector<std::string> names;
  // Only names are gathered here, and each is looked up again before its call. A handler removed
  // by an earlier one is therefore not run, and one re-added meanwhile has a serial above limit.
  for (auto& h : n->handlers_)
    if (h.ev == ev && h.serial <= limit) names.push_back(h.name);
  for (auto& name : names) {
    if (!n->onDisplay()) return;
    // A copy is called because the handler may use on or off for this node, which can move or
    // destroy the stored function while it runs.
    TouchFn fn;
    for (auto& h : n->handlers_)
      if (h.ev == ev && h.name == name && h.serial <= limit) fn = h.fn;
    if (fn) fn(t);
  }
}

void Engine::dispatchPath(Node* target, Ev ev, const Touch& t) {
  if (!target) return;
  const std::uint64_t limit = serial_;
  // The path is fixed before the first handler runs. A node that a handler takes off display is
  // passed over, while holders still on display get the event.
  for (auto& w : pathOf(target)) {
    auto n = w.lock();
    if (n && n->onDisplay()) dispatchNode(n.get(), ev, t, limit);
  }
}

void Engine::pointerTo(double x, double y) {
  px_ = x;
  py_ = y;
  auto now = pathOf(hitTest(x, y));
  auto old = std::move(over_);
  over_ = now;
  const std::uint64_t limit = serial_;
  for (auto& w : old) {
    auto n = w.lock();
    if (!n || !n->onDisplay()) continue;
    // Leave goes only to nodes that dropped off the path. When the pointer slides between two
    // sibling buttons, their shared holder is on both paths and gets none.
    bool still = std::any_of(now.begin(), now.end(), [&](auto& o) { return o.lock() == n; });
    if (!still) dispatchNode(n.get(), Ev::Leave, Touch{0, x, y}, limit);
  }
}

void Engine::moveDrags(int id, double x, double y) {
  for (auto& d : drags_) {
    if (d.touchId != id) continue;
    auto item = d.item.lock();
    if (!item || item->dead_) continue;
    Node* h = item->holder_;
    double lx = x - (h ? h->screenX() : 0), ly = y - (h ? h->screenY() : 0);
    item->x = lx - d.gx;
    item->y = ly - d.gy;
  }
}

void Engine::startDrag(Node* item, int touchId) {
  if (!item || item->dead_) return;
  auto t = touches_.find(touchId);
  if (t == touches_.end()) return;
  // Ends an earlier drag first, so an item follows one touch at a time.
  stopDrag(item);
  Node* h = item->holder_;
  // The grab offset is taken in the holder's coordinates. With the touch at x 130, the holder at
  // 100 and the item at 20, gx is 10; a move to 150 then puts the item at 40.
  double lx = t->second.x - (h ? h->screenX() : 0), ly = t->second.y - (h ? h->screenY() : 0);
  drags_.push_back({item->weak(), touchId, lx - item->x, ly - item->y});
}

void Engine::stopDrag(Node* item) {
  drags_.erase(std::remove_if(drags_.begin(), drags_.end(),
                              [&](const DragState& d) { return d.item.lock().get() == item; }),
               drags_.end());
}

bool Engine::dragging(const Node* item) const {
  return std::any_of(drags_.begin(), drags_.end(),
                     [&](const DragState& d) { return d.item.lock().get() == item; });
}

void Engine::touchDown(int id, double x, double y) {
  Dispatch d(*this);
  if (touches_.count(id)) touchUp(id, x, y);  // a lost end: close the old touch first
  bool primary = touches_.empty();  // the first finger down while none is
  touches_[id] = {x, y, primary};
  Touch t{id, x, y};
  Node* target = hitTest(x, y);
  // Keeps the target alive across the handlers, since the raw pointer is used again for Press.
  auto keep = target ? target->weak().lock() : nullptr;
  if (mode_ == InputMode::TouchPoint) dispatchPath(target, Ev::TouchBegin, t);
  if (!primary) return;
  pointerTo(x, y);
  pressed_ = target ? target->weak() : std::weak_ptr<Node>();
  dispatchPath(target, Ev::Press, t);
}

void Engine::touchMove(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Dispatch d(*this);
  it->second.x = x;
  it->second.y = y;
  bool primary = it->second.primary;
  moveDrags(id, x, y);
  if (primary) pointerTo(x, y);
}

// The nearest node holding both, where a node counts as holding itself: a button and its own child
// give the button.
static Node* commonHolder(Node* a, Node* b) {
  for (Node* p = a; p; p = p->holder())
    for (Node* q = b; q; q = q->holder())
      if (p == q) return p;
  return nullptr;
}

void Engine::touchUp(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Dispatch d(*this);
  // Dragged items take their last position before the hit test, so it finds them where the finger
  // left them.
  moveDrags(id, x, y);
  // Read before the erase, which makes the iterator invalid. Handlers below then find this touch
  // no longer active.
  bool primary = it->second.primary;
  touches_.erase(it);
  Touch t{id, x, y};
  Node* target = hitTest(x, y);
  auto keep = target ? target->weak().lock() : nullptr;
  if (mode_ == InputMode::TouchPoint) {
    dispatchPath(target, Ev::TouchEnd, t);
    const std::uint64_t limit = serial_;
    const std::size_t n = screenEnds_.size();
    for (std::size_t i = 0; i < n; ++i) {
      auto& g = screenEnds_[i];
      if (g.gone || g.serial > limit || !g.owner->onDisplay()) continue;
      g.fn(t);
    }
  }
  // Drags end after the touch-end handlers, so those can still ask dragging().
  drags_.erase(std::remove_if(drags_.begin(), drags_.end(),
                              [&](const DragState& s) { return s.touchId == id; }),
               drags_.end());
  if (!primary) return;
  pointerTo(x, y);
  if (target && !target->onDisplay()) target = nullptr;
  dispatchPath(target, Ev::Release, t);
  auto pressed = pressed_.lock();
  pressed_.reset();
  // Pressing one button and releasing on its sibling clicks their common holder and neither
  // button. Release handlers may have removed either node, hence the display checks.
  if (pressed && pressed->onDisplay() && target && target->onDisplay())
    dispatchPath(commonHolder(pressed.get(), target), Ev::Click, t);
}

void Engine::swipe(int dir) {
  if (mode_ != InputMode::Gesture) return;
  Dispatch d(*this);
  const std::uint64_t limit = serial_;
  const std::size_t n = swipes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& g = swipes_[i];
    if (g.gone || g.serial > limit || !g.owner->onDisplay()) continue;
    g.fn(dir);
  }
}

bool Engine::key(Key k) {
  Dispatch d(*this);
  const std::uint64_t limit = serial_;
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& g = keys_[i];
    if (g.gone || g.serial > limit || !g.owner->onDisplay()) continue;
    // Handlers are asked in order of registration, so the oldest one on display has the first say.
    if (g.fn(k)) return true;
  }
  return false;
}

void Engine::life(Life ev) {
  Dispatch d(*this);
  auto& l = ev == Life::Background ? backgrounds_ : foregrounds_;
  const std::uint64_t limit = serial_;
  const std::size_t n = l.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& g = l[i];
    if (g.gone || g.serial > limit || !g.owner->onDisplay()) continue;
    g.fn();
  }
}

}  // namespace rt
