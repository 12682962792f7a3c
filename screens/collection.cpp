/*
 * Shows prizes and keeps track of which are owned. Each prize has one stored number: below 1 it is
 * locked, 1 means owned but not yet tapped in the collection, 2 means tapped. The full-screen
 * displays write the 1 when they first show a prize; the entries in the grid read it to unlock,
 * and write the 2 on the first tap. The same two displays serve the capsule machine, which sends
 * them to a drawn frame, and the collection screen, where a tapped entry sends its sibling display
 * to the prize's frame.
 */
#include "screens/collection.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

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
constexpr double kEntryW = 135, kEntryH = 150;

// The display's new mark: frame 1 shows it, frame 2 shows none.
const rt::ClipDef& displayMarkDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "PrizeNewMark";
    c.frames = 2;
    c.staysPut = true;
    c.looks.push_back(shell::withPicture(shell::look(1, 1, 140, 60, 0xd62828ff, "NEW"), "🆕"));
    return c;
  }();
  return d;
}

// The picture of each prize, by number.
const char* prizePicture(int k) {
  // Prize k sits at index k - 1, with the rare ones last: 17 is the gem. A number outside the
  // table gets the question mark, as locked entries do.
  static constexpr const char* kPictures[kPrizes] = {
      "🧸", "🎈", "🪁", "🎀", "🧩", "🪀", "🎨", "🖍️", "🎺", "🥁",
      "🪅", "🎏", "🐚", "🍩", "🍭", "🧁", "💎", "👑", "🦄", "🌈"};
  return k >= 1 && k <= kPrizes ? kPictures[k - 1] : "❓";
}

constexpr double kPrizePictureSide = 400;

// The prize's picture over a display, following the display's frame.
const rt::ClipDef& prizePictureDef(int frames, int firstPrize, const char* kind) {
  // Kept by first prize alone, so the frame count and kind of the first call hold for later calls
  // with the same number. The definitions live until the program ends, so the returned reference
  // can be kept.
  static std::map<int, std::unique_ptr<rt::ClipDef>> defs;
  auto& d = defs[firstPrize];
  if (!d) {
    d = std::make_unique<rt::ClipDef>();
    d->className = "PrizePicture";
    d->staysPut = true;
    for (int f = 2; f <= frames; ++f) {
      // Frame 1 is the empty one, so frame 2 carries the first prize. With a first prize of 1,
      // frame 10 shows prize 9.
      const int k = firstPrize + f - 2;
      d->looks.push_back(shell::withPicture(
          shell::look(f, f, kPrizePictureSide, kPrizePictureSide, 0xffffffff,
                      std::string(kind) + " " + std::to_string(k)),
          prizePicture(k)));
    }
  }
  return *d;
}

// One full-screen prize picture per frame from frame 2 on; frame 1 draws nothing.
rt::ClipDef displayDef(const char* className, int frames, int firstPrize, std::uint32_t rgba,
                       const char* kind) {
  rt::ClipDef c;
  c.className = className;
  c.frames = frames;
  for (int f = 2; f <= frames; ++f) {
    const int k = firstPrize + f - 2;
    c.looks.push_back(shell::look(f, f, kScreenW, kScreenH, rgba,
                                  std::string(kind) + " " + std::to_string(k)));
  }
  const rt::ClipDef& picture = prizePictureDef(frames, firstPrize, kind);
  // The maker holds a reference past the end of this function, which works because the picture
  // definitions are static.
  c.children.push_back(place("pic", 2, frames, (kScreenW - kPrizePictureSide) / 2, 300, 0,
                             [&picture] { return rt::make<FramePicture>(picture); }));
  c.children.push_back(place("newMc", 2, frames, 450, 180, 1, still(&displayMarkDef)));
  // Like the picture and the mark, the close control starts at frame 2, so a display resting on
  // frame 1 shows nothing at all.
  c.children.push_back(place("closeBtn", 2, frames, (kScreenW - 120) / 2, 920, 2,
                             rt::maker<PrizeCloseButton>()));
  return c;
}

const rt::ClipDef& entryMarkDef() {
  // The mark is its picture alone: too small for a label beneath.
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::stillDef("EntryNewMark", 60, 30, 0xd62828ff, "NEW");
    c.looks.front().look.label.clear();
    return shell::withPicture(std::move(c), "🆕");
  }();
  return d;
}

