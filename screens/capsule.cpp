/*
 * Runs the capsule machine as a loop between its open frame and its drawing frame. Arriving at
 * frame 2 reads the balance and starts a tick that attaches the video control; a paid draw through
 * check() or a completed video through VideoOnReward() then jumps to frame 3. Arriving there picks
 * the prize at once into n or r, while the draw animation placed on that frame plays. On its last
 * frame the animation has kekka() show the prize and sends the machine back to frame 2, which
 * reads the balance again.
 */
#include "screens/capsule.h"

#include <string>

#include "screens/collection.h"
#include "screens/press_buttons.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "shell/music.h"

namespace screens {

namespace {

using shell::place;
using shell::still;

using shell::kScreenH;
using shell::kScreenW;

// The coin counter `bar1` with its text field `scoreTextField`.
const rt::ClipDef& coinBarDef() {
  static const rt::ClipDef d = [] {
    // The label on the left, the count in its field on the right.
    rt::ClipDef c = shell::withPicture(
        shell::stillDef("CapsuleCoinBar", 170, 80, 0xffd166ff, "coins"), "🪙");
    // open() finds this field by the path "bar1.scoreTextField"; under another name the count
    // would stay at "0" with no error.
    c.children.push_back(place("scoreTextField", 1, 1, 180, 10, 1, [] {
      auto t = rt::make<rt::Text>(130, 60, 0xffffffff);
      t->text = "0";
      return t;
    }));
    return c;
  }();
  return d;
}

// Beneath the coin counter: why the buy control does nothing while the
// balance is short of a draw. Shown from the opening on, not on the press.
constexpr double kShortX = 80, kShortY = 214, kShortW = 480, kShortH = 84;

// The price follows kPrice, but the 5 coins per clear are plain text and must be edited here if
// that reward changes.
std::string shortOfCoins(std::int32_t coin) {
  return "A draw costs " + std::to_string(CapsuleMachinePanel::kPrice) + " coins and you have " +
         std::to_string(coin) +
         ". Each clear in random play gives 5 coins; the video gives a free draw.";
}

// Null when the app's clip is absent or of another type, so callers test the result before use.
shell::BgmPlayer* mainPlayer(const rt::Node& n) {
  return dynamic_cast<shell::BgmPlayer*>(shell::app(n).bgmc());
}

}  // namespace

// --- Machine -------------------------------------------------------------------------

CapsuleMachinePanel::CapsuleMachinePanel() : rt::Clip(def()) {}

const rt::ClipDef& CapsuleMachinePanel::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "CapsuleMachinePanel";
    c.frames = 3;  // frame 1, shut, draws nothing
    // Open, the machine covers the home screen.
    c.looks.push_back(shell::withPicture(
        shell::look(2, 3, kScreenW, kScreenH, 0xfff1e6ff, "capsule machine"), "🎰"));
    c.children.push_back(place("bar1", 2, 2, 170, 110, 1, still(&coinBarDef)));
    c.children.push_back(place("shortMc", 2, 2, kShortX, kShortY, 1, [] {
      auto t = rt::make<rt::Text>(kShortW, kShortH, 0xfde2e4ff);
      t->textRgba = 0x6a040fff;
      t->visible = false;
      return t;
    }));
    c.children.push_back(place("g1btn", 2, 2, 80, 680, 2, rt::maker<CapsuleBuyButton>()));
    c.children.push_back(place("moveBtn", 2, 2, 340, 680, 3, rt::maker<CapsuleVideoButton>()));
    c.children.push_back(place("colBtn", 2, 2, 80, 840, 4, rt::maker<CollectionLinkButton>()));
    c.children.push_back(place("shopBtn", 2, 2, 340, 840, 5, rt::maker<StickerShopLinkButton>()));
    c.children.push_back(place("closeBtn", 2, 2, 500, 20, 6, rt::maker<CapsuleCloseButton>()));
    // Both prize displays span frames 2 and 3: kekka() sets them while the machine is still on
    // frame 3, and they must outlast the return to frame 2 for the prize to be seen.
    c.children.push_back(place("pgNMc", 2, 3, 0, 0, 10, rt::maker<CapsuleNormalPrizePanel>()));
    c.children.push_back(place("pgRMc", 2, 3, 0, 0, 11, rt::maker<CapsuleRarePrizePanel>()));
    c.children.push_back(place("drawMc", 3, 3, 0, 0, 20, rt::maker<CapsuleDrawAnim>()));
    return c;
  }();
  return d;
}

void CapsuleMachinePanel::onFrame(int f) {
  stop();
  if (f == 2) {
    open();
  } else if (f == 3) {
    answer(kNormalShare);
  }
}

