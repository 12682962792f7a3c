// The room's controls: the two arrows that step the board between its views,
// the item window that shows what was just taken, and the menu button.
#pragma once

#include "frame/press_button.h"
#include "runtime/engine.h"

namespace frame {

class Room;

// Steps the board one view to the right (x 0 -> -624 -> -1250). Frame 1 is
// the live arrow, frame 2 the ended state, which draws nothing.
class RightArrowButton : public rt::Clip {
 public:
  RightArrowButton();
  static const rt::ClipDef& def();

  rt::Ref<Room> parentObject;

  void onTouchEnd();
  // The arrow, badged while it leads toward a view with a change not yet seen.
  const rt::Look* look() const override;

 protected:
  void onFrame(int f) override;

 private:
  mutable rt::Look shown_;
};

// Steps the board one view to the left (x -1250 -> -624 -> 0); starts hidden.
class LeftArrowButton : public rt::Clip {
 public:
  LeftArrowButton();
  static const rt::ClipDef& def();

  rt::Ref<Room> parentObject;

  void onTouchEnd();
  // The arrow, badged while it leads toward a view with a change not yet seen.
  const rt::Look* look() const override;

 protected:
  void onFrame(int f) override;

 private:
  mutable rt::Look shown_;
};

// The item picture: one frame per item number ("item <n>"), frames 1..66.
inline constexpr int kItemPictures = 66;
const rt::ClipDef& itemPictureDef();

// The item window `itWin`: frame 1 closed (draws nothing), frame 2 open with
// the picture `itMc` and the close button `closeBtn`. Opening hides the
// arrows and plays getSE; closing gives the arrows of the view back.
class ItemWindowPanel : public rt::Clip {
 public:
  ItemWindowPanel();
  static const rt::ClipDef& def();

  rt::Ref<Room> parentObject;

  // The close button's handler.
  void onTouchEnd();

 protected:
  void onFrame(int f) override;
};

// The menu button `meBtn`: a press button with the touch area `hMc`. The room
// registers the handler that opens the in-stage menu.
class RoomMenuButton : public PressButton {
 public:
  RoomMenuButton();
  static const rt::ClipDef& def();
};

}  // namespace frame
