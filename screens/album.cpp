/*
 * Builds the album: two side-by-side pages of entries, a bar that pages between them, and a detail
 * clip above both that is closed on frame 1. An entry reads its progress from the store and either
 * stays on its not-seen frame or jumps to frame 2, where the first tap records the opening and
 * every tap sends the detail clip to that entry's frame. A scene's close button, or a touch on a
 * replay's last frame, sends the detail clip back to frame 1. Arrows and swipes only change the
 * page number p; a tick handler eases the pages towards it.
 */
#include "screens/album.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/clear.h"
#include "frame/failure.h"
#include "frame/press_button.h"
#include "screens/frame_picture.h"
#include "screens/press_buttons.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace screens {

namespace {

using shell::place;
using shell::still;

using shell::kScreenH;
using shell::kScreenW;

// Entries: 3 columns, 4 rows on each page.
constexpr int kColumns = 3;
constexpr double kEntryW = 170, kEntryH = 180;
// The steps leave a gap of 20 both ways (190 - 170 and 200 - 180). The fourth row starts at 150 +
// 3 * 200 = 750 and ends at 930, above the bar at 960.
constexpr double kGridX = 45, kGridY = 150, kStepX = 190, kStepY = 200;
// The bar runs from here to the foot of the screen. Its buttons, placed relative to it, cover y
// 970 to 1060 on screen, which keeps them 20 above the banner.
constexpr double kBarY = 960;
// The pager's buttons stand clear of the advert banner along the foot
// (its top at y 1080).
constexpr double kBarButtonY = 10, kBarButtonH = 90;

// Entry k opens detail frame k + 1, so 22 entries end at frame 23 and the replays follow directly.
// Another scene entry would move this total and both replay frames below.
constexpr int kDetailFrames = 25;
constexpr int kOpeningReplayFrame = 24, kEndingReplayFrame = 25;

// Which picture each album key stands for, by entry number.
struct SceneRow {
  std::string className;
  // Also the store key that holds the entry's progress, so changing how it is formed would cut
  // entries off from values already stored.
  std::string key;
  std::string picture;  // "clear picture 1", "failure picture 1" ...
  std::string caption;  // what it shows
  std::string emoji;    // what the placeholder draws for the picture
};

// Returns the row for entry k, counted from 1, and throws std::out_of_range for any other number.
// The reference stays good for the rest of the run because the table is static.
const SceneRow& sceneRow(int k) {
  // Filled once, on the first call, so the picture tables it reads are not needed any earlier.
  // Entry 3, for example, has {'f', 2}: it gets the key "fcat3", the name "failure picture 2" and
  // the caption and emoji of failurePicture(2).
  static const std::array<SceneRow, AlbumSceneEntry::kEntries> rows = [] {
    // The picture of fcat<k>: 'c' n = clear picture n, 'f' n = failure picture n.
    static constexpr std::pair<char, int> kPictures[AlbumSceneEntry::kEntries] = {
        {'c', 1}, {'f', 1}, {'f', 2},  {'c', 2},  {'f', 3},  {'c', 3},  {'f', 4}, {'c', 4},
        {'f', 5}, {'f', 6}, {'c', 5},  {'c', 6},  {'f', 7},  {'f', 8},  {'c', 7}, {'c', 8},
        {'f', 9}, {'f', 10}, {'f', 11}, {'f', 12}, {'f', 13}, {'f', 14}};
    std::array<SceneRow, AlbumSceneEntry::kEntries> r;
    for (int i = 1; i <= AlbumSceneEntry::kEntries; ++i) {
      const auto [kind, n] = kPictures[i - 1];
      SceneRow& s = r[static_cast<std::size_t>(i - 1)];
      s.className = "AlbumSceneEntry" + std::to_string(i);
      s.key = "fcat" + std::to_string(i);
      s.picture = std::string(kind == 'c' ? "clear" : "failure") + " picture " + std::to_string(n);
      const frame::ScenePicture& shown =
          kind == 'c' ? frame::clearPicture(n) : frame::failurePicture(n);
      s.caption = shown.caption;
      s.emoji = shown.emoji;
    }
    return r;
  }();
  if (k < 1 || k > AlbumSceneEntry::kEntries)
    throw std::out_of_range("no album scene entry " + std::to_string(k) +
                            " (entries run 1 to 22)");
  return rows[static_cast<std::size_t>(k - 1)];
}

// --- content ------------------------------------------------------------------------

// The NEW mark: drawn over the entry's corner, but the tap goes to the button.
const rt::ClipDef& newMarkDef() {
  // The mark is its picture alone: too small for a label beneath.
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::stillDef("AlbumNewMark", 70, 36, 0xe74c3cff, "NEW");
    c.looks.front().look.label.clear();
    return shell::withPicture(std::move(c), "🆕");
  }();
  return d;
}
// The mark lies over the button, so it must not be touchable; otherwise a tap on that corner would
// land on the mark, which has no handler.
rt::NodePtr makeNewMark() {
  auto n = rt::make<rt::Clip>(newMarkDef());
  n->touchable = false;
  return n;
}

