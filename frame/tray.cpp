/*
 * Defines the bar behind the tray and keeps the ordered list of item references. Adding and
 * removing change only the list; items move when layout() runs, so callers follow a change with
 * it.
 */
#include "frame/tray.h"

#include <algorithm>

#include "frame/drag_item.h"
#include "frame/room.h"
#include "shell/looks.h"

namespace frame {

namespace {

// The tray's label, in its strip: no touch of its own (a touch there is the
// bar's).
const rt::ClipDef& labelDef() {
  static const rt::ClipDef d = shell::stillDef("TrayLabel", shell::kScreenW, kTrayLabelH,
                                               0x5a4632ff, "items");
  return d;
}

}  // namespace

const rt::ClipDef& trayBarDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "RoomBar";
    c.frames = 2;
    c.staysPut = true;
    // Drawn on frame 1 only, which leaves frame 2 blank.
    c.looks.push_back(
        shell::look(1, 1, shell::kScreenW, shell::kScreenH - kBarTop, 0x5a4632ff, ""));
    // Child positions are relative to the bar, so the label sits at 1034 - 940 = 94.
    c.children.push_back(shell::place("label", 1, 1, 0, kTrayLabelTop - kBarTop, 0, [] {
      auto n = rt::make<rt::Clip>(labelDef());
      n->touchable = false;
      return n;
    }));
    return c;
  }();
  return d;
}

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
  // Must come before the loop, which dereferences every entry and places by index: if the second
  // of three items was freed, the third moves from x 320 to 200.
  std::erase_if(items_, [](const rt::Ref<DragItem>& r) { return !r; });
  for (std::size_t i = 0; i < items_.size(); ++i) {
    DragItem* item = items_[i].get();
    item->x = kTrayX0 + kTrayStep * static_cast<double>(i);
    item->y = kTrayY;
  }
}

}  // namespace frame
