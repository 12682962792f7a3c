/*
 * Builds the home screen and the note that lies over it, and registers the makers of this screen,
 * the capsule machine, the collection and the press buttons by class name. Two stored flags steer
 * it, read once on frame 2: `opflag` decides where start leads and whether the capsule machine can
 * be opened, `endflag` whether random play draws a stage or just shows a note. Click handlers are
 * attached after that read, since each of them relies on the flags or on children built by then.
 */
#include "screens/home.h"

#include <string>

#include "screens/capsule.h"
#include "screens/collection.h"
#include "screens/press_buttons.h"
#include "screens/register.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace screens {

namespace {

using shell::place;
using shell::still;

using shell::kScreenH;
using shell::kScreenW;
constexpr double kNoteW = 500, kNoteH = 150;
constexpr double kCtlW = 300, kCtlH = 100, kCtlX = (kScreenW - kCtlW) / 2;

// Frame 1 is the plain title and frame 2 the one for a player who has seen the ending; the home
// screen picks the frame from `endflag`.
const rt::ClipDef& titleDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "HomeTitle";
    c.frames = 2;
    c.staysPut = true;
    c.looks.push_back(shell::withPicture(shell::look(1, 1, 500, 180, 0x1d3557ff, "tapdoor"), "🚪"));
    c.looks.push_back(shell::withPicture(
        shell::look(2, 2, 500, 180, 0xe9c46aff, "tapdoor - ending seen"), "🏆"));
    return c;
  }();
  return d;
}

const rt::ClipDef& startDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("HomeStartButton", kCtlW, kCtlH, 0x2a9d8fff, "start"), "▶️");
  return d;
}

const rt::ClipDef& randomDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("HomeRandomButton", kCtlW, kCtlH, 0xf4a261ff, "random play"), "🎲");
  return d;
}

const rt::ClipDef& capsuleControlDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("HomeCapsuleButton", kCtlW, kCtlH, 0xe76f51ff, "capsule machine"), "🎁");
  return d;
}

// The note: its picture on the left, its text in the middle and its close
// control on the right, so that no text lies under the control.
constexpr double kNoteIcon = 90, kNoteTextX = 110, kNoteCloseW = 120, kNoteCloseH = 80;
// The text gets what the other two leave: 500 - 110 - 120 - 20 = 250 wide. It ends at x 360, and
// the close control starts at 500 - 120 - 10 = 370.
constexpr double kNoteTextW = kNoteW - kNoteTextX - kNoteCloseW - 20, kNoteTextH = kNoteH - 20;

const rt::ClipDef& noteIconDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::stillDef("HomeNoteIcon", kNoteIcon, kNoteIcon, 0xe9c46aff, "");
    c.looks.front().look.label.clear();
    return shell::withPicture(std::move(c), "📝");
  }();
  return d;
}

rt::NodePtr makeNoteIcon() {
  auto n = rt::make<rt::Clip>(noteIconDef());
  n->touchable = false;
  return n;
}

rt::NodePtr makeNoteText() {
  auto t = rt::make<rt::Text>(kNoteTextW, kNoteTextH);
  t->textRgba = 0x222222ff;
  t->touchable = false;
  return t;
}

// Maps the note's frame to its text. Frame 1 falls to the default, and so would a new frame until
// it has a case here.
const char* noteText(int frame) {
  switch (frame) {
    case 2:
      return "welcome! start plays the opening, then stage 1";
    case 3:
      return "random play opens once you have seen the ending";
    default:
      return "";
  }
}

}  // namespace

// --- Note ----------------------------------------------------------------------------

HomeMessagePanel::HomeMessagePanel() : rt::Clip(def()) {}