// Builds each button's definition on first use and keeps it. k must already be known to lie in 1
// to 22, since the array is indexed before sceneRow gets a chance to throw; AlbumSceneEntry::def
// makes that check before any button is made.
const rt::ClipDef& sceneButtonDef(int k) {
  static std::array<std::unique_ptr<rt::ClipDef>, AlbumSceneEntry::kEntries> defs;
  auto& d = defs[static_cast<std::size_t>(k - 1)];
  if (!d)
    d = std::make_unique<rt::ClipDef>(shell::withPicture(
        shell::stillDef("AlbumEntryButton", kEntryW, kEntryH, 0x2e86c1ff,
                        sceneRow(k).caption.c_str()),
        sceneRow(k).emoji));
  return *d;
}

// An entry's two frames: frame 1 the not-seen look, frame 2 the button with
// the NEW mark above it.
rt::ClipDef entryDef(const std::string& className, const std::string& label,
                     rt::Placement::Maker button) {
  rt::ClipDef d;
  d.className = className;
  d.frames = 2;
  d.looks.push_back(shell::withPicture(
      shell::look(1, 1, kEntryW, kEntryH, 0x95a5a6ff, label + "\nnot seen"), "❔"));
  // The button and the mark are placed on frame 2 only, so an entry can find them by name, and
  // attach its click handler, only once it has reached that frame.
  d.children.push_back(place("st1Btn", 2, 2, 0, 0, 0, std::move(button)));
  // The mark is 70 wide, so starting at 170 - 74 = 96 it ends at 166 and leaves a margin of 4 at
  // the right, the same as at the top.
  d.children.push_back(place("newMc", 2, 2, kEntryW - 74, 4, 1, makeNewMark));
  return d;
}

const rt::ClipDef& openingButtonDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("AlbumEntryButton", kEntryW, kEntryH, 0x1abc9cff, "opening\nreplay"), "🎬");
  return d;
}
const rt::ClipDef& endingButtonDef() {
  static const rt::ClipDef d = shell::withPicture(
      frame::pressButtonDef("AlbumPressButton", kEntryW, kEntryH, 0x1abc9cff, "ending\nreplay"),
      "🎬");
  return d;
}

