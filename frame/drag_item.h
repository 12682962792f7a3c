// Draggable items: one template, each kind a row of data (target, gate,
// condition, rule).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine.h"

namespace frame {

class Board;
class Room;

// One board part sent on by a rule.
struct PartMove {
  std::string path;  // under the board ("ojiMc", "mirvMc")
  int frame = 0;     // 0: one frame on (a step, which stops)
  bool play = false; // jump and play (else jump and stop)
};

// A part change: parts to frames, then board flags set true.
struct ItemRule {
  std::vector<PartMove> moves;
  std::string setFlags;  // letters: "a", "ab"
};

// What happens on a drop over one target.
struct ItemTarget {
  // Path of the target under the room's current board `bg` ("dBox.hMc").
  std::string path;
  // The per-tick test runs only while this board flag is set (0: always).
  char gate = 0;
  // The rule acts only while this board flag holds (0: no condition);
  // `conditionValue` is the value it must have.
  char condition = 0;
  bool conditionValue = true;
  // The part change first, then the item is consumed (else consumed first).
  bool moveFirst = false;
  // After the rule, the board's Reset ends the attempt.
  bool resetAfter = false;
  // The part change as data. When `chooseBy` names a board flag that is set
  // at the release, `ruleIfSet` replaces `rule`.
  ItemRule rule;
  char chooseBy = 0;
  ItemRule ruleIfSet;
  // Further code of the part change, run after the data rule. Runs with the
  // board the item was dropped on.
  std::function<void(Board&)> apply;
};

struct ItemKind {
  std::string name;  // "item1mc"
  // Targets in the order their rules are tried; none for a decoy.
  std::vector<ItemTarget> targets;
  // Placeholder look of the item (its picture).
  std::uint32_t rgba = 0xd4a017ff;
  std::string label;
};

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
  bool hit2 = false;  // the same for the second target

  const ItemKind& kind() const { return *kind_; }
  // The release: the kind's rule if the test says so, then the tray laid out.
  void Endm();
  // Consumes the item (once): per-tick test off, out of the tray, off the room.
  void Endm2();
  bool consumed() const { return consumed_; }
  // The touch that drags the item, -1 when none.
  int dragTouch() const { return dragTouch_; }

 protected:
  void onFrame(int f) override;

 private:
  void hitMc();
  bool applies(const ItemTarget& t, bool hitFlag) const;
  void onTouchBegin(const rt::Touch& t);
  void onTouchEnd(const rt::Touch& t);
  void letGo();

  const ItemKind* kind_;
  bool consumed_ = false;
  int dragTouch_ = -1;
};

// Makes an item of a registered kind (throws std::logic_error for an unknown
// kind: a fault in the game's content).
rt::NodePtr makeItem(std::string_view kind);

// Registers the key item1mc.
void registerKey();

}  // namespace frame
