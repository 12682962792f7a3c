/*
 * Draws the stage select from one table of thirty rows and runs its two-step buttons. A button
 * settles on frame 1 by reading the save store, which leaves it locked or sends it on to its open
 * frame. A first tap there resets the whole grid through the screen and then selects the tapped
 * button; a second tap sends the root to the stage's label. The registration at the end also adds
 * the movie and album classes to the root's catalogue.
 */
#include "screens/select.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "screens/album.h"
#include "screens/movies.h"
#include "screens/press_buttons.h"
#include "screens/register.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace screens {

namespace {

using shell::kScreenH;
using shell::kScreenW;

// Grid of the stage buttons: 5 columns, 6 rows.
constexpr int kColumns = 5;
constexpr double kButtonW = 100, kButtonH = 100;
// The last column ends at 45 + 4 * 115 + 100 = 605 and the last row at 190 + 5 * 130 + 100 = 940,
// 25 short of the nav controls at 965.
constexpr double kGridX = 45, kGridY = 190, kStepX = 115, kStepY = 130;
constexpr double kNavY = 965, kNavW = 220, kNavH = 90;  // clear of the advert banner

constexpr std::uint32_t kLocked = 0x7f8c8dff, kOpen = 0x2e86c1ff, kSelected = 0xf39c12ff;

struct ButtonRow {
  std::string className;
  std::string key;     // empty: always open
  std::string target;  // root label entered
  std::string name;    // what the label calls the stage
};

// Builds the table on the first call and keeps it, so the returned reference stays valid. Row 2
// holds "Stage2SelectButton", "stc2", "st2" and "stage 2"; row 30 keeps the key "stc30" but enters
// "end1" and is labelled "final".
const ButtonRow& row(int k) {
  static const std::array<ButtonRow, StageSelectButton::kButtons> rows = [] {
    std::array<ButtonRow, StageSelectButton::kButtons> r;
    for (int i = 1; i <= StageSelectButton::kButtons; ++i) {
      const std::string n = std::to_string(i);
      ButtonRow& b = r[static_cast<std::size_t>(i - 1)];
      b.className = "Stage" + n + "SelectButton";
      b.key = i == 1 ? "" : "stc" + n;
      b.target = i == StageSelectButton::kButtons ? "end1" : "st" + n;
      b.name = i == StageSelectButton::kButtons ? "final" : "stage " + n;
    }
    return r;
  }();
  if (k < 1 || k > StageSelectButton::kButtons)
    throw std::out_of_range("no stage button " + std::to_string(k) + " (buttons run 1 to 30)");
  return rows[static_cast<std::size_t>(k - 1)];
}

// Lays out one look per frame: open and selected on 1 and 2 for button 1, locked, open and
// selected on 1 to 3 for the others. These numbers must agree with openFrame() and
// selectedFrame(), which the button uses for its jumps.
rt::ClipDef buttonDef(int k) {
  const ButtonRow& b = row(k);
  rt::ClipDef d;
  d.className = b.className;
  // Button 1 has no locked frame.
  const int open = k == 1 ? 1 : 2;
  const bool last = k == StageSelectButton::kButtons;
  if (k != 1)
    d.looks.push_back(shell::withPicture(
        shell::look(1, 1, kButtonW, kButtonH, kLocked, b.name + "\nlocked"), "🔒"));
  d.looks.push_back(shell::withPicture(shell::look(open, open, kButtonW, kButtonH, kOpen, b.name),
                                       last ? "🏁" : "🚪"));
  d.looks.push_back(shell::withPicture(
      shell::look(open + 1, open + 1, kButtonW, kButtonH, kSelected, b.name + "\ntap to enter"),
      "👉"));
  d.frames = open + 1;
  return d;
}

const rt::ClipDef& homeLook() {
  static const rt::ClipDef d = shell::withPicture(
      frame::pressButtonDef("SelectNavButton", kNavW, kNavH, 0x5d6d7eff, "home"), "🏠");
  return d;
}
const rt::ClipDef& albumLook() {
  static const rt::ClipDef d = shell::withPicture(
      frame::pressButtonDef("SelectNavButton", kNavW, kNavH, 0x8e44adff, "album"), "📖");
  return d;
}

rt::ClipDef screenDef() {
  rt::ClipDef d = shell::withPicture(
      shell::boxDef("StageSelectScreen", 2, kScreenW, kScreenH, 0xf4efe2ff, "stage select"), "🗺️");
  int layer = 0;
  for (int k = 1; k <= StageSelectButton::kButtons; ++k) {
    const int col = (k - 1) % kColumns, line = (k - 1) / kColumns;
    // btReset() finds the buttons by these "st<k>" names. They are made directly, not through the
    // catalogue, so a catalogue override of a button class does not reach this screen.
    d.children.push_back(shell::place("st" + std::to_string(k), 1, 2, kGridX + kStepX * col,
                                      kGridY + kStepY * line, layer++,
                                      [k] { return rt::make<StageSelectButton>(k); }));
  }
  d.children.push_back(shell::place("home", 1, 2, 80, kNavY, layer++,
                                    [] { return rt::make<SelectNavButton>(homeLook()); }));
  d.children.push_back(shell::place("album", 1, 2, 340, kNavY, layer++,
                                    [] { return rt::make<SelectNavButton>(albumLook()); }));
  return d;
}

}  // namespace

// --- The screen ------------------------------------------------------------------

StageSelectScreen::StageSelectScreen() : Clip(def()) {}

const rt::ClipDef& StageSelectScreen::def() {
  static const rt::ClipDef d = screenDef();
  return d;
}