// Page i holds 11 scene entries and a movie entry, in reading order.
rt::ClipDef pageDef(int i) {
  rt::ClipDef d;
  d.className = "AlbumPage" + std::to_string(i);
  d.staysPut = true;
  // Page 1 holds scenes 1 to 11 and page 2 scenes 12 to 22; slot 11, the last on either page, goes
  // to the movie entry.
  const int first = i == 1 ? 1 : 12;
  for (int slot = 0; slot < 12; ++slot) {
    // The remainder gives the column and the quotient the row. Slot 4 is column 1, row 1, so it
    // lands at x 45 + 190 = 235 and y 150 + 200 = 350.
    const double x = kGridX + kStepX * (slot % kColumns), y = kGridY + kStepY * (slot / kColumns);
    if (slot < 11) {
      const int k = first + slot;
      d.children.push_back(place("entry" + std::to_string(k), 1, 1, x, y, slot,
                                 [k] { return rt::make<AlbumSceneEntry>(k); }));
    } else if (i == 1) {
      d.children.push_back(place("opEntry", 1, 1, x, y, slot, rt::maker<AlbumOpeningEntry>()));
    } else {
      d.children.push_back(place("endEntry", 1, 1, x, y, slot, rt::maker<AlbumEndingEntry>()));
    }
  }
  return d;
}
const rt::ClipDef& page1Def() {
  static const rt::ClipDef d = pageDef(1);
  return d;
}
const rt::ClipDef& page2Def() {
  static const rt::ClipDef d = pageDef(2);
  return d;
}

// The scene's picture over the detail clip, following its frame.
const rt::ClipDef& detailPictureDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "AlbumDetailPicture";
    c.staysPut = true;
    // These looks are numbered by the detail clip's frames, not from 1, so the picture for scene k
    // sits on k + 1. This must stay in step with the looks in detailDef.
    for (int k = 1; k <= AlbumSceneEntry::kEntries; ++k)
      c.looks.push_back(shell::withPicture(
          shell::look(k + 1, k + 1, 400, 400, 0xfdf6e3ff, sceneRow(k).caption),
          sceneRow(k).emoji));
    return c;
  }();
  return d;
}

// The detail clip: closed on frame 1; frames 2..23 a scene picture over the
// whole screen with the detail panel; 24 and 25 the replays.
const rt::ClipDef& detailDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "AlbumDetailClip";
    c.frames = kDetailFrames;
    c.staysPut = true;
    for (int k = 1; k <= AlbumSceneEntry::kEntries; ++k)
      c.looks.push_back(shell::look(k + 1, k + 1, kScreenW, kScreenH, 0x212f3dff,
                                    "album: scene " + std::to_string(k)));
    // The picture and the panel span frames 2 to 23 and so are absent on the replay frames, where
    // there is no close button and the replay itself returns to frame 1.
    c.children.push_back(place("pic", 2, AlbumSceneEntry::kEntries + 1, 120, 250, 0,
                               [] { return rt::make<FramePicture>(detailPictureDef()); }));
    c.children.push_back(
        place("panel", 2, AlbumSceneEntry::kEntries + 1, 0, 0, 0, rt::maker<AlbumDetailPanel>()));
    c.children.push_back(place("opReplay", kOpeningReplayFrame, kOpeningReplayFrame, 0, 0, 0,
                               rt::maker<AlbumOpeningMovieAnim>()));
    c.children.push_back(place("endReplay", kEndingReplayFrame, kEndingReplayFrame, 0, 0, 0,
                               rt::maker<AlbumEndingMovieAnim>()));
    return c;
  }();
  return d;
}

const rt::ClipDef& closeDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("AlbumCloseButton", 200, 90, 0x28b463ff, "close"), "❌");
  return d;
}
const rt::ClipDef& backDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("AlbumBackButton", 180, kBarButtonH, 0x5d6d7eff, "back"), "🔙");
  return d;
}
const rt::ClipDef& leftDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("AlbumLeftButton", 130, kBarButtonH, 0xf39c12ff, "previous"), "⬅️");
  return d;
}
const rt::ClipDef& rightDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("AlbumRightButton", 130, kBarButtonH, 0xf39c12ff, "next"), "➡️");
  return d;
}

// Accepts null, so callers can pass the result of a child lookup straight in.
void show(rt::Node* n, bool v) {
  if (n) n->visible = v;
}

// Gives null when n is null or is not an AlbumScreen, so the pager bar has to test the result
// before using it.
AlbumScreen* albumOf(rt::Node* n) { return dynamic_cast<AlbumScreen*>(n); }

}  // namespace

// --- Album screen ------------------------------------------------------------------------

AlbumScreen::AlbumScreen() : Clip(def()) {}

