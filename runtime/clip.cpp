/*
 * Keeps a tree of nodes and moves clips through their frames. A subtree that comes on display is
 * first linked by attachTree, which lists its clips, children before holders; their first-frame
 * actions run only once the linking is done. Removal marks a subtree dead and tells the engine,
 * while the entries stay in kids_, so lookups and walks skip dead nodes. Jumps, step and advance
 * all go through changeFrame, which holds an Engine::Dispatch while it alters the tree and runs
 * actions.
 */
#include "runtime/clip.h"

#include <algorithm>

#include "runtime/engine.h"

namespace rt {

// An empty rectangle adds nothing, wherever it lies. Otherwise starting from a default Rect would
// stretch {10, 10, 20, 20} to {0, 0, 20, 20}.
Rect Rect::united(const Rect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(l, o.l), std::min(t, o.t), std::max(r, o.r), std::max(b, o.b)};
}

int ClipDef::labelFrame(std::string_view label) const {
  for (const auto& [name, f] : labels)
    if (name == label) return f;
  return 0;
}

// --- Node --------------------------------------------------------------------

Node::Node() = default;

Node::~Node() {
  if (globals_ > 0 && engine_) engine_->forgetOwner(this);
  // A child can outlive its holder through another shared pointer, so its back pointer is cleared
  // rather than left dangling.
  for (auto& k : kids_)
    if (k && k->holder_ == this) k->holder_ = nullptr;
}

Node* Node::holder(int up) const {
  const Node* n = this;
  for (int i = 0; i < up && n; ++i) n = n->holder_;
  return const_cast<Node*>(n);
}

Clip* Node::root() const { return engine_ ? engine_->root() : nullptr; }

Node* Node::child(std::string_view n) const {
  // Searches from the top down, so of several live children with one name the topmost is found.
  for (auto it = kids_.rbegin(); it != kids_.rend(); ++it) {
    const std::string& k = (*it)->name;
    // Names mostly differ in their last characters (part numbers): test that first.
    if (k.size() == n.size() && (n.empty() || k.back() == n.back()) && !(*it)->dead_ && k == n)
      return it->get();
  }
  return nullptr;
}

// An empty path gives the node itself. For "a.b", child a is looked up first and then b within it;
// a missing part ends the walk with null.
Node* Node::path(std::string_view dotted) const {
  const Node* n = this;
  while (n && !dotted.empty()) {
    auto dot = dotted.find('.');
    n = n->child(dotted.substr(0, dot));
    dotted = dot == std::string_view::npos ? std::string_view{} : dotted.substr(dot + 1);
  }
  return const_cast<Node*>(n);
}

void Node::addChild(NodePtr c) {
  // A node that already has a holder, or was removed once, is silently ignored, so a removed node
  // cannot be added again.
  if (!c || c->holder_ || c->dead_) return;
  c->holder_ = this;
  c->slot_ = -1;
  kids_.push_back(c);
  if (!onDisplay()) return;
  Engine::Dispatch d(*engine_);
  std::vector<Clip*> fresh;
  c->attachTree(fresh);
  for (Clip* f : fresh) f->runFirst();
}

void Node::removeChild(Node* c) {
  for (auto& k : kids_) {
    if (k.get() != c || k->dead_) continue;
    c->killTree();
    if (engine_) engine_->noteDead(this);
    return;
  }
}

std::vector<Node*> Node::children() const {
  std::vector<Node*> out;
  out.reserve(kids_.size());
  for (auto& k : kids_)
    if (!k->dead_) out.push_back(k.get());
  return out;
}

std::size_t Node::childCount() const {
  std::size_t n = 0;
  for (auto& k : kids_) n += !k->dead_;
  return n;
}

double Node::screenX() const {
  double s = 0;
  for (const Node* n = this; n; n = n->holder_) s += n->x;
  return s;
}

double Node::screenY() const {
  double s = 0;
  for (const Node* n = this; n; n = n->holder_) s += n->y;
  return s;
}

// ox and oy are the screen origin of the holder. Visibility is tested for the children only, so a
// hidden node asked directly still reports its own bounds.
void Node::boundsInto(Rect& acc, double ox, double oy) const {
  double sx = ox + x, sy = oy + y;
  if (const Look* l = look(); l && !l->empty()) acc = acc.united(l->rect().moved(sx, sy));
  for (auto& k : kids_)
    if (!k->dead_ && k->visible) k->boundsInto(acc, sx, sy);
}

Rect Node::screenBounds() const {
  Rect acc;
  const Node* h = holder_;
  boundsInto(acc, h ? h->screenX() : 0, h ? h->screenY() : 0);
  return acc;
}

bool Node::overlaps(const Node& other) const { return screenBounds().overlaps(other.screenBounds()); }

void Node::forEach(const std::function<void(Node&)>& fn) {
  if (dead_) return;
  fn(*this);
  // Goes by index and rereads the size, because fn may add children and move the vector's storage.
  for (std::size_t i = 0; i < kids_.size(); ++i) kids_[i]->forEach(fn);
}

void Node::attachTree(std::vector<Clip*>& fresh) {
  if (holder_) engine_ = holder_->engine_;
  attached_ = true;
  for (std::size_t i = 0; i < kids_.size(); ++i)
    if (!kids_[i]->dead_) kids_[i]->attachTree(fresh);
}

void Node::killTree() {
  if (dead_) return;
  dead_ = true;
  attached_ = false;
  if (globals_ > 0 && engine_) engine_->forgetOwner(this);
  for (auto& k : kids_) k->killTree();
}

// --- Clip --------------------------------------------------------------------

Clip::Clip(const ClipDef& def) : def_(&def) {
  isClip_ = true;
  playing_ = !def.staysPut;
}

