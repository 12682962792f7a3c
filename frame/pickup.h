// Item pickups: scene parts that hand out one draggable item.
#pragma once

#include <string>
#include <string_view>

#include "runtime/engine.h"

namespace frame {

class Board;
class Room;

enum class PickupKind { OneTouch, TwoTouch };

struct PickupSpec {
  std::string item;        // the item kind handed out ("item1mc")
  int picture = 0;         // the item window's picture (0: the kind's number; 5 for two-touch)
  std::string touchChild;  // child that takes the touch ("keyMc"); empty: the pickup
  PickupKind kind = PickupKind::OneTouch;
};

// Handler names as registered on the object that takes the touch.
inline constexpr const char* kFirstTouch = "onTouchEnd";
inline constexpr const char* kSecondTouch = "onTouch2End";

// One-touch: frame 1 armed, 2 spent. Two-touch: 1 armed, 2 opened, 3 spent;
// the touch that opens it is never its second touch.
class ItemPickup : public rt::Clip {
 public:
  ItemPickup(const rt::ClipDef& def, PickupSpec spec);

  rt::Ref<Room> parentObject;
  const PickupSpec& spec() const { return spec_; }
  // The picture the item window shows for this pickup.
  int picture() const;

 protected:
  void onFrame(int f) override;

  // Takes the room it stands in.
  void takeRoom();
  // Arms a touch-end handler on the object that takes the touch.
  void arm(const char* handler, void (ItemPickup::*fn)());
  // The hand-out steps 1 to 4: one item into the room and the tray.
  void giveItem(const std::string& kind);
  // Step 5: the touch handler that ran comes off.
  void disarm(const char* handler);
  // Step 6: the board's itemflag.
  void markBoard();
  // Step 7: the item window, then its picture.
  void openWindow(int picture);
  // The object that takes the touch.
  rt::Node* touchTarget();
  // The board it stands on.
  Board* board() const;

  virtual void onTouchEnd();
  virtual void onTouch2End();

 private:
  PickupSpec spec_;
};

// Hands an item out into a room: made, added on top of the room, into the
// tray, the tray laid out; the board (when given) marks that an item was
// handed out, and the item window opens on `picture`.
void handOut(Room& room, Board* board, const std::string& kind, int picture);
// Steps 1 to 4 of a hand-out alone: the item into the room and the tray.
void addToRoom(Room& room, const std::string& kind);
// The item window, then its picture.
void openItemWindow(Room& room, int picture);

// The number of an item kind's name ("item21mc" -> 21; 0 when it has none).
int itemNumber(std::string_view kind);

}  // namespace frame