const rt::ClipDef& AlbumScreen::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::withPicture(
        shell::boxDef("AlbumScreen", 1, kScreenW, kScreenH, 0xf4efe2ff, "album"), "📖");
    // Children are placed with rising depth: pages, then bar, then the detail clip, which
    // therefore covers everything else while open. The names matter, since page(), plof1Mc() and
    // the path lookups find the children by them.
    c.children.push_back(place("room1", 1, 1, 0, 0, 0, still(&page1Def)));
    c.children.push_back(place("room2", 1, 1, 720, 0, 1, still(&page2Def)));
    c.children.push_back(place("ss", 1, 1, 0, kBarY, 2, rt::maker<AlbumPagerBar>()));
    c.children.push_back(place("plof1Mc", 1, 1, 0, 0, 3, still(&detailDef)));
    return c;
  }();
  return d;
}

rt::Node* AlbumScreen::page(int i) const { return child("room" + std::to_string(i)); }

rt::Clip* AlbumScreen::plof1Mc() const { return childAs<rt::Clip>("plof1Mc"); }

// The paging values must be set before fMove(), which computes positions from them. Gesture mode
// is switched on here because swipes are delivered only in that mode, and the mode is global and
// stays as the last screen left it.
void AlbumScreen::onFrame(int f) {
  if (f != 1) return;
  stop();
  rt::Engine* e = engine();
  if (rt::Node* r = path("ss.rightBtn"))
    e->on(r, rt::Ev::Click, "rightBtnClick", [this](const rt::Touch&) { nextPage(); });
  if (rt::Node* l = path("ss.leftBtn"))
    e->on(l, rt::Ev::Click, "leftBtnClick", [this](const rt::Touch&) { previousPage(); });
  pMax = 2;
  p = 1;
  textCalm = 1.8;
  w = 720;
  fMove();
  e->setMode(rt::InputMode::Gesture);
  e->onSwipe(this, "swipe", [this](int dir) { onSwipe(dir); });
}

// Puts the pages in place at once, without easing. The first page is set from p and each later one
// sits w to the right of its neighbour: with p = 2 the first goes to -720 and the second to 0.
void AlbumScreen::fMove() {
  rt::Node* first = page(1);
  if (first) first->x = -static_cast<double>(w) * (p - 1);
  for (int i = 2; i <= pMax; ++i) {
    rt::Node* prev = page(i - 1);
    if (rt::Node* cur = page(i); cur && prev) cur->x = prev->x + w;
  }
  // The bar's frame number is the page number, and that frame decides which arrow is visible.
  if (auto* bar = childAs<rt::Clip>("ss")) bar->jumpStop(p);
}

// Runs once per tick and covers 1 / textCalm of the distance still left, so the slide starts fast
// and slows down. Going from page 1 to page 2 the first page moves from 0 to -400, then to about
// -578, closing in on -720. Only the first page is eased; the others are set from it, which keeps
// them exactly w apart.
void AlbumScreen::eMove() {
  const double target = -static_cast<double>(w) * (p - 1);
  if (rt::Node* first = page(1)) first->x += (target - first->x) / textCalm;
  for (int i = 2; i <= pMax; ++i) {
    rt::Node* prev = page(i - 1);
    if (rt::Node* cur = page(i); cur && prev) cur->x = prev->x + w;
  }
  if (auto* bar = childAs<rt::Clip>("ss")) bar->jumpStop(p);
}

// Only p changes here; the movement comes from eMove, which reads p afresh on each tick. Calling
// onTick again while the handler is registered changes nothing, so repeated taps do not speed up
// the slide. Reaching the target does not remove the handler; a call at the last page does.
void AlbumScreen::nextPage() {
  if (p < pMax) {
    engine()->onTick(this, "eMove", [this] { eMove(); });
    ++p;
  } else {
    engine()->offTick(this, "eMove");
  }
}

// Mirror of nextPage(), sharing the same tick handler name, so turning back during a slide just
// gives the running handler a new target.
void AlbumScreen::previousPage() {
  if (p > 1) {
    engine()->onTick(this, "eMove", [this] { eMove(); });
    --p;
  } else {
    engine()->offTick(this, "eMove");
  }
}

