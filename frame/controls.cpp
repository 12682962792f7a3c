#include "frame/controls.h"

#include <string>

#include "frame/board.h"
#include "frame/cues.h"
#include "frame/drag_item.h"
#include "frame/pickup.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

using shell::place;
using shell::still;

constexpr std::uint32_t kArrowRgba = 0x2f6fb5ff;

// Only the size is taken from `area`; the arrow's position has to come from whoever places the
// clip.
rt::ClipDef arrowDef(const char* className, const char* label, const char* picture,
                     const rt::Rect& area) {
  rt::ClipDef d;
  d.className = className;
  d.frames = 2;  // frame 2, the ended state, draws nothing
  d.looks.push_back(shell::withPicture(
      shell::look(1, 1, area.r - area.l, area.b - area.t, kArrowRgba, label), picture));
  return d;
}

// An arrow's own look, with the badge while the room's signs say it leads
// toward a change not yet seen (`dir` +1 right, -1 left).
const rt::Look* cuedLook(const rt::Clip& arrow, int dir, rt::Look& shown) {
  const rt::Look* own = arrow.Clip::look();
  const auto* room = dynamic_cast<const Room*>(arrow.holder());
  const RoomCues* cues = room ? cuesOf(*room) : nullptr;
  if (!own || !cues || !cues->arrowCued(dir)) return own;
  shown = *own;
  shown.badge = kViewCueBadge;
  return &shown;
}

// A clip without actions of its own.

Board* boardOf(Room* room) { return room ? room->bg() : nullptr; }

// Steps the board to view `to` (1..3) and shows the arrows the view allows.
// The room's signs take a look at once: the view is shown, however soon the
// next step follows.
void showView(Room& room, Board& board, int to) {
  board.x = kViewX[to - 1];
  room.stflag = to;
  board.btnOn();
  if (RoomCues* cues = cuesOf(room)) cues->lookAtViews();
}

constexpr double kWinW = kItemWindowArea.r - kItemWindowArea.l;
constexpr double kWinH = kItemWindowArea.b - kItemWindowArea.t;
constexpr double kPicW = 220, kPicH = 220;
constexpr double kCloseW = 160, kCloseH = 70;

const rt::ClipDef& closeButtonDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::withPicture(
        shell::boxDef("ItemWindowCloseButton", 1, kCloseW, kCloseH, 0x8a2d2dff, "close"), "❌");
    c.staysPut = true;
    return c;
  }();
  return d;
}

const rt::ClipDef& menuAreaDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "RoomMenuButtonArea";
    c.staysPut = true;
    c.looks.push_back(shell::hitArea(1, 1, kMenuButtonArea.r - kMenuButtonArea.l,
                                     kMenuButtonArea.b - kMenuButtonArea.t));
    return c;
  }();
  return d;
}

}  // namespace

// --- Arrows ----------------------------------------------------------------------

RightArrowButton::RightArrowButton() : Clip(def()) {}

const rt::ClipDef& RightArrowButton::def() {
  static const rt::ClipDef d = arrowDef("RightArrowButton", "right", "➡️", kRightArrowArea);
  return d;
}

// Both frames stop, but only frame 1 registers the touch. If the holder is not a Room the cast
// gives null, boardOf passes that on, and a touch does nothing.
void RightArrowButton::onFrame(int f) {
  stop();
  if (f != 1) return;
  parentObject = dynamic_cast<Room*>(holder());
  engine()->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
}

const rt::Look* RightArrowButton::look() const { return cuedLook(*this, +1, shown_); }

// The match on x is exact, so a board standing between views ignores the touch. The `else`
// matters: the first branch moves x to kViewX[1], which a separate second test would match at
// once, skipping view 2.
void RightArrowButton::onTouchEnd() {
  Room* room = parentObject.get();
  Board* board = boardOf(room);
  if (!board) return;
  if (board->x == kViewX[0])
    showView(*room, *board, 2);
  else if (board->x == kViewX[1])
    showView(*room, *board, 3);
}

LeftArrowButton::LeftArrowButton() : Clip(def()) {}

const rt::ClipDef& LeftArrowButton::def() {
  static const rt::ClipDef d = arrowDef("LeftArrowButton", "left", "⬅️", kLeftArrowArea);
  return d;
}

void LeftArrowButton::onFrame(int f) {
  stop();
  if (f != 1) return;
  visible = false;
  parentObject = dynamic_cast<Room*>(holder());
  engine()->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
}

const rt::Look* LeftArrowButton::look() const { return cuedLook(*this, -1, shown_); }

// Mirrors the right arrow: x -1250 goes to view 2, -624 to view 1, and at 0 neither branch
// matches.
void LeftArrowButton::onTouchEnd() {
  Room* room = parentObject.get();
  Board* board = boardOf(room);
  if (!board) return;
  if (board->x == kViewX[2])
    showView(*room, *board, 2);
  else if (board->x == kViewX[1])
    showView(*room, *board, 1);
}

// --- Item window -------------------------------------------------------------------

