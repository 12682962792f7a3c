// Signs of changes the player did not watch happen: a badge on the arrow
// toward a view where a part changed while another view was shown, and a
// note at the tray when a step of the game, not the player's own drop, takes
// an item away. Both only show; neither catches a touch nor changes a frame,
// a flag or the tray.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/tray.h"
#include "runtime/engine.h"

namespace frame {

class Board;
class DragItem;
class Room;
struct ItemKind;

// Watches a board's parts: the direct children of the board, each with its
// visible descendants, compared by what they draw (looks and where they
// stand). A part that changes or appears while all it now draws lies outside
// the view shown marks the view that shows it best; a part that stops drawing
// (a caption clip that has run out) leaves nothing there to look at and marks
// nothing. A view is unmarked once the board stands there, however it got
// there (an arrow or a step).
class ViewWatch {
 public:
  // One look at the board. While `on` is false (the attempt has not begun or
  // has ended) nothing is marked; the first look with `on` learns the board as
  // it stands. Parts on the screen are not looked at again while the board
  // stays: whatever they do is in sight.
  void look(const rt::Node& board, bool on);
  // Forgets everything (no board).
  void clear();
  // Whether view 1..3 holds a change not yet seen.
  bool marked(int view) const { return view >= 1 && view <= 3 && marked_[view - 1]; }
  // Whether a marked view lies to the right (`dir` +1) or the left (-1) of
  // where the board stands (its x).
  bool toward(int dir, double boardX) const;

  // What a part draws, and where: a digest of its visible looks and the box
  // round them, in board coordinates.
  struct Drawn {
    std::uint64_t digest = 0;
    rt::Rect at;
  };
  static Drawn drawn(const rt::Node& part);
  // The view 1..3 that shows most of a board rectangle, 0 when none does.
  static int viewOf(const rt::Rect& r);

 private:
  struct Seen {
    const rt::Node* node = nullptr;
    std::weak_ptr<const rt::Node> alive;
    Drawn drawn;
    double x = 0, y = 0;  // where the part stood on the board
    bool matched = false;
  };
  void changed(const rt::Rect& at, double boardX);

  std::vector<Seen> seen_, next_;
  std::array<bool, 3> marked_{};
  bool watching_ = false;  // the last look was during the attempt
  double lastX_ = 0;       // where the board stood at the last look
};

// Ticks a tray note stays once nothing covers it (the item window closed).
inline constexpr int kTrayNoteTicks = 75;
// Where the note stands in the room: in the strip of the bar's caption,
// which it stands in for, under the tray's items and above the advert banner.
inline constexpr rt::Rect kTrayNoteArea{20, kTrayLabelTop, 620, kTrayLabelTop + kTrayLabelH};

// The room's signs, `cueMc` on its play frame (one per attempt): it watches
// the board's views for the arrows' badges, and draws the tray note. It takes
// no touch.
class RoomCues : public rt::Clip {
 public:
  RoomCues();
  static const rt::ClipDef& def();

  // Whether the arrow stepping `dir` (+1 right, -1 left) leads toward a view
  // with a change not yet seen.
  bool arrowCued(int dir) const;
  const ViewWatch& views() const { return views_; }
  // Looks at the board's views now: every tick, and as soon as an arrow has
  // moved the board (a view stepped through counts as shown).
  void lookAtViews();

  // An item left the tray. Unless its own release took it (the player's
  // drop), or the attempt has ended, the note names it.
  void itemLeft(const DragItem& item);
  // The attempt has ended: the note goes.
  void attemptEnded();
  // The note's words; empty while none shows.
  const std::string& note() const { return note_; }

  const rt::Look* look() const override;

 protected:
  void onFrame(int f) override;

 private:
  Board* board() const;
  const rt::Clip* roomPart(rt::Ref<rt::Clip>& ref, const char* name) const;
  bool attemptOn() const;
  void lookRound();
  void showNote();
  void hideNote();
  void showBarCaption(bool shown);

  rt::Ref<Room> room_;
  mutable rt::Ref<Board> board_;
  mutable rt::Ref<rt::Clip> bar_, window_;
  ViewWatch views_;
  std::vector<std::string> gone_;  // items named by the note, in the order they left
  std::uint64_t goneTick_ = 0;
  std::string note_;
  int noteLeft_ = 0;
  mutable rt::Look shown_;
};

// How the tray note names an item of `kind`: its label without what stands
// in brackets ("sock (no use)": "the sock"), "an item" when it has none.
std::string noteName(const ItemKind& kind);

// The room's signs (null when it has none, or off its play frame).
RoomCues* cuesOf(const Room& room);

// The badge an arrow shows toward a change not yet seen.
inline constexpr const char* kViewCueBadge = "\u2757";  // heavy exclamation mark

}  // namespace frame