const rt::ClipDef& HomeMessagePanel::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "HomeMessagePanel";
    c.frames = 3;  // frame 1 draws nothing
    c.looks.push_back(shell::look(2, 3, kNoteW, kNoteH, 0xfefae0ff, ""));
    // The parts stand on frames 2 and 3 like the box, so going back to frame 1 takes away the
    // whole note, its close control included.
    c.children.push_back(
        place("icon", 2, 3, 10, (kNoteH - kNoteIcon) / 2, 0, [] { return makeNoteIcon(); }));
    c.children.push_back(place("txt", 2, 3, kNoteTextX, 10, 0, [] { return makeNoteText(); }));
    c.children.push_back(place("closeBtn", 2, 3, kNoteW - kNoteCloseW - 10,
                               (kNoteH - kNoteCloseH) / 2, 1, rt::maker<PrizeCloseButton>()));
    return c;
  }();
  return d;
}

// Stops on each frame, as the clip would otherwise play on through its notes. The text depends on
// the frame alone, so jumping from note 2 to note 3 replaces it. On frame 1 there is no `txt`, the
// cast gives null and nothing is written.
void HomeMessagePanel::onFrame(int f) {
  stop();
  if (auto* t = dynamic_cast<rt::Text*>(child("txt"))) t->text = noteText(f);
}

// --- Home screen ---------------------------------------------------------------------

HomeScreen::HomeScreen() : rt::Clip(def()) {}

const rt::ClipDef& HomeScreen::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "HomeScreen";
    c.frames = 2;
    c.looks.push_back(
        shell::withPicture(shell::look(1, 2, kScreenW, kScreenH, 0xf1faeeff, "home"), "🏠"));
    c.children.push_back(place("topMc", 1, 2, 70, 60, 1, still(&titleDef)));
    c.children.push_back(place("stBtn", 1, 2, kCtlX, 440, 2, still(&startDef)));
    c.children.push_back(place("ranBtn", 1, 2, kCtlX, 570, 3, still(&randomDef)));
    c.children.push_back(place("pgBtn", 1, 2, kCtlX, 700, 4, still(&capsuleControlDef)));
    // Built with frame 2, so that no control is live before it.
    c.children.push_back(place("pBtn", 2, 2, (kScreenW - 260) / 2, 1000, 5,
                               rt::maker<PrivacyLinkButton>()));
    c.children.push_back(place("messMc", 1, 2, (kScreenW - kNoteW) / 2, 265, 6,
                               rt::maker<HomeMessagePanel>()));
    c.children.push_back(place("pgMc", 1, 2, 0, 0, 10, rt::maker<CapsuleMachinePanel>()));
    return c;
  }();
  return d;
}

// Frame 1 passes without action; the work waits for frame 2. The flags are copied into members
// here, and the click handlers use these copies, so a flag stored later takes effect when this
// frame is next entered.
void HomeScreen::onFrame(int f) {
  if (f != 2) return;
  stop();
  platform::Store& s = shell::store(*this);
  opflag = s.flag("opflag");
  endflag = s.flag("endflag");
  // Until the tutorial has been closed, each arrival here sets the coins to 100 again, shows the
  // first-run note and dims the capsule control. That control gets no handler in this state, so a
  // tap on it opens nothing.
  if (!opflag) {
    s.put("coin", std::int32_t{kFirstRunCoins});
    if (rt::Clip* m = childAs<rt::Clip>("messMc")) m->jumpStop(2);
    if (rt::Node* b = child("pgBtn")) b->alpha = 0.5;
  } else if (rt::Node* b = child("pgBtn")) {
    // The names given here and below are the keys by which reSet() detaches the handlers; change
    // both together.
    engine()->on(b, rt::Ev::Click, "pgBtnClick", [this](const rt::Touch&) { pgBtnClick(); });
  }
  if (endflag) {
    if (rt::Clip* t = childAs<rt::Clip>("topMc")) t->jumpStop(2);
  } else if (rt::Node* b = child("ranBtn")) {
    // Locked until the ending, drawn as the shut capsule machine is; a tap
    // still shows the note that says so.
    b->alpha = 0.5;
  }
  // Start and random play are live whatever the flags say: their handlers choose between the
  // outcomes when the tap comes.
  if (rt::Node* b = child("stBtn"))
    engine()->on(b, rt::Ev::Click, "stBtnClick", [this](const rt::Touch&) { stBtnClick(); });
  if (rt::Node* b = child("ranBtn"))
    engine()->on(b, rt::Ev::Click, "ranBtnClick", [this](const rt::Touch&) { ranBtnClick(); });
}