void CapsuleMachinePanel::open() {
  coin = shell::store(*this).integer("coin");
  if (auto* t = dynamic_cast<rt::Text*>(path("bar1.scoreTextField"))) t->text = std::to_string(coin);
  // With a price of 10, a balance of 9 shows the note and a balance of 10 hides it and clears its
  // text.
  if (auto* t = dynamic_cast<rt::Text*>(child("shortMc"))) {
    t->visible = coin < kPrice;
    t->text = coin < kPrice ? shortOfCoins(coin) : std::string();
  }
  engine()->setMode(rt::InputMode::TouchPoint);
  engine()->onTick(this, "moveStage", [this] { moveStage(); });
  video_.prepare(*this);
}

// moveBtn is placed on frame 2 only, so a tick that runs on another frame finds no child and
// returns; a hidden control gets no handler either.
void CapsuleMachinePanel::moveStage() {
  rt::Node* b = child("moveBtn");
  if (!b || !b->visible) return;
  b->alpha = 1;
  engine()->on(b, rt::Ev::TouchEnd, "moveBtnClick", [this](const rt::Touch&) { moveBtnClick(); });
}

void CapsuleMachinePanel::moveBtnClick() {
  video_.show(*this, [this] { VideoOnReward({}); });
}

// Jumps to the drawing frame without going through check(), so coin and the saved balance stay as
// they were.
void CapsuleMachinePanel::VideoOnReward(std::string /*msg*/) {
  // The root kept before the jump: the draw runs inside it.
  shell::AppRoot& root = shell::app(*this);
  jumpStop(3);
  shell::RewardedVideo::withdraw(root);
}

// Works on the balance read by the last open(). With 25 coins it saves 15 and starts the draw,
// while the member stays 25 until frame 2 is reached again.
void CapsuleMachinePanel::check() {
  if (coin >= kPrice) {
    shell::sound(*this, "tyaSE");
    shell::store(*this).put("coin", std::int32_t{coin - kPrice});
    jumpStop(3);
  } else {
    shell::sound(*this, "buSE");
  }
}

void CapsuleMachinePanel::setup() {
  n = 0;
  r = 0;
}

int CapsuleMachinePanel::RandGetInt(int range) { return wholeDraw(shell::uniform(*this), range, 2); }

// Takes two uniform numbers, one for the group and one for the prize. With num 70, a first number
// of 0.69 draws a normal prize and 0.75 a rare one. setup() must come first: kekka() tests n
// before r, so an n left from an earlier draw would hide a rare prize.
void CapsuleMachinePanel::answer(int num) {
  setup();
  if (shell::uniform(*this) < num / 100.0)
    n = RandGetInt(kNormalPrizes);
  else
    r = RandGetInt(kRarePrizes);
}

void CapsuleMachinePanel::kekka() {
  if (n >= 1) {
    if (auto* p = childAs<rt::Clip>("pgNMc")) p->jumpStop(n);
  } else if (r >= 1) {
    if (auto* p = childAs<rt::Clip>("pgRMc")) p->jumpStop(r);
  }
}

// The names given here must match those used in open() and moveStage(), or the handlers stay
// attached.
void CapsuleMachinePanel::reSet() {
  if (rt::Node* b = child("moveBtn")) engine()->off(b, rt::Ev::TouchEnd, "moveBtnClick");
  engine()->offTick(this, "moveStage");
}

// --- Draw animation ------------------------------------------------------------------

CapsuleDrawAnim::CapsuleDrawAnim() : rt::Clip(def()) {}

const rt::ClipDef& CapsuleDrawAnim::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "CapsuleDrawAnim";
    c.frames = kFrames;
    c.looks.push_back(
        shell::withPicture(shell::look(1, 39, 400, 400, 0xe63946ff, "turning...", 120, 300), "🎰"));
    c.looks.push_back(shell::withPicture(
        shell::look(40, kFrames, 400, 400, 0xffb703ff, "a capsule!", 120, 300), "🎁"));
    return c;
  }();
  return d;
}

// The pause on frame 1 is undone only on the last frame, so the animation has to play through for
// the music to return.
void CapsuleDrawAnim::onFrame(int f) {
  if (f == 1) {
    parentObject = dynamic_cast<CapsuleMachinePanel*>(holder());
    if (shell::BgmPlayer* p = mainPlayer(*this)) p->Pause();
  } else if (f == 40) {
    shell::sound(*this, "jingSE");
  } else if (f == kFrames) {
    stop();
    if (shell::BgmPlayer* p = mainPlayer(*this)) p->unPause();
    // The prize is shown before the jump, since frame 2 no longer holds this animation; nothing
    // here uses the clip's members after that jump.
    if (CapsuleMachinePanel* m = parentObject.get()) {
      m->kekka();
      m->jumpStop(2);
    }
  }
}

}  // namespace screens