// The content follows the finger: a swipe to the left (-1) brings in the page on the right. A
// direction of 0 is ignored.
void AlbumScreen::onSwipe(int dir) {
  if (dir == -1)
    nextPage();
  else if (dir == 1)
    previousPage();
}

// Drops the arrow handlers that onFrame added, using the same targets and names. The pager bar
// calls it when the album is being left.
void AlbumScreen::Reset() {
  rt::Engine* e = engine();
  if (rt::Node* r = path("ss.rightBtn")) e->off(r, rt::Ev::Click, "rightBtnClick");
  if (rt::Node* l = path("ss.leftBtn")) e->off(l, rt::Ev::Click, "leftBtnClick");
}

// --- Pager bar ----------------------------------------------------------------------------

AlbumPagerBar::AlbumPagerBar() : Clip(def()) {}

const rt::ClipDef& AlbumPagerBar::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("AlbumPagerBar", 2, kScreenW, kScreenH - kBarY, 0x34495eff, " ");
    // All three buttons span both frames and are hidden through their visible flag instead of
    // being left out of a frame, so the arrow handlers that AlbumScreen attached once go on
    // working as the bar changes frame.
    c.children.push_back(place("backBtn", 1, 2, 30, kBarButtonY, 0, still(&backDef)));
    c.children.push_back(place("leftBtn", 1, 2, 320, kBarButtonY, 1, still(&leftDef)));
    c.children.push_back(place("rightBtn", 1, 2, 480, kBarButtonY, 2, still(&rightDef)));
    return c;
  }();
  return d;
}

// Frame 1 means the first page, where only the next arrow is useful, and frame 2 the last, where
// only the previous one is. Entering a frame again registers the back handler under the same key,
// which changes nothing.
void AlbumPagerBar::onFrame(int f) {
  stop();
  if (f == 1) parentObject = albumOf(holder());
  show(child("leftBtn"), f == 2);
  show(child("rightBtn"), f == 1);
  if (rt::Node* back = child("backBtn"))
    engine()->on(back, rt::Ev::Click, "backBtnClick", [this](const rt::Touch&) { backBtnClick(); });
}

void AlbumPagerBar::off() {
  if (rt::Node* back = child("backBtn")) engine()->off(back, rt::Ev::Click, "backBtnClick");
  if (AlbumScreen* album = parentObject.get()) album->Reset();
}

// The handlers come off before the jump, because off() finds the button and the album through the
// tree, and both must still be in place.
void AlbumPagerBar::backBtnClick() {
  off();
  shell::app(*this).jumpStop("select");
}

// --- Detail panel ---------------------------------------------------------------------------

AlbumDetailPanel::AlbumDetailPanel() : Clip(def()) {}

const rt::ClipDef& AlbumDetailPanel::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "AlbumDetailPanel";
    c.children.push_back(place("closeBtn", 1, 1, 220, 970, 0, still(&closeDef)));
    return c;
  }();
  return d;
}

void AlbumDetailPanel::onFrame(int f) {
  if (f != 1) return;
  stop();
  parentObject = dynamic_cast<rt::Clip*>(holder());
  if (rt::Node* close = child("closeBtn"))
    engine()->on(close, rt::Ev::Click, "closeBtnClick",
                 [this](const rt::Touch&) { closeBtnClick(); });
}

void AlbumDetailPanel::closeBtnClick() { reSet(); }

// Removes the click handler first, since the jump takes the detail clip to frame 1, where the
// panel has no place. With the parent gone the jump is skipped.
void AlbumDetailPanel::reSet() {
  if (rt::Node* close = child("closeBtn")) engine()->off(close, rt::Ev::Click, "closeBtnClick");
  if (rt::Clip* detail = parentObject.get()) detail->jumpStop(1);
}

// --- Scene entries -----------------------------------------------------------------------------