const rt::ClipDef& entryAreaDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "EntryTouchArea";
    c.staysPut = true;
    c.looks.push_back(shell::hitArea(1, 1, kEntryW, kEntryH));
    return c;
  }();
  return d;
}

const rt::ClipDef& backDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("CollectionBackButton", 200, 80, 0x6c757dff, "back"), "🔙");
  return d;
}

}  // namespace

// The one place the key is built, shared by displays and entries; prize 7 gives "gt7". Changing it
// would cut players off from the prizes already stored.
std::string prizeKey(int k) { return "gt" + std::to_string(k); }

// --- Displays ------------------------------------------------------------------------

PrizePanel::PrizePanel(const rt::ClipDef& def, int firstPrize)
    : rt::Clip(def), firstPrize_(firstPrize) {}

// Each arrival at a picture frame settles ownership. A value below 1 becomes 1 and the NEW mark
// shows; otherwise the store is left alone and the mark is hidden. A repeated draw therefore never
// turns a 2 back into a 1.
void PrizePanel::onFrame(int f) {
  stop();
  if (f == 1) {
    store_ = &shell::store(*this);
    return;
  }
  const int k = prizeOf(f);
  if (k < 1 || k > kPrizes) return;
  // Covers a jump to a picture frame before frame 1 has set the store.
  if (!store_) store_ = &shell::store(*this);
  auto* mark = childAs<rt::Clip>("newMc");
  if (store_->integer(prizeKey(k)) < 1) {
    store_->put(prizeKey(k), std::int32_t{1});
    if (mark) mark->jumpStop(1);
  } else if (mark) {
    mark->jumpStop(2);
  }
}

CapsuleNormalPrizePanel::CapsuleNormalPrizePanel() : PrizePanel(def(), kFirstPrize) {}

// 17 frames are the empty one and 16 prizes. The count has to match kNormalPrizes, whose draws run
// from 2 to 17, and the pgNMc rows of the entry table.
const rt::ClipDef& CapsuleNormalPrizePanel::def() {
  static const rt::ClipDef d =
      displayDef("CapsuleNormalPrizePanel", 17, kFirstPrize, 0xa8dadcff, "prize");
  return d;
}

CapsuleRarePrizePanel::CapsuleRarePrizePanel() : PrizePanel(def(), kFirstPrize) {}

// 5 frames are the empty one and 4 prizes, matching kRarePrizes and draws from 2 to 5.
const rt::ClipDef& CapsuleRarePrizePanel::def() {
  static const rt::ClipDef d =
      displayDef("CapsuleRarePrizePanel", 5, kFirstPrize, 0xffd166ff, "rare prize");
  return d;
}

// --- Entries -------------------------------------------------------------------------

const std::array<CollectionEntryInfo, kPrizes>& collectionEntries() {
  // Each row gives the prize number, the display's name on the screen and the frame to open. The
  // frame is the prize number plus 1 for normal prizes and minus 15 for rare ones, so prize 20
  // opens frame 5. These frames must agree with the ones the displays give their prizes, or a tap
  // would open the wrong picture.
  static const std::array<CollectionEntryInfo, kPrizes> t = {{
      {1, "pgNMc", 2},   {2, "pgNMc", 3},   {3, "pgNMc", 4},   {4, "pgNMc", 5},
      {5, "pgNMc", 6},   {6, "pgNMc", 7},   {7, "pgNMc", 8},   {8, "pgNMc", 9},
      {9, "pgNMc", 10},  {10, "pgNMc", 11}, {11, "pgNMc", 12}, {12, "pgNMc", 13},
      {13, "pgNMc", 14}, {14, "pgNMc", 15}, {15, "pgNMc", 16}, {16, "pgNMc", 17},
      {17, "pgRMc", 2},  {18, "pgRMc", 3},  {19, "pgRMc", 4},  {20, "pgRMc", 5},
  }};
  return t;
}

// The base is built before k_, so def() gets the raw number and does its own check. Both fall back
// to prize 1, which keeps the picture and the stored key in step.
CollectionEntry::CollectionEntry(int k)
    : rt::Clip(def(k)), k_(k >= 1 && k <= kPrizes ? k : 1) {}

