/*
 * Turns a touch on a scene part into a draggable item in the room. onFrame arms the handler that
 * suits the frame and kind; the handler adds the item, sets the board's itemflag, opens the item
 * window and jumps to the spent frame. handOut offers the same sequence to callers that have no
 * pickup, and the numbers beside the calls name the shared steps.
 */
#include "frame/pickup.h"

#include <cctype>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/room.h"

namespace frame {

// Reads the first run of digits only: "item21mc" gives 2, then 2 * 10 + 1 = 21, and stops at "m".
int itemNumber(std::string_view kind) {
  int n = 0;
  bool any = false;
  for (char c : kind) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      n = n * 10 + (c - '0');
      any = true;
    } else if (any) {
      break;
    }
  }
  return n;
}

ItemPickup::ItemPickup(const rt::ClipDef& def, PickupSpec spec) : Clip(def), spec_(std::move(spec)) {}

// An explicit picture wins, then the fixed 5 for two-touch, then the number in the item's name.
int ItemPickup::picture() const {
  if (spec_.picture > 0) return spec_.picture;
  if (spec_.kind == PickupKind::TwoTouch) return 5;
  return itemNumber(spec_.item);
}

rt::Node* ItemPickup::touchTarget() {
  if (spec_.touchChild.empty()) return this;
  return child(spec_.touchChild);
}

Board* ItemPickup::board() const { return nearest<Board>(); }

void ItemPickup::takeRoom() { parentObject = nearest<Room>(); }

void ItemPickup::arm(const char* handler, void (ItemPickup::*fn)()) {
  engine()->on(touchTarget(), rt::Ev::TouchEnd, handler,
               [this, fn](const rt::Touch&) { (this->*fn)(); });
}

void ItemPickup::disarm(const char* handler) {
  engine()->off(touchTarget(), rt::Ev::TouchEnd, handler);
}

void ItemPickup::onFrame(int f) {
  stop();
  if (f == 1) {
    takeRoom();
    engine()->setMode(rt::InputMode::TouchPoint);
    arm(kFirstTouch, &ItemPickup::onTouchEnd);
  } else if (f == 2 && spec_.kind == PickupKind::TwoTouch) {
    arm(kSecondTouch, &ItemPickup::onTouch2End);
  }
}

void addToRoom(Room& room, const std::string& kind) {
  rt::NodePtr item = makeItem(kind);          // 1
  room.addChild(item);                        // 2: on top; its first frame runs
  // The kind must make a DragItem, since the tray list takes the item as one.
  room.itemMcList.add(item->as<DragItem>());  // 3
  room.setup();                               // 4
}

void openItemWindow(Room& room, int n) {
  if (auto* win = room.childAs<rt::Clip>("itWin")) win->jumpStop(2);
  if (auto* pic = dynamic_cast<rt::Clip*>(room.path("itWin.itMc"))) pic->jumpStop(n);
}

void handOut(Room& room, Board* board, const std::string& kind, int picture) {
  // Checked again before the window opens, because adding the item runs its first frame and the
  // room is held here only by reference.
  rt::Ref<Room> keep(&room);
  addToRoom(room, kind);
  if (board) board->itemflag = true;
  if (keep) openItemWindow(room, picture);
}

void ItemPickup::giveItem(const std::string& kind) {
  if (Room* room = parentObject.get()) addToRoom(*room, kind);
}

void ItemPickup::markBoard() {
  if (Board* b = board()) b->itemflag = true;
}

void ItemPickup::openWindow(int n) {
  if (Room* room = parentObject.get()) openItemWindow(*room, n);
}

void ItemPickup::onTouchEnd() {
  if (spec_.kind == PickupKind::TwoTouch) {
    // Taken off before the jump, since entering frame 2 arms the second handler on the same
    // target.
    disarm(kFirstTouch);
    jumpStop(2);  // opened; the second touch is armed there
    return;
  }
  giveItem(spec_.item);  // 1-4
  disarm(kFirstTouch);   // 5
  markBoard();           // 6
  openWindow(picture()); // 7
  jumpStop(2);           // 8
}

void ItemPickup::onTouch2End() {
  disarm(kSecondTouch);  // 5
  giveItem(spec_.item);  // 1-4
  openWindow(picture()); // 7
  markBoard();           // 6
  jumpStop(3);           // spent
}

}  // namespace frame
