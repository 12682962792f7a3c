#include "frame/drag_item.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>

#include "frame/board.h"
#include "frame/cues.h"
#include "frame/room.h"
#include "shell/looks.h"

namespace frame {

namespace {

constexpr const char* kTest = "hitMc";
constexpr const char* kDragEnd = "dragEnd";

struct Entry {
  ItemKind kind;
  rt::ClipDef def;
};

rt::ClipDef makeDef(const ItemKind& k) {
  rt::ClipDef d;
  d.className = k.name;
  d.frames = 1;
  // Centred on the registration point, which the tray places.
  d.looks.push_back(shell::withPicture(
      shell::look(1, 1, kItemSize, kItemSize, k.rgba, k.label.empty() ? k.name : k.label,
                  -kItemSize / 2, -kItemSize / 2),
      k.picture));
  return d;
}

// Every kind ever registered stays alive, so an item made before its kind was
// registered again keeps a valid kind and look.
struct Registry {
  std::deque<Entry> all;
  std::map<std::string, Entry*, std::less<>> byName;
  std::map<const ItemKind*, std::unique_ptr<rt::ClipDef>> outside;  // kinds not registered
};

Registry& registry() {
  static Registry r;
  return r;
}

const rt::ClipDef& defFor(const ItemKind& k) {
  Registry& r = registry();
  for (auto& [name, e] : r.byName)
    if (&e->kind == &k) return e->def;
  for (auto& e : r.all)
    if (&e.kind == &k) return e.def;
  auto& d = r.outside[&k];
  if (!d) d = std::make_unique<rt::ClipDef>(makeDef(k));
  return *d;
}

}  // namespace

void addItemKind(ItemKind kind) {
  Registry& r = registry();
  rt::ClipDef def = makeDef(kind);
  r.all.push_back(Entry{std::move(kind), std::move(def)});
  r.byName[r.all.back().kind.name] = &r.all.back();
}

const ItemKind* itemKind(std::string_view name) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second->kind;
}

rt::NodePtr makeItem(std::string_view kind) {
  const ItemKind* k = itemKind(kind);
  if (!k) throw std::logic_error("no item kind '" + std::string(kind) + "' is registered");
  return rt::make<DragItem>(*k);
}

// --- The item ------------------------------------------------------------------------

DragItem::DragItem(const ItemKind& kind) : Clip(defFor(kind)), kind_(&kind) {
  name = kind.name;  // addressable by path ("game.item1mc": the topmost of that kind)
}

void DragItem::onFrame(int f) {
  stop();
  if (f != 1) return;
  parentObject = dynamic_cast<Room*>(holder());
  hit = hit2 = hit3 = hit4 = false;
  rt::Engine* e = engine();
  e->setMode(rt::InputMode::TouchPoint);
  e->on(this, rt::Ev::TouchBegin, "onTouchBegin", [this](const rt::Touch& t) { onTouchBegin(t); });
  e->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch& t) { onTouchEnd(t); });
  if (!kind_->targets.empty()) e->onTick(this, kTest, [this] { hitMc(); });
}

// Every tick, dragged or resting: the overlap with each target, looked up
// anew under the current board. A gated test whose flag is off, or a
// missing board (the room on its start frame), keeps the last value.
void DragItem::hitMc() {
  Room* room = parentObject.get();
  Board* board = room ? room->bg() : nullptr;
  if (!board) return;
  Ctx c = Ctx::of(*board);
  const auto& ts = kind_->targets;
  for (std::size_t i = 0; i < ts.size() && i < kMaxTargets; ++i) {
    const ItemTarget& t = ts[i];
    if (!t.gate.always() && !t.gate.holds(c)) continue;
    // A part the board does not have is never overlapped.
    rt::Node* target = board->path(t.path);
    hitOf(i) = target && overlaps(*target);
  }
}

bool DragItem::applies(const ItemTarget& t, bool hitFlag, const Ctx& c) const {
  return hitFlag && (t.condition.always() || t.condition.holds(c));
}

