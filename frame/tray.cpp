/*
 * Keeps the row of item references and gives each living item its place on the screen.
 */
#include "frame/tray.h"

#include <algorithm>

#include "frame/drag_item.h"

namespace frame {

void Tray::add(DragItem* item) {
  if (item) items_.emplace_back(item);
}

bool Tray::remove(const DragItem* item) {
  auto at = std::find_if(items_.begin(), items_.end(),
                         [item](const rt::Ref<DragItem>& r) { return r.get() == item; });
  if (at == items_.end()) return false;
  items_.erase(at);
  return true;
}

void Tray::layout() {
  // Freed entries go first so that indexes have no holes: the third living item lands at 80 + 2 *
  // 120 = 320.
  std::erase_if(items_, [](const rt::Ref<DragItem>& r) { return !r; });
  for (std::size_t i = 0; i < items_.size(); ++i) {
    DragItem* item = items_[i].get();
    item->x = kTrayX0 + kTrayStep * static_cast<double>(i);
    item->y = kTrayY;
  }
}

}  // namespace frame
