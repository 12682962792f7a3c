/*
 * Shows the result of a cleared stage and leads the player onward. On frame 2 the panel saves the
 * clear and wires its buttons, while its child animation hides them on frame 1 and brings them
 * back on its last frame. The app's ranflag steers both: in random play the animation pays coins
 * and next draws a stage, otherwise next goes to the stage selection and retry works. Clip
 * definitions are built on first use and then shared.
 */
#include "frame/clear.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

using shell::place;
using shell::still;
using shell::stillDef;

// Serves as both the clip's length and the frame on which onFrame() pays and shows the buttons, so
// changing it also changes how long the player waits.
constexpr int kAnimFrames = 60;
using shell::kScreenH;
using shell::kScreenW;
constexpr double kPictureX = 120, kPictureY = 200, kPictureW = 400, kPictureH = 400;
constexpr double kButtonY = 720, kButtonW = 160, kButtonH = 90;

// A function-local static is built on the first call, so this definition does not depend on the
// order in which globals of other files are initialised.
const rt::ClipDef& nextDef() {
  static const rt::ClipDef d = shell::withPicture(
      stillDef("ClearNextButton", kButtonW, kButtonH, 0x28b463ff, "next"), "➡️");
  return d;
}
const rt::ClipDef& retryDef() {
  static const rt::ClipDef d = shell::withPicture(
      stillDef("ClearRetryButton", kButtonW, kButtonH, 0x2e86c1ff, "retry"), "🔄");
  return d;
}
const rt::ClipDef& homeDef() {
  static const rt::ClipDef d = shell::withPicture(
      stillDef("ClearHomeButton", kButtonW, kButtonH, 0x5d6d7eff, "home"), "🏠");
  return d;
}
const rt::ClipDef& pointDef() {
  static const rt::ClipDef d =
      shell::withPicture(stillDef("ClearPointMc", 130, 60, 0xf4d03fff, "+5"), "🪙");
  return d;
}
const rt::ClipDef& barDef() {
  static const rt::ClipDef d = [] {
    // The label on the left, the count in its field on the right.
    rt::ClipDef c = shell::withPicture(stillDef("ClearCoinBar", 140, 60, 0x7d6608ff, "coins"), "🪙");
    // showCoin() finds this field by the path "bar1.scoreTextField". After a rename here the count
    // would silently stop updating.
    c.children.push_back(place("scoreTextField", 1, 1, 150, 8, 0,
                               [] { return rt::make<rt::Text>(140, 44, 0xffffffff); }));
    return c;
  }();
  return d;
}

// The stage table: class name and saved key of each panel.
struct PanelRow {
  std::string className;
  std::string key;
};

// Fills the table once and looks the stage up by number: stage 1 gives "Stage1ClearPanel" and
// "stc2", stage 29 gives "stc30".
const PanelRow& row(int stage) {
  static const std::array<PanelRow, ClearPanel::kStages> rows = [] {
    std::array<PanelRow, ClearPanel::kStages> r;
    for (int k = 1; k <= ClearPanel::kStages; ++k)
      r[static_cast<std::size_t>(k - 1)] = {"Stage" + std::to_string(k) + "ClearPanel",
                                            "stc" + std::to_string(k + 1)};
    return r;
  }();
  // Must come before the indexing: for stage 0 the cast of -1 to size_t would give a huge index.
  if (stage < 1 || stage > ClearPanel::kStages)
    throw std::out_of_range("no clear panel for stage " + std::to_string(stage) +
                            " (stages run 1 to 29)");
  return rows[static_cast<std::size_t>(stage - 1)];
}

// Accepts null, so callers can pass a child lookup straight in.
void show(rt::Node* n, bool v) {
  if (n) n->visible = v;
}

}  // namespace

// --- ClearPanel -------------------------------------------------------------------

std::string ClearPanel::className(int stage) { return row(stage).className; }
std::string ClearPanel::clearKey(int stage) { return row(stage).key; }