void StageSelectScreen::onFrame(int f) {
  if (f != 2) return;  // frame 1 plays on
  stop();
  parentObject = &shell::app(*this);
  rt::Engine* e = engine();
  if (rt::Node* home = child("home"))
    e->on(home, rt::Ev::Click, "homeClick", [this](const rt::Touch&) { homeClick(); });
  if (rt::Node* album = child("album"))
    e->on(album, rt::Ev::Click, "albumClick", [this](const rt::Touch&) { albumClick(); });
}

void StageSelectScreen::btReset() {
  for (int k = 1; k <= StageSelectButton::kButtons; ++k)
    if (auto* b = childAs<rt::Clip>("st" + std::to_string(k))) b->jumpStop(1);
}

void StageSelectScreen::homeClick() {
  if (shell::AppRoot* root = parentObject.get()) root->jumpStop("home");
}

void StageSelectScreen::albumClick() {
  if (shell::AppRoot* root = parentObject.get()) root->jumpStop("album");
}

// --- Stage buttons --------------------------------------------------------------------

std::string StageSelectButton::className(int k) { return row(k).className; }
std::string StageSelectButton::key(int k) { return row(k).key; }
std::string StageSelectButton::target(int k) { return row(k).target; }

const rt::ClipDef& StageSelectButton::def(int k) {
  // One definition for each number, built on first use and never freed, so buttons can hold on to
  // the reference.
  static std::array<std::unique_ptr<rt::ClipDef>, kButtons> defs;
  (void)row(k);  // checks the number
  auto& d = defs[static_cast<std::size_t>(k - 1)];
  if (!d) d = std::make_unique<rt::ClipDef>(buttonDef(k));
  return *d;
}

StageSelectButton::StageSelectButton(int k) : Clip(def(k)), k_(k) {}

void StageSelectButton::ClickSound() { shell::sound(*this, "ClickSE"); }

// A button coming back from its selected frame still has the enter handler; unless it is dropped
// here, the next tap would enter the stage at once.
void StageSelectButton::rest() {
  parentObject = dynamic_cast<StageSelectScreen*>(holder());
  engine()->off(this, rt::Ev::Click, "stClick");
}

void StageSelectButton::onFrame(int f) {
  stop();
  rt::Engine* e = engine();
  if (f == 1) {
    rest();
    shell::AppRoot& app = shell::app(*this);
    // The key that opens a stage also ticks the one before it: "stc5" opens button 5 and marks
    // button 4 as cleared. Button 30 has no successor and reads "endflag".
    cleared_ = app.openStore().flag(k_ < kButtons ? "stc" + std::to_string(k_ + 1) : "endflag");
    if (k_ != 1) {
      shell::AppRoot& root = shell::app(*this);
      appid = root.appId();
      so = &root.openStore();
      stc = so->flag(key(k_));
      if (stc) jumpStop(openFrame());
      return;  // locked: nothing is live
    }
  }
  // Button 1 gets here in the same call that handled frame 1, since that is its open frame; the
  // others have returned above and arrive on frame 2.
  if (f == openFrame()) {
    e->on(this, rt::Ev::Click, "btClick", [this](const rt::Touch&) { btClick(); });
  } else if (f == selectedFrame()) {
    e->off(this, rt::Ev::Click, "btClick");
    e->on(this, rt::Ev::Click, "stClick", [this](const rt::Touch&) { stClick(); });
  }
}

const rt::Look* StageSelectButton::look() const {
  const rt::Look* own = Clip::look();
  if (!own || !cleared_) return own;
  // The badge goes on a copy, so the look from the base class stays unmarked. The returned pointer
  // is to a member that the next call overwrites.
  shown_ = *own;
  shown_.badge = "\u2705";
  return &shown_;
}

// The reset sends this button to frame 1 as well, so its own jump to the selected frame has to
// come last or the selection would be lost.
void StageSelectButton::btClick() {
  engine()->off(this, rt::Ev::Click, "btClick");
  ClickSound();
  if (StageSelectScreen* screen = parentObject.get()) screen->btReset();
  jumpStop(selectedFrame());
}

void StageSelectButton::stClick() {
  // Dropped before the jump, so a further tap finds no enter handler.
  engine()->off(this, rt::Ev::Click, "stClick");
  ClickSound();
  shell::app(*this).jumpStop(target(k_));
}

// --- Registration -----------------------------------------------------------------------

void registerSelectAlbum(shell::Catalog& c) {
  // The names must match those the root's frames ask for, such as "StageSelectScreen" and
  // "AlbumScreen"; a mismatch puts a placeholder on that frame.
  c.add("StageSelectScreen", rt::maker<StageSelectScreen>());
  for (int k = 1; k <= StageSelectButton::kButtons; ++k)
    c.add(StageSelectButton::className(k), [k] { return rt::make<StageSelectButton>(k); });
  c.add("OpeningMovieAnim", rt::maker<OpeningMovieAnim>());
  c.add("TutorialMovieAnim", rt::maker<TutorialMovieAnim>());
  c.add("AlbumScreen", rt::maker<AlbumScreen>());
  c.add("AlbumPagerBar", rt::maker<AlbumPagerBar>());
  c.add("AlbumDetailPanel", rt::maker<AlbumDetailPanel>());
  for (int k = 1; k <= AlbumSceneEntry::kEntries; ++k)
    c.add(AlbumSceneEntry::className(k), [k] { return rt::make<AlbumSceneEntry>(k); });
  c.add("AlbumOpeningEntry", rt::maker<AlbumOpeningEntry>());
  c.add("AlbumEndingEntry", rt::maker<AlbumEndingEntry>());
  c.add("AlbumOpeningMovieAnim", rt::maker<AlbumOpeningMovieAnim>());
  c.add("AlbumEndingMovieAnim", rt::maker<AlbumEndingMovieAnim>());
}

}  // namespace screens
