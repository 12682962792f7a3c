// Draggable items: one template, each kind a row of data (targets, each with
// a gate, a condition and its effects).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/actions.h"
#include "runtime/engine.h"

namespace frame {

class Board;
class Room;

// What happens on a drop over one target.
struct ItemTarget {
  // Path of the target under the room's current board `bg` ("dBox.hMc").
  std::string path;
  // The per-tick overlap test runs only while this holds (else the last
  // value stays).
  Cond gate;
  // Read at the release: the drop acts only while it holds.
  Cond condition;
  // The item leaves the tray before the effects (else after them).
  bool consumeFirst = true;
  // The target does not consume the item (a `consume()` step among its
  // effects still may): the item stays in the tray and can act again.
  bool kept = false;
  // Tested every tick like any target, but never fires by itself: its
  // overlap flag is read by the kind's steps (`itemHit(i)`).
  bool testOnly = false;
  // The effects, run with the board the item was dropped on.
  Acts effects;
};

struct ItemKind {
  std::string name;  // "item1mc"
  // Targets in order, at most four (overlap flags hit .. hit4); none for a
  // decoy.
  std::vector<ItemTarget> targets;
  // With several targets: only the first that applies acts (else every one
  // that applies, in turn, each reading the board as the targets before it
  // in the same release left it; the item is consumed at most once).
  bool firstMatch = true;
  // Steps run on every release, over a target or not, before the targets.
  Acts before;
  // The order the targets are tried in at the release, by index (empty: the
  // order of their overlap flags); targets it leaves out follow in the order
  // of their flags, and each is tried once.
  std::vector<int> order;
  // Placeholder look of the item (its picture).
  std::uint32_t rgba = 0xd4a017ff;
  std::string label;
  std::string picture;
};

inline constexpr std::size_t kMaxTargets = 4;

// Size of an item's placeholder, centred on its registration point.
inline constexpr double kItemSize = 100;

// The registered item kinds, by name. Registering a name again replaces the
// kind for items made afterwards.
void addItemKind(ItemKind kind);
const ItemKind* itemKind(std::string_view name);

class DragItem : public rt::Clip {
 public:
  explicit DragItem(const ItemKind& kind);

  rt::Ref<Room> parentObject;
  bool hit = false;   // overlap with the first target at the last test
  bool hit2 = false;  // ... the second
  bool hit3 = false;
  bool hit4 = false;
  bool& hitOf(std::size_t i) { return i == 0 ? hit : i == 1 ? hit2 : i == 2 ? hit3 : hit4; }

  const ItemKind& kind() const { return *kind_; }
  // The release: the kind's rule if the test says so, then the tray laid out.
  void Endm();
  // Consumes the item (once): per-tick test off, out of the tray, off the room.
  void Endm2();
  bool consumed() const { return consumed_; }
  // True while its own release (Endm) runs: the player's drop.
  bool releasing() const { return releasing_; }
  // The touch that drags the item, -1 when none.
  int dragTouch() const { return dragTouch_; }

  // A drop that did nothing is seen: let go anywhere off the tray, where no
  // target took it, the item back in its slot says so for a moment in its
  // picture (a badge and a short word in place of its label). Nothing else
  // changes: not the board, not the tray, no sound.
  static constexpr int kNoEffectTicks = 75;
  static constexpr const char* kNoEffectLabel = "nothing happens";
  static constexpr const char* kNoEffectBadge = "🤷";  // a shrug
  bool showsNoEffect() const;
  const rt::Look* look() const override;

 protected:
  void onFrame(int f) override;

 private:
  void hitMc();
  bool applies(const ItemTarget& t, bool hitFlag, const Ctx& c) const;
  void onTouchBegin(const rt::Touch& t);
  void onTouchEnd(const rt::Touch& t);
  void letGo();

  const ItemKind* kind_;
  bool consumed_ = false;
  bool releasing_ = false;
  int dragTouch_ = -1;
  bool acted_ = false;               // a target's effects ran at the last release
  std::uint64_t noEffectUntil_ = 0;  // the tick the sign goes at
  mutable rt::Look signLook_;
};

// Makes an item of a registered kind (throws std::logic_error for an unknown
// kind: a fault in the game's content).
rt::NodePtr makeItem(std::string_view kind);

// Registers the key item1mc.
void registerKey();

}  // namespace frame