const rt::ClipDef& ClearPanel::def(int stage) {
  // Holding each definition through a pointer keeps its address fixed, so the returned reference
  // stays valid while other stages are added.
  static std::array<std::unique_ptr<rt::ClipDef>, kStages> defs;
  (void)row(stage);  // checks the stage
  auto& d = defs[static_cast<std::size_t>(stage - 1)];
  if (!d) {
    // Built aside and moved into the slot only when complete; if a step throws, the slot stays
    // empty and the next call starts over.
    auto c = std::make_unique<rt::ClipDef>();
    c->className = className(stage);
    c->frames = 2;
    c->looks.push_back(
        shell::withPicture(shell::look(2, 2, kScreenW, kScreenH, 0xfdfefeff, "clear!"), "🎉"));
    c->children.push_back(place("gmc", 2, 2, 0, 0, 0, rt::maker<ClearRewardAnim>()));
    // The three buttons stand 180 apart and are 160 wide, which leaves gaps of 20.
    c->children.push_back(place("nextBtn", 2, 2, 60, kButtonY, 1, still(nextDef)));
    c->children.push_back(place("reBtn", 2, 2, 240, kButtonY, 1, still(retryDef)));
    c->children.push_back(place("homeBtn", 2, 2, 420, kButtonY, 1, still(homeDef)));
    c->children.push_back(place("snsBtn", 2, 2, 240, 840, 1, rt::maker<ShareButton>()));
    d = std::move(c);
  }
  return *d;
}

// def() runs before the base is constructed, so a bad stage throws before any panel exists.
ClearPanel::ClearPanel(int stage) : Clip(def(stage)), stage_(stage) {}

void ClearPanel::onFrame(int f) {
  stop();
  if (f != 2) return;
  // Saved on arrival, before any button is wired, so the clear does not depend on how the player
  // leaves the panel.
  shell::store(*this).put(clearKey(stage_), true);
  parentObject = nearest<Room>();
  shell::sound(*this, "seicouSE");
  if (Room* room = parentObject.get()) show(room->child("meBtn"), false);
  rt::Engine* e = engine();
  e->on(child("nextBtn"), rt::Ev::TouchEnd, "nextBtnClick",
        [this](const rt::Touch&) { nextBtnClick(); });
  // In random play retry gets no handler; ClearRewardAnim shows it half transparent to match.
  if (!shell::app(*this).ranflag)
    e->on(child("reBtn"), rt::Ev::TouchEnd, "reBtnClick",
          [this](const rt::Touch&) { reBtnClick(); });
  e->on(child("homeBtn"), rt::Ev::Click, "homeClick", [this](const rt::Touch&) { homeClick(); });
}

void ClearPanel::nextBtnClick() {
  if (shell::app(*this).ranflag)
    rang();
  else
    shell::app(*this).jumpStop("select");
  reSet();
}

void ClearPanel::rang() {
  double u = shell::uniform(*this);
  // Maps u to 1..29: 0 gives 1, and 0.5 gives floor(15.5) = 15. A u of exactly 1 would give 30,
  // which the clamp brings back to 29. The stage just cleared can be drawn again.
  int r = static_cast<int>(std::floor(u * kStages + 1));
  if (r < 1) r = 1;
  if (r > kStages) r = kStages;
  shell::app(*this).jumpStop("st" + std::to_string(r));
}

void ClearPanel::reBtnClick() {
  // Replays the same stage by sending the room kept on frame 2 back to its first frame.
  if (Room* room = parentObject.get()) room->jumpStop(1);
  reSet();
}

void ClearPanel::homeClick() {
  reSet();
  shell::app(*this).jumpStop("home");
}

// Takes off the home handler only. The event and name must match those registered in onFrame().
void ClearPanel::reSet() { engine()->off(child("homeBtn"), rt::Ev::Click, "homeClick"); }

// --- ClearRewardAnim --------------------------------------------------------------------

ClearRewardAnim::ClearRewardAnim() : Clip(def()) {}

const rt::ClipDef& ClearRewardAnim::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::withPicture(
        shell::boxDef("ClearRewardAnim", kAnimFrames, 400, 80, 0xf9e79fff, "stage cleared!", 120,
                      100),
        "🏆");
    // The children span the whole clip because onFrame() looks them up on both the first and the
    // last frame.
    c.children.push_back(place("gimg", 1, kAnimFrames, kPictureX, kPictureY, 0,
                               rt::maker<ClearSceneImage>()));
    c.children.push_back(place("bar1", 1, kAnimFrames, 170, 620, 1, still(barDef)));
    c.children.push_back(place("pointMc", 1, kAnimFrames, 470, 620, 1, still(pointDef)));
    return c;
  }();
  return d;
}

void ClearRewardAnim::showCoin() {
  if (auto* t = dynamic_cast<rt::Text*>(path("bar1.scoreTextField"))) t->text = std::to_string(coin);
}