std::string AlbumSceneEntry::className(int k) { return sceneRow(k).className; }
std::string AlbumSceneEntry::key(int k) { return sceneRow(k).key; }
std::string AlbumSceneEntry::picture(int k) { return sceneRow(k).picture; }
std::string AlbumSceneEntry::caption(int k) { return sceneRow(k).caption; }

// Definitions are built on first use, one per entry. The sceneRow call has to come before the
// array is indexed, as it is what rejects a number outside 1 to 22.
const rt::ClipDef& AlbumSceneEntry::def(int k) {
  static std::array<std::unique_ptr<rt::ClipDef>, kEntries> defs;
  (void)sceneRow(k);  // checks the number
  auto& d = defs[static_cast<std::size_t>(k - 1)];
  if (!d)
    d = std::make_unique<rt::ClipDef>(entryDef(className(k), "scene " + std::to_string(k), [k] {
      // k is captured by value because this maker is kept in the definition and runs later, when
      // an entry reaches frame 2.
      return rt::make<rt::Clip>(sceneButtonDef(k));
    }));
  return *d;
}

AlbumSceneEntry::AlbumSceneEntry(int k) : Clip(def(k)), k_(k) {}

// Frame 1 fetches the store and decides: a value below 1 leaves the entry on its not-seen look,
// with no button to tap, and 1 or more moves it to frame 2. Frame 2 relies on the store pointer
// set by frame 1.
void AlbumSceneEntry::onFrame(int f) {
  stop();
  if (f == 1) {
    shell::AppRoot& root = shell::app(*this);
    appid = root.appId();
    so = &root.openStore();
    i = so->integer(key(k_));
    if (i >= 1) jumpStop(2);
  } else if (f == 2) {
    parentObject = nearest<AlbumScreen>();
    setUp();
    if (rt::Node* b = child("st1Btn"))
      engine()->on(b, rt::Ev::Click, "st1BtnClick", [this](const rt::Touch&) { st1BtnClick(); });
  }
}

// Reads the value again so that the mark matches the store: 1 means unlocked but not yet opened
// and shows NEW, while 2 hides it.
void AlbumSceneEntry::setUp() {
  if (so) i = so->integer(key(k_));
  show(child("newMc"), i == 1);
}

// The first tap turns 1 into 2, and setUp() then hides the mark and refreshes i, so later taps
// write nothing. Every tap opens the picture: entry 5 sends the detail clip to frame 6.
void AlbumSceneEntry::st1BtnClick() {
  if (i == 1) {
    if (so) so->put(key(k_), std::int32_t{2});
    setUp();
  }
  if (AlbumScreen* album = parentObject.get())
    if (rt::Clip* detail = album->plof1Mc()) detail->jumpStop(k_ + 1);
}

// --- Opening and ending entries ------------------------------------------------------------------

const MovieEntryInfo AlbumOpeningEntry::kInfo{"AlbumOpeningEntry", "opflag", "opflag2", 1,
                                              kOpeningReplayFrame, "opening"};
// The two movies record different opened values, 1 for the opening and 2 for the ending, but the
// entry only tests whether the count is above 0.
const MovieEntryInfo AlbumEndingEntry::kInfo{"AlbumEndingEntry", "endflag", "endflag2", 2,
                                             kEndingReplayFrame, "ending"};

// Definitions are cached by class name, so each kind of movie entry needs a name of its own. The
// ending is recognised by its detail frame and gets a press button, while the other kind gets a
// still one.
const rt::ClipDef& AlbumMovieEntry::defFor(const MovieEntryInfo& info) {
  static std::map<std::string, std::unique_ptr<rt::ClipDef>> defs;
  auto& d = defs[info.className];
  if (!d) {
    const bool ending = info.detailFrame == kEndingReplayFrame;
    rt::Placement::Maker button;
    if (ending)
      button = [] { return rt::make<AlbumPressButton>(endingButtonDef()); };
    else
      button = still(&openingButtonDef);
    d = std::make_unique<rt::ClipDef>(entryDef(info.className, info.label, std::move(button)));
  }
  return *d;
}