void DragItem::Endm() {
  acted_ = false;
  rt::Ref<Room> room = parentObject;
  Board* board = room ? room->bg() : nullptr;
  releasing_ = true;
  if (!consumed_ && board) {
    rt::Ref<Board> keep(board);
    auto ctx = [&]() {
      Ctx c = Ctx::of(*keep.get());
      c.item = this;
      return c;
    };
    if (!kind_->before.empty()) run(kind_->before, ctx());
    const auto& ts = kind_->targets;
    const std::size_t n = std::min(ts.size(), kMaxTargets);
    // The kind's try order first, then any target it leaves out, in the
    // order of the overlap flags; each target is tried once.
    std::vector<std::size_t> tries;
    for (int o : kind_->order)
      if (o >= 0 && static_cast<std::size_t>(o) < n &&
          std::find(tries.begin(), tries.end(), static_cast<std::size_t>(o)) == tries.end())
        tries.push_back(static_cast<std::size_t>(o));
    for (std::size_t i = 0; i < n; ++i)
      if (std::find(tries.begin(), tries.end(), i) == tries.end()) tries.push_back(i);
    for (std::size_t i : tries) {
      if (!keep) break;
      if (ts[i].testOnly) continue;
      const ItemTarget& t = ts[i];
      // Each target reads the board as the ones before it left it.
      const Ctx c = ctx();
      if (!applies(t, hitOf(i), c)) continue;
      acted_ = true;
      if (!t.kept && t.consumeFirst) Endm2();
      run(t.effects, c);
      if (!t.kept && !t.consumeFirst) Endm2();
      if (kind_->firstMatch) break;
    }
  }
  releasing_ = false;
  if (Room* r = room.get()) r->setup();
}

void DragItem::Endm2() {
  if (consumed_) return;
  consumed_ = true;
  if (rt::Engine* e = engine()) {
    e->offTick(this, kTest);
    e->offScreenTouchEnd(this, kDragEnd);
    e->stopDrag(this);
  }
  dragTouch_ = -1;
  if (Room* room = parentObject.get())
    if (room->itemMcList.remove(this))
      if (RoomCues* cues = cuesOf(*room)) cues->itemLeft(*this);
  if (rt::Node* h = holder()) h->removeChild(this);
}

// A finger on the item: it follows that finger. A second finger on an item
// already being dragged does not take it over.
void DragItem::onTouchBegin(const rt::Touch& t) {
  rt::Engine* e = engine();
  if (dragTouch_ >= 0 && dragTouch_ != t.id && e->touchActive(dragTouch_)) return;
  dragTouch_ = t.id;
  e->startDrag(this, t.id);
  // The drag's own touch may end over something that lies above the item:
  // the item still hears that its finger let go.
  e->onScreenTouchEnd(this, kDragEnd, [this](const rt::Touch& u) {
    if (u.id == dragTouch_) letGo();
  });
}

// A touch ending on the item. The end of another finger, while this one is
// dragged, is not this item's release.
void DragItem::onTouchEnd(const rt::Touch& t) {
  if (dragTouch_ >= 0 && dragTouch_ != t.id) return;
  letGo();
}

void DragItem::letGo() {
  rt::Engine* e = engine();
  if (e) {
    e->stopDrag(this);
    e->offScreenTouchEnd(this, kDragEnd);
  }
  dragTouch_ = -1;
  // Let go over the board (the item's middle above the bar), not in the tray.
  const bool offTray = y < kBarTop;
  rt::Ref<DragItem> self(this);
  Endm();
  if (self && !consumed_ && !acted_ && offTray && e)
    noEffectUntil_ = e->tickCount() + kNoEffectTicks;
}

bool DragItem::showsNoEffect() const {
  const rt::Engine* e = engine();
  return e && !consumed_ && e->tickCount() < noEffectUntil_;
}

const rt::Look* DragItem::look() const {
  const rt::Look* own = Clip::look();
  if (!own || !showsNoEffect()) return own;
  signLook_ = *own;
  signLook_.label = kNoEffectLabel;
  signLook_.badge = kNoEffectBadge;
  return &signLook_;
}

// --- The key ------------------------------------------------------------------------

void registerKey() {
  ItemKind key;
  key.name = "item1mc";
  key.label = "key";
  key.picture = "\U0001F511";  // key
  key.rgba = 0xe8c547ff;
  ItemTarget hole;
  hole.path = "dBox.hMc";
  hole.consumeFirst = false;  // the door turns before the key leaves the tray
  hole.effects = {send("dBox", 2)};
  key.targets.push_back(std::move(hole));
  addItemKind(std::move(key));
}

}  // namespace frame