void ClearRewardAnim::onFrame(int f) {
  // The frames in between have no action; the clip just plays through them.
  if (f != 1 && f != kAnimFrames) return;
  shell::AppRoot& app = shell::app(*this);
  if (f == 1) {
    parentObject = dynamic_cast<rt::Clip*>(holder(1));
    // The buttons are hidden here rather than in the panel, so hiding and showing them stay
    // together in this method. The last frame must bring back each one hidden.
    if (rt::Clip* panel = parentObject.get())
      for (const char* b : {"nextBtn", "reBtn", "snsBtn", "homeBtn"}) show(panel->child(b), false);
    // Read before showCoin(), which displays the field and does not consult the store. The payment
    // on the last frame adds to this same value.
    coin = shell::store(*this).integer("coin");
    showCoin();
    // Coins are only given in random play: the count and the reward show there.
    show(child("bar1"), app.ranflag);
    show(child("pointMc"), app.ranflag);
  } else {
    // Holds the clip on its last frame; running this branch again would pay the coins again.
    stop();
    rt::Clip* panel = parentObject.get();
    if (panel)
      for (const char* b : {"nextBtn", "homeBtn", "snsBtn"}) show(panel->child(b), true);
    // Kept apart from the loop above because retry's look depends on the kind of play. It may be
    // null, which show() accepts.
    rt::Node* re = panel ? panel->child("reBtn") : nullptr;
    if (app.ranflag) {
      platform::Store& s = shell::store(*this);
      constexpr int kMax = std::numeric_limits<std::int32_t>::max();
      // Compares before adding, so the sum cannot overflow: 100 becomes 105, while 2147483645 is
      // above the limit of 2147483642 and is stored as 2147483647.
      s.put("coin", std::int32_t{coin > kMax - 5 ? kMax : coin + 5});
      // Read back so that the bar shows what the store holds.
      coin = s.integer("coin");
      showCoin();
      if (re) {
        re->visible = true;
        re->alpha = 0.5;
      }
    } else {
      show(child("pointMc"), false);
      show(re, true);
    }
  }
}

// --- ClearSceneImage ---------------------------------------------------------------------

const ScenePicture& clearPicture(int n) {
  // Which clears show each picture: the door's and stages 6, 7, 15, 16 and 25
  // (1); stage 3 (2); the stage-8 door (3); 14 (4); 20 (5); 23 (6); 27 (7);
  // 28 (8).
  static const std::array<ScenePicture, kClearKeys.size()> pictures = {{
      {"the way on is open", "🚪"},
      {"out through the tunnel", "🕳️"},
      {"the inn's door opens", "🏨"},
      {"the girl's smile shows the way", "🌸"},
      {"the princess flies home to the moon", "🌕"},
      {"past the giant and free", "🎵"},
      {"the kite lifts you up and out", "🪁"},
      {"the robot flies off", "🚀"},
  }};
  // Picture numbers start at 1, so 0 and 9 throw and 8 reads the last entry.
  if (n < 1 || n > static_cast<int>(pictures.size()))
    throw std::out_of_range("no clear picture " + std::to_string(n) + " (pictures run 1 to 8)");
  return pictures[static_cast<std::size_t>(n - 1)];
}

// The base gets a pointer into kClearKeys, which has static storage and so outlives every clip.
ClearSceneImage::ClearSceneImage()
    : SceneImage(def(), kClearKeys.data(), static_cast<int>(kClearKeys.size())) {}

const rt::ClipDef& ClearSceneImage::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "ClearSceneImage";
    // Frame count, keys and captions all take their size from kClearKeys. Frame n shows caption n
    // and stands for key n, so a new picture must take the same position in both arrays.
    c.frames = static_cast<int>(kClearKeys.size());
    for (int n = 1; n <= c.frames; ++n)
      c.looks.push_back(shell::withPicture(
          shell::look(n, n, kPictureW, kPictureH, 0x1e8449ff, clearPicture(n).caption),
          clearPicture(n).emoji));
    return c;
  }();
  return d;
}

// --- ShareButton ----------------------------------------------------------------------------

ShareButton::ShareButton() : PressButton(def()) {}

// Sets only the size, colour, label and picture; the handling of a press comes from PressButton.
const rt::ClipDef& ShareButton::def() {
  static const rt::ClipDef d =
      shell::withPicture(pressButtonDef("ShareButton", 160, 70, 0x3b5998ff, "share"), "📣");
  return d;
}

}  // namespace frame