const rt::ClipDef& itemPictureDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "ItemPicture";
    c.frames = kItemPictures;
    c.staysPut = true;  // one picture per frame, chosen by the pickup
    for (int n = 1; n <= kItemPictures; ++n) {
      // Neighbouring numbers in visibly different shades.
      std::uint32_t shade = 0x50u + static_cast<std::uint32_t>((n * 37) % 120);
      // The shade runs from 80 to 199, so 0x140 - shade stays within 121..240 and both fit their
      // byte. Item 1 gives 80 + 37 = 117 and 320 - 117 = 203, hence 0x75b0cbff.
      std::uint32_t rgba = (shade << 24) | (0xb0u << 16) | ((0x140u - shade) << 8) | 0xffu;
      c.looks.push_back(shell::look(n, n, kPicW, kPicH, rgba, "item " + std::to_string(n)));
    }
    return c;
  }();
  return d;
}

namespace {

// The item window's picture `itMc`: frame n stands for item number n. While
// the item just handed out stands in the room, it shows that item's own look
// (its picture, name and colour) in place of "item <n>", and keeps showing it
// once the item has been used up while the window is still open.
class ItemPicture : public rt::Clip {
 public:
  ItemPicture() : Clip(itemPictureDef()) {}

  const rt::Look* look() const override {
    const rt::Look* base = Clip::look();
    if (!base) return nullptr;
    look_ = *base;
    if (const rt::Look* item = shownItem()) {
      kept_ = *item;
      keptFrame_ = frame();
    }
    if (keptFrame_ == frame()) {
      look_.rgba = kept_.rgba;
      look_.label = kept_.label;
      look_.picture = kept_.picture;
    }
    return &look_;
  }

 private:
  // The newest item in the room of this number, else the newest item.
  const rt::Look* shownItem() const {
    const Room* room = nullptr;
    for (rt::Node* n = holder(); n && !room; n = n->holder()) room = dynamic_cast<Room*>(n);
    if (!room) return nullptr;
    const DragItem* newest = nullptr;
    const DragItem* same = nullptr;
    // Later children overwrite earlier finds, so the last match in child order wins. On frame 12
    // with items 12 and 7 standing, item 12 shows; with only 7 left, 7 shows. With none, null
    // keeps the "item <n>" look.
    for (rt::Node* n : room->children()) {
      const auto* item = dynamic_cast<const DragItem*>(n);
      if (!item || item->consumed()) continue;
      newest = item;
      if (itemNumber(item->kind().name) == frame()) same = item;
    }
    const DragItem* shown = same ? same : newest;
    return shown ? shown->look() : nullptr;
  }

  mutable rt::Look look_;
  mutable rt::Look kept_;  // the look last shown for frame keptFrame_
  mutable int keptFrame_ = 0;
};

}  // namespace

ItemWindowPanel::ItemWindowPanel() : Clip(def()) {}

const rt::ClipDef& ItemWindowPanel::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "ItemWindowPanel";
    c.frames = 2;  // frame 1, closed, draws nothing
    c.looks.push_back(
        shell::withPicture(shell::look(2, 2, kWinW, kWinH, 0xf4efe1ff, "you got an item"), "🎁"));
    c.children.push_back(
        place("itMc", 2, 2, (kWinW - kPicW) / 2, 60, 1, rt::maker<ItemPicture>()));
    // The button's top lies at kWinH - 70 - 25, which leaves 25 units below it.
    c.children.push_back(place("closeBtn", 2, 2, (kWinW - kCloseW) / 2, kWinH - kCloseH - 25, 2,
                               still(&closeButtonDef)));
    return c;
  }();
  return d;
}

void ItemWindowPanel::onFrame(int f) {
  stop();
  if (f != 2) return;
  parentObject = dynamic_cast<Room*>(holder());
  if (Board* b = boardOf(parentObject.get())) b->btnOff();
  shell::sound(*this, "getSE");
  engine()->on(child("closeBtn"), rt::Ev::TouchEnd, "onTouchEnd",
               [this](const rt::Touch&) { onTouchEnd(); });
}

// The handler comes off before the jump, while closeBtn, which stands on frame 2 only, can still
// be found by name.
void ItemWindowPanel::onTouchEnd() {
  engine()->off(child("closeBtn"), rt::Ev::TouchEnd, "onTouchEnd");
  if (Board* b = boardOf(parentObject.get())) b->btnOn();
  jumpStop(1);
}

// --- Menu button -------------------------------------------------------------------

RoomMenuButton::RoomMenuButton() : PressButton(def()) {}

const rt::ClipDef& RoomMenuButton::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = pressButtonDef("RoomMenuButton", kMenuButtonArea.r - kMenuButtonArea.l,
                                   kMenuButtonArea.b - kMenuButtonArea.t, 0x3c3c3cff, "menu");
    c = shell::withPicture(std::move(c), "⚙️");
    c.children.push_back(place("hMc", 1, 2, 0, 0, 1, still(&menuAreaDef)));
    return c;
  }();
  return d;
}

}  // namespace frame