AlbumMovieEntry::AlbumMovieEntry(const MovieEntryInfo& info) : Clip(defFor(info)), info_(info) {}

// Works like a scene entry but with two store keys: a flag decides whether the entry is revealed
// at all, and a separate count, read in setUp(), decides whether it still carries the NEW mark.
void AlbumMovieEntry::onFrame(int f) {
  stop();
  if (f == 1) {
    shell::AppRoot& root = shell::app(*this);
    appid = root.appId();
    so = &root.openStore();
    i = so->flag(info_.shownKey);
    if (i) jumpStop(2);
  } else if (f == 2) {
    parentObject = nearest<AlbumScreen>();
    setUp();
    if (rt::Node* b = child("st1Btn"))
      engine()->on(b, rt::Ev::Click, "st1BtnClick", [this](const rt::Touch&) { st1BtnClick(); });
  }
}

void AlbumMovieEntry::setUp() {
  if (so) count = so->integer(info_.openedKey);
  show(child("newMc"), count <= 0);
}

// Writes the opened value only while the count is 0 or less. setUp() reads it back, which hides
// the mark and stops later taps from writing again; the replay opens on every tap.
void AlbumMovieEntry::st1BtnClick() {
  if (count <= 0) {
    if (so) so->put(info_.openedKey, info_.opened);
    setUp();
  }
  if (AlbumScreen* album = parentObject.get())
    if (rt::Clip* detail = album->plof1Mc()) detail->jumpStop(info_.detailFrame);
}

AlbumOpeningEntry::AlbumOpeningEntry() : AlbumMovieEntry(kInfo) {}
AlbumEndingEntry::AlbumEndingEntry() : AlbumMovieEntry(kInfo) {}

// --- Replays ----------------------------------------------------------------------------------------

AlbumReplayAnim::AlbumReplayAnim(const rt::ClipDef& def, std::string caption)
    : MovieAnim(def, std::move(caption)) {}

// Does nothing until the last frame, so the movie plays through and a touch before then does not
// close it through this handler. On the last frame it stops and waits for a touch to end.
void AlbumReplayAnim::onFrame(int f) {
  if (f != totalFrames()) return;
  stop();
  atLastFrame();
  rt::Engine* e = engine();
  e->setMode(rt::InputMode::TouchPoint);
  e->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
}

// The replay is a child of the detail clip, so its holder is the clip to close; the handler is
// removed before the jump takes that clip away from the replay's frame.
void AlbumReplayAnim::onTouchEnd() {
  engine()->off(this, rt::Ev::TouchEnd, "onTouchEnd");
  if (auto* detail = dynamic_cast<rt::Clip*>(holder())) detail->jumpStop(1);
}

AlbumOpeningMovieAnim::AlbumOpeningMovieAnim() : AlbumReplayAnim(def(), "opening replay") {}

const rt::ClipDef& AlbumOpeningMovieAnim::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = movieDef("AlbumOpeningMovieAnim", kFrames, 0x17202aff);
    // Its last frame waits for the touch that closes it, and says so.
    addCards(c, openingCards(), 1, kFrames - 1);
    // The ordinary cards stop one frame earlier, leaving the final frame to this card alone, which
    // is the frame where AlbumReplayAnim stops and waits.
    addCards(c, replayLastCard(), kFrames, kFrames, "lastCard");
    return c;
  }();
  return d;
}

AlbumEndingMovieAnim::AlbumEndingMovieAnim() : AlbumReplayAnim(def(), "ending replay") {}

const rt::ClipDef& AlbumEndingMovieAnim::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = movieDef("AlbumEndingMovieAnim", kFrames, 0x4a235aff);
    // The last frame as the ending's first showing has it.
    addCards(c, endingCards(), 1, kFrames - 1);
    addCards(c, endingLastCard(), kFrames, kFrames, "lastCard");
    return c;
  }();
  return d;
}

void AlbumEndingMovieAnim::sePlay() { shell::sound(*this, "seicouSE"); }

}  // namespace screens