std::string_view Clip::currentLabel() const {
  for (const auto& [name, f] : def_->labels)
    if (f == frame_) return name;
  return {};
}

const Look* Clip::look() const {
  for (const auto& s : def_->looks)
    if (frame_ >= s.from && frame_ <= s.to) return s.look.empty() ? nullptr : &s.look;
  return nullptr;
}

void Clip::play() {
  if (def_->staysPut || playing_) return;
  playing_ = true;
  // Counts as touched in this tick, so advance first moves the clip in a later one.
  if (engine_) touchedTick_ = engine_->tick_;
}

void Clip::stop() { playing_ = false; }

void Clip::jumpStop(int f) { changeFrame(f, false); }
void Clip::jumpPlay(int f) { changeFrame(f, true); }

void Clip::jumpStop(std::string_view label) {
  if (int f = def_->labelFrame(label)) changeFrame(f, false);
}

void Clip::jumpPlay(std::string_view label) {
  if (int f = def_->labelFrame(label)) changeFrame(f, true);
}

void Clip::step() {
  if (frame_ >= def_->frames || pinned_) {
    playing_ = false;
    return;
  }
  changeFrame(frame_ + 1, false);
}

// Builds the children standing on the current frame that have no instance yet,
// each placed by its layer below the children added by code.
void Clip::buildMissing(int from) {
  const auto& ps = def_->children;
  for (int s = 0; s < static_cast<int>(ps.size()); ++s) {
    const Placement& p = ps[static_cast<std::size_t>(s)];
    // A child that also stood on the old frame already has its instance. Moving from 2 to 3 keeps
    // a 1..3 child and builds a 3..5 one; from is 0 for the first build.
    if (!p.standsOn(frame_) || (from > 0 && p.standsOn(from))) continue;
    NodePtr c = p.make ? p.make() : std::make_shared<Node>();
    if (!c) continue;
    c->name = p.name;
    c->x = p.x;
    c->y = p.y;
    c->slot_ = s;
    c->layer_ = p.layer;
    c->holder_ = this;
    // Timeline children stand first, sorted by layer, and those added by code follow with slot -1.
    // Equal layers keep the order of the placements.
    auto at = std::find_if(kids_.begin(), kids_.end(), [&](const NodePtr& k) {
      return k->slot_ < 0 || k->layer_ > p.layer;
    });
    auto it = kids_.insert(at, std::move(c));
    (*it)->newlyBuilt_ = true;
  }
}

void Clip::attachTree(std::vector<Clip*>& fresh) {
  if (holder_) engine_ = holder_->engine_;
  attached_ = true;
  if (engine_) touchedTick_ = engine_->tick_;
  firstPending_ = true;
  if (!built_) {
    built_ = true;
    buildMissing(0);
  }
  for (std::size_t i = 0; i < kids_.size(); ++i) {
    Node* k = kids_[i].get();
    if (k->dead_) continue;
    k->newlyBuilt_ = false;
    k->attachTree(fresh);
  }
  fresh.push_back(this);
}

void Clip::runFirst() {
  // An earlier action in the same batch may have removed this clip or jumped it. A jump clears
  // firstPending_, so the action of the frame it left is not run late.
  if (!firstPending_ || !onDisplay()) return;
  firstPending_ = false;
  onFrame(frame_);
}

void Clip::changeFrame(int to, bool play) {
  if (!onDisplay() || to < 1 || to > def_->frames) return;
  bool playNow = play && !def_->staysPut;
  if (to == frame_ || pinned_) {
    playing_ = playNow;
    return;
  }
  Engine::Dispatch d(*engine_);
  int from = frame_;
  frame_ = to;
  playing_ = playNow;
  touchedTick_ = engine_->tick_;
  firstPending_ = false;

  if (def_->children.empty()) {  // nothing of the timeline to change
    onFrame(to);
    return;
  }
  bool removedAny = false;
  // Children standing on both frames are left alone and keep their state. Those added by code
  // belong to no frame and stay too.
  for (auto& k : kids_) {
    if (k->dead_ || k->slot_ < 0) continue;
    const Placement& p = def_->children[static_cast<std::size_t>(k->slot_)];
    if (p.standsOn(from) && !p.standsOn(to)) {
      k->killTree();
      removedAny = true;
    }
  }
  if (removedAny) engine_->noteDead(this);

  buildMissing(from);
  std::vector<Clip*> fresh;
  for (std::size_t i = 0; i < kids_.size(); ++i) {
    Node* k = kids_[i].get();
    if (k->dead_ || !k->newlyBuilt_) continue;
    k->newlyBuilt_ = false;
    k->attachTree(fresh);
  }
  for (Clip* f : fresh) f->runFirst();
  // The actions just run may have moved this clip on or removed it. A nested change has then run
  // its own frame's action, and this one would be out of date.
  if (frame_ == to && onDisplay()) onFrame(to);
}

void Clip::advance() {
  // A clip built, jumped or started in this tick waits for a later one, so it moves at most one
  // frame here per tick. After the last frame it wraps to 1.
  if (!playing_ || touchedTick_ == engine_->tick_) return;
  touchedTick_ = engine_->tick_;
  if (frame_ < def_->frames)
    changeFrame(frame_ + 1, true);
  else if (def_->frames > 1)
    changeFrame(1, true);
}

// --- Text --------------------------------------------------------------------

Text::Text(double w, double h, std::uint32_t rgba) {
  // The box starts at the node's origin, since the look's x and y stay 0. A zero width or height
  // makes it empty, adding nothing to the bounds.
  look_.w = w;
  look_.h = h;
  look_.rgba = rgba;
}

}  // namespace rt
