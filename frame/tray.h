// The tray along the foot of a room: the items taken and not yet used, left
// to right. Pickups add to it, items leave it when they are used, and the
// room lays it out and empties it.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/engine.h"

namespace frame {

class DragItem;

inline constexpr double kTrayX0 = 80, kTrayStep = 120, kTrayY = 980;

// The bar behind the tray, from `top` to the foot of the screen: frame 1
// during play, frame 2 (nothing) once the attempt has ended. Its label
// stands in a strip of its own beneath the row of slots (items are
// kItemSize high, centred on y 980), so no item ever lies over it, and
// above the advert banner along the foot.
const rt::ClipDef& trayBarDef();
inline constexpr double kTrayLabelTop = 1034, kTrayLabelH = 40;

class Tray {
 public:
  using List = std::vector<rt::Ref<DragItem>>;

  // At the right end.
  void add(DragItem* item);
  // Out of the tray; false when it was not in it.
  bool remove(const DragItem* item);
  // Item i at x = 80 + 120 i, y = 980; items already freed leave no gap.
  void layout();
  void clear() { items_.clear(); }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const rt::Ref<DragItem>& operator[](std::size_t i) const { return items_[i]; }
  const rt::Ref<DragItem>& front() const { return items_.front(); }
  List::const_iterator begin() const { return items_.begin(); }
  List::const_iterator end() const { return items_.end(); }
  // Drops the first entry (an item already gone).
  void popFront() { items_.erase(items_.begin()); }

 private:
  List items_;
};

}  // namespace frame
