#include "frame/cues.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/room.h"
#include "shell/looks.h"

namespace frame {

namespace {

void mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void mix(std::uint64_t& h, double v) { mix(h, std::bit_cast<std::uint64_t>(v)); }
void mix(std::uint64_t& h, std::string_view s) {
  mix(h, static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)));
}

// Adds what `n` and its visible descendants draw, as the window paints them:
// hidden or fully faded subtrees and hit areas draw nothing.
void addDrawn(const rt::Node& n, double ox, double oy, ViewWatch::Drawn& d) {
  if (!n.visible || n.alpha <= 0) return;
  const double x = ox + n.x, y = oy + n.y;
  if (const rt::Look* l = n.look(); l && !l->empty() && !l->hitOnly) {
    const rt::Rect r = l->rect().moved(x, y);
    std::uint64_t& h = d.digest;
    mix(h, r.l);
    mix(h, r.t);
    mix(h, r.r);
    mix(h, r.b);
    mix(h, static_cast<std::uint64_t>(l->rgba));
    mix(h, n.alpha);
    mix(h, l->label);
    mix(h, l->picture);
    mix(h, l->badge);
    mix(h, static_cast<std::uint64_t>(l->mirror));
    if (!n.isClip())
      if (const auto* t = dynamic_cast<const rt::Text*>(&n)) mix(h, std::string_view(t->text));
    d.at = d.at.united(r);
  }
  if (n.childCount() == 0) return;
  for (const rt::Node* k : n.children()) addDrawn(*k, x, y, d);
}

constexpr std::uint32_t kNoteRgba = 0xfff2c4f0;

