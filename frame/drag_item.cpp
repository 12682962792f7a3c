#include "frame/drag_item.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>

#include "frame/board.h"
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
  d.looks.push_back(shell::look(1, 1, kItemSize, kItemSize, k.rgba,
                                k.label.empty() ? k.name : k.label, -kItemSize / 2,
                                -kItemSize / 2));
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
  hit = false;
  hit2 = false;
  rt::Engine* e = engine();
  e->setMode(rt::InputMode::TouchPoint);
  e->on(this, rt::Ev::TouchBegin, "onTouchBegin", [this](const rt::Touch& t) { onTouchBegin(t); });
  e->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch& t) { onTouchEnd(t); });
  if (!kind_->targets.empty()) e->onTick(this, kTest, [this] { hitMc(); });
}

// Every tick, dragged or resting: the overlap with each target, looked up
// anew under the current board. A gated test whose flag is off, a missing
// board (the room on its start frame) or a path that does not resolve keeps
// the last value.
void DragItem::hitMc() {
  Room* room = parentObject.get();
  Board* board = room ? room->bg() : nullptr;
  if (!board) return;
  const auto& ts = kind_->targets;
  for (std::size_t i = 0; i < ts.size() && i < 2; ++i) {
    const ItemTarget& t = ts[i];
    if (t.gate && !board->flag(t.gate)) continue;
    rt::Node* target = board->path(t.path);
    if (!target) continue;
    (i == 0 ? hit : hit2) = overlaps(*target);
  }
}

bool DragItem::applies(const ItemTarget& t, bool hitFlag) const {
  if (!hitFlag) return false;
  if (!t.condition) return true;
  Room* room = parentObject.get();
  Board* board = room ? room->bg() : nullptr;
  return board && board->flag(t.condition) == t.conditionValue;
}

namespace {

void change(Board& board, const ItemRule& rule, const ItemTarget& t) {
  rt::Ref<Board> keep(&board);
  for (const PartMove& m : rule.moves) {
    if (!keep) return;
    auto* part = dynamic_cast<rt::Clip*>(board.path(m.path));
    if (!part) continue;
    if (m.frame == 0)
      part->step();
    else if (m.play)
      part->jumpPlay(m.frame);
    else
      part->jumpStop(m.frame);
  }
  if (!keep) return;
  for (char letter : rule.setFlags) board.setFlag(letter, true);
  if (t.apply) t.apply(board);
}

}  // namespace

void DragItem::Endm() {
  rt::Ref<Room> room = parentObject;
  Board* board = room ? room->bg() : nullptr;
  const auto& ts = kind_->targets;
  for (std::size_t i = 0; !consumed_ && board && i < ts.size() && i < 2; ++i) {
    const ItemTarget& t = ts[i];
    if (!applies(t, i == 0 ? hit : hit2)) continue;
    rt::Ref<Board> keep(board);
    // The flag that chooses the rule is read at the release, before anything moves.
    const ItemRule& rule = t.chooseBy && board->flag(t.chooseBy) ? t.ruleIfSet : t.rule;
    if (t.moveFirst) {
      change(*board, rule, t);
      Endm2();
    } else {
      Endm2();
      if (keep) change(*board, rule, t);
    }
    if (t.resetAfter && keep) keep->Reset();
    break;  // the first rule that applies is the only one
  }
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
  if (Room* room = parentObject.get()) {
    auto& list = room->itemMcList;
    auto at = std::find_if(list.begin(), list.end(),
                           [this](const rt::Ref<DragItem>& r) { return r.get() == this; });
    if (at != list.end()) list.erase(at);
  }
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
  if (rt::Engine* e = engine()) {
    e->stopDrag(this);
    e->offScreenTouchEnd(this, kDragEnd);
  }
  dragTouch_ = -1;
  Endm();
}

// --- The key ------------------------------------------------------------------------

void registerKey() {
  ItemKind key;
  key.name = "item1mc";
  key.label = "key";
  key.rgba = 0xe8c547ff;
  ItemTarget hole;
  hole.path = "dBox.hMc";
  hole.moveFirst = true;  // the door turns before the key leaves the tray
  hole.rule.moves.push_back(PartMove{"dBox", 2});
  key.targets.push_back(std::move(hole));
  addItemKind(std::move(key));
}

}  // namespace frame