const rt::ClipDef& CollectionEntry::def(int k) {
  // All the definitions are built on the first call and the vector never changes afterwards, so
  // the references handed out stay valid.
  static const std::vector<rt::ClipDef> defs = [] {
    std::vector<rt::ClipDef> v;
    for (int i = 1; i <= kPrizes; ++i) {
      rt::ClipDef c;
      c.className = "CollectionPrizeEntry" + std::to_string(i);
      c.frames = 2;
      c.looks.push_back(
          shell::withPicture(shell::look(1, 1, kEntryW, kEntryH, 0xadb5bdff, "locked"), "❓"));
      c.looks.push_back(shell::withPicture(
          shell::look(2, 2, kEntryW, kEntryH, i > 16 ? 0xffd166ff : 0xa8dadcff,
                      "prize " + std::to_string(i)),
          prizePicture(i)));
      c.children.push_back(place("newMc", 2, 2, kEntryW - 62, 2, 1, still(&entryMarkDef)));
      c.children.push_back(place("st1Btn", 2, 2, 0, 0, 2, still(&entryAreaDef)));
      v.push_back(std::move(c));
    }
    return v;
  }();
  if (k < 1 || k > kPrizes) k = 1;
  return defs[static_cast<std::size_t>(k - 1)];
}

// Frame 1 is the locked look and also the test: an owned prize moves on to frame 2 at once. The
// touch area exists only on frame 2, so a locked entry cannot be tapped. Ownership is tested on
// arrival at frame 1 only.
void CollectionEntry::onFrame(int f) {
  stop();
  if (f == 1) {
    value = shell::store(*this).integer(prizeKey(info().prize));
    if (value >= 1) jumpStop(2);
  } else if (f == 2) {
    setUp();
    if (rt::Node* b = child("st1Btn"))
      engine()->on(b, rt::Ev::Click, "st1BtnClick", [this](const rt::Touch&) { st1BtnClick(); });
  }
}

void CollectionEntry::setUp() {
  value = shell::store(*this).integer(prizeKey(info().prize));
  // Shown for exactly 1: a prize owned but not yet tapped here.
  if (rt::Node* m = child("newMc")) m->visible = value == 1;
}

// The first tap stores 2 and calls setUp() to read it back, which hides the mark; later taps skip
// this. The display then finds a value of at least 1, so it shows no NEW mark of its own.
void CollectionEntry::st1BtnClick() {
  if (value == 1) {
    shell::store(*this).put(prizeKey(info().prize), std::int32_t{2});
    setUp();
  }
  // The displays are children of the screen, not of the entry, so they are looked up through the
  // holder.
  if (rt::Node* screen = holder())
    if (auto* d = screen->childAs<rt::Clip>(info().display)) d->jumpStop(info().frame);
}

// --- Screen ---------------------------------------------------------------------------

CollectionScreen::CollectionScreen() : rt::Clip(def()) {}

const rt::ClipDef& CollectionScreen::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "CollectionScreen";
    c.frames = 1;
    c.looks.push_back(shell::withPicture(
        shell::look(1, 1, kScreenW, kScreenH, 0xf1faeeff, "collection"), "🧸"));
    c.children.push_back(place("backBtn", 1, 1, 20, 40, 1, still(&backDef)));
    for (int k = 1; k <= kPrizes; ++k) {
      // Fills rows of four from the left. Entry 7 has column 2 and row 1, so it sits at x 330, y
      // 360; entry 20 has column 3 and row 4, at x 485, y 900.
      const int col = (k - 1) % 4, row = (k - 1) / 4;
      c.children.push_back(place("entry" + std::to_string(k), 1, 1, 20 + col * 155.0,
                                 180 + row * 180.0, 2, [k] { return rt::make<CollectionEntry>(k); }));
    }
    // The displays rest on frame 1, which draws nothing, so the grid stays visible until a tap
    // opens one.
    c.children.push_back(place("pgNMc", 1, 1, 0, 0, 10, rt::maker<CapsuleNormalPrizePanel>()));
    c.children.push_back(place("pgRMc", 1, 1, 0, 0, 11, rt::maker<CapsuleRarePrizePanel>()));
    return c;
  }();
  return d;
}

void CollectionScreen::onFrame(int) {
  stop();
  if (rt::Node* b = child("backBtn"))
    engine()->on(b, rt::Ev::Click, "backBtnClick", [this](const rt::Touch&) { backBtnClick(); });
}

void CollectionScreen::backBtnClick() {
  // The handler is detached while the screen and its button are still in place; the jump to "home"
  // comes last.
  if (rt::Node* b = child("backBtn")) engine()->off(b, rt::Ev::Click, "backBtnClick");
  shell::app(*this).jumpStop("home");
}

}  // namespace screens