// Drops what stands in brackets and the spaces it leaves.
std::string withoutBrackets(std::string_view s) {
  std::string out;
  int depth = 0;
  for (char ch : s) {
    if (ch == '(') {
      ++depth;
    } else if (ch == ')' && depth > 0) {
      --depth;
    } else if (depth == 0 && !(ch == ' ' && (out.empty() || out.back() == ' '))) {
      out += ch;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string noteName(const ItemKind& kind) {
  const std::string plain = withoutBrackets(kind.label);
  if (!plain.empty()) return "the " + plain;
  return kind.label.empty() ? std::string("an item") : "the " + kind.label;
}

// --- ViewWatch -------------------------------------------------------------------

ViewWatch::Drawn ViewWatch::drawn(const rt::Node& part) {
  Drawn d;
  addDrawn(part, 0, 0, d);
  return d;
}

int ViewWatch::viewOf(const rt::Rect& r) {
  if (r.empty()) return 0;
  int best = 0;
  double most = 0;
  for (int v = 1; v <= 3; ++v) {
    const double l = -kViewX[v - 1], rr = l + shell::kScreenW;
    const double shown = std::min(r.r, rr) - std::max(r.l, l);
    if (shown > most) most = shown, best = v;
  }
  return best;
}

void ViewWatch::clear() {
  seen_.clear();
  next_.clear();
  marked_ = {};
  watching_ = false;
}

bool ViewWatch::toward(int dir, double boardX) const {
  for (int v = 1; v <= 3; ++v)
    if (marked_[v - 1] && (dir > 0 ? kViewX[v - 1] < boardX : kViewX[v - 1] > boardX))
      return true;
  return false;
}

namespace {

// Whether any of a board rectangle stands on the screen with the board at x.
bool onScreen(const rt::Rect& at, double boardX) {
  const double l = -boardX, r = l + shell::kScreenW;
  return at.l < r && at.r > l;
}

}  // namespace

void ViewWatch::changed(const rt::Rect& at, double boardX) {
  if (at.empty()) return;  // gone: nothing left there to look at
  // The change came after the last look and before this one: seen when the
  // part stood on the screen at either.
  if (onScreen(at, boardX) || onScreen(at, lastX_)) return;
  if (int v = viewOf(at)) marked_[v - 1] = true;
}

void ViewWatch::look(const rt::Node& board, bool on) {
  const double bx = board.x;
  if (!on) {
    // Nothing to mark outside the attempt; its first look learns the board.
    clear();
    lastX_ = bx;
    return;
  }
  for (int v = 1; v <= 3; ++v)
    if (bx == kViewX[v - 1]) marked_[v - 1] = false;
  const bool compare = watching_;
  const bool stayed = compare && bx == lastX_;
  for (Seen& s : seen_) s.matched = false;
  next_.clear();
  std::size_t i = 0;
  for (rt::Node* n : board.children()) {
    // Parts mostly keep their order: the same place first, then a search.
    Seen* before = nullptr;
    if (i < seen_.size() && seen_[i].node == n && !seen_[i].matched && !seen_[i].alive.expired())
      before = &seen_[i];
    for (std::size_t j = 0; !before && j < seen_.size(); ++j)
      if (seen_[j].node == n && !seen_[j].matched && !seen_[j].alive.expired()) before = &seen_[j];
    Seen now;
    now.node = n;
    now.x = n->x;
    now.y = n->y;
    if (before) {
      before->matched = true;
      now.alive = std::move(before->alive);
    } else {
      now.alive = n->weak();
    }
    // A part on the screen where the board still stands changes in sight:
    // it is looked at again once the board has moved (or the part has).
    if (stayed && before && before->x == now.x && before->y == now.y &&
        onScreen(before->drawn.at, bx)) {
      now.drawn = before->drawn;
    } else {
      now.drawn = drawn(*n);
      if (compare && (!before || before->drawn.digest != now.drawn.digest))
        changed(now.drawn.at, bx);
    }
    next_.push_back(std::move(now));
    ++i;
  }
  seen_.swap(next_);
  watching_ = true;
  lastX_ = bx;
}

// --- RoomCues --------------------------------------------------------------------

RoomCues::RoomCues() : Clip(def()) {
  touchable = false;
  visible = false;  // shown with a note
}

const rt::ClipDef& RoomCues::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "RoomCues";
    // No look declared: the note's box is drawn only while a note shows
    // (look()), and then in place of the bar's caption.
    c.staysPut = true;
    return c;
  }();
  return d;
}

void RoomCues::onFrame(int f) {
  stop();
  if (f != 1) return;
  room_ = dynamic_cast<Room*>(holder());
  engine()->onTick(this, "lookRound", [this] { lookRound(); });
}

// The room's parts the signs read, found once per attempt (they stand for
// the whole play frame); null when gone.
Board* RoomCues::board() const {
  if (!board_)
    if (Room* r = room_.get()) board_ = r->bg();
  return board_.get();
}

const rt::Clip* RoomCues::roomPart(rt::Ref<rt::Clip>& ref, const char* name) const {
  if (!ref)
    if (Room* r = room_.get()) ref = dynamic_cast<rt::Clip*>(r->child(name));
  return ref.get();
}

bool RoomCues::attemptOn() const {
  const Board* b = board();
  const rt::Clip* bar = roomPart(bar_, "botmb");
  return b && bar && b->frame() >= 2 && bar->frame() == 1;
}

bool RoomCues::arrowCued(int dir) const {
  const Board* b = board();
  return b && views_.toward(dir, b->x);
}

void RoomCues::lookAtViews() {
  const Room* r = room_.get();
  const Board* b = board();
  if (!b)
    views_.clear();
  else if (r && r->spec().arrows)
    views_.look(*b, attemptOn());
}

void RoomCues::lookRound() {
  lookAtViews();
  if (note_.empty()) return;
  if (!attemptOn()) {
    hideNote();
    return;
  }
  // The note's time runs while the player can read it: not while the item
  // window (mostly opened by the same step) holds the eye.
  const rt::Clip* window = roomPart(window_, "itWin");
  if (window && window->frame() == 2) return;
  if (--noteLeft_ <= 0) hideNote();
}

void RoomCues::itemLeft(const DragItem& item) {
  if (item.releasing() || !attemptOn()) return;
  // Items taken by one step share a note; a later step's note replaces it.
  const std::uint64_t now = engine() ? engine()->tickCount() : 0;
  if (note_.empty() || goneTick_ != now) gone_.clear();
  goneTick_ = now;
  gone_.push_back(noteName(item.kind()));
  showNote();
}

void RoomCues::showNote() {
  std::string words;
  for (std::size_t i = 0; i < gone_.size(); ++i) {
    if (i > 0) words += i + 1 == gone_.size() ? " and " : ", ";
    words += gone_[i];
  }
  note_ = words + " left the tray";
  noteLeft_ = kTrayNoteTicks;
  visible = true;
  showBarCaption(false);
}

// The note stands in place of the bar's caption while it shows.
void RoomCues::showBarCaption(bool shown) {
  if (rt::Node* bar = holder() ? holder()->child("botmb") : nullptr)
    if (rt::Node* label = bar->child("label")) label->visible = shown;
}

void RoomCues::attemptEnded() { hideNote(); }

void RoomCues::hideNote() {
  gone_.clear();
  note_.clear();
  noteLeft_ = 0;
  visible = false;
  showBarCaption(true);
}

const rt::Look* RoomCues::look() const {
  if (note_.empty()) return nullptr;
  shown_ = rt::Look{};
  shown_.w = kTrayNoteArea.r - kTrayNoteArea.l;
  shown_.h = kTrayNoteArea.b - kTrayNoteArea.t;
  shown_.rgba = kNoteRgba;
  shown_.label = note_;
  return &shown_;
}

RoomCues* cuesOf(const Room& room) { return dynamic_cast<RoomCues*>(room.child("cueMc")); }

}  // namespace frame