// Each handler is named by control, event and name, exactly as it was attached in onFrame(). The
// capsule control is included although it has a handler only when `opflag` was set.
void HomeScreen::reSet() {
  if (rt::Node* b = child("ranBtn")) engine()->off(b, rt::Ev::Click, "ranBtnClick");
  if (rt::Node* b = child("stBtn")) engine()->off(b, rt::Ev::Click, "stBtnClick");
  if (rt::Node* b = child("pgBtn")) engine()->off(b, rt::Ev::Click, "pgBtnClick");
}

// Handlers go first, so that no further tap acts once the screen is being left. A new player goes
// to the opening movie, which runs on into stage 1; one who has closed the tutorial goes straight
// to the stage select.
void HomeScreen::stBtnClick() {
  reSet();
  shell::app(*this).jumpStop(opflag ? "select" : "op");
}

// Before the ending is seen this only turns the note to frame 3, so the handlers stay attached and
// the screen stays usable.
void HomeScreen::ranBtnClick() {
  if (endflag) {
    rang();
    return;
  }
  if (rt::Clip* m = childAs<rt::Clip>("messMc")) m->jumpStop(3);
}

// The machine rests shut on frame 1, where its close control returns it, and frame 2 opens it over
// this screen. The handlers stay attached because the player comes back here.
void HomeScreen::pgBtnClick() {
  if (rt::Clip* m = childAs<rt::Clip>("pgMc")) m->jumpStop(2);
}

void HomeScreen::rang() {
  shell::AppRoot& root = shell::app(*this);
  const int r = wholeDraw(shell::uniform(*this), kStages, 1);
  // Set before the jump, so that the stage finds the flag already there when it starts. The draw
  // then becomes part of the root's label: 7 leads to "st7".
  root.ranflag = true;
  root.jumpStop("st" + std::to_string(r));
}

// --- Registration ------------------------------------------------------------------

void registerHome(shell::Catalog& c) {
  c.add("HomeScreen", rt::maker<HomeScreen>());
  c.add("HomeMessagePanel", rt::maker<HomeMessagePanel>());
  c.add("CapsuleMachinePanel", rt::maker<CapsuleMachinePanel>());
  c.add("CapsuleDrawAnim", rt::maker<CapsuleDrawAnim>());
  c.add("CapsuleNormalPrizePanel", rt::maker<CapsuleNormalPrizePanel>());
  c.add("CapsuleRarePrizePanel", rt::maker<CapsuleRarePrizePanel>());
  c.add("CollectionScreen", rt::maker<CollectionScreen>());
  // The entries are numbered from 1, as their constructor expects, giving "CollectionPrizeEntry1"
  // to "CollectionPrizeEntry20". The number is captured by value because the maker runs after the
  // loop variable is gone.
  for (int k = 1; k <= kPrizes; ++k)
    c.add("CollectionPrizeEntry" + std::to_string(k), [k] { return rt::make<CollectionEntry>(k); });
  c.add("SelectNavButton", rt::maker<SelectNavButton>());
  c.add("AlbumPressButton", rt::maker<AlbumPressButton>());
  c.add("PrivacyLinkButton", rt::maker<PrivacyLinkButton>());
  c.add("StickerShopLinkButton", rt::maker<StickerShopLinkButton>());
  c.add("CapsuleBuyButton", rt::maker<CapsuleBuyButton>());
  c.add("CapsuleVideoButton", rt::maker<CapsuleVideoButton>());
  c.add("CollectionLinkButton", rt::maker<CollectionLinkButton>());
  c.add("CapsuleCloseButton", rt::maker<CapsuleCloseButton>());
  c.add("PrizeCloseButton", rt::maker<PrizeCloseButton>());
  c.add("EndHomeButton", rt::maker<EndHomeButton>());
}

}  // namespace screens
