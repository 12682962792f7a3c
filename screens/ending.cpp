/*
 * Plays the ending movie and provides the screen that follows it. The movie acts only on its last
 * frame, where it saves the ending as reached and starts waiting for a touch, which moves the root
 * on to "reb". registerEnding() makes both clips available to the catalog by class name.
 */
#include "screens/ending.h"

#include "screens/press_buttons.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace screens {

namespace {

using shell::kScreenH;
using shell::kScreenW;

const rt::ClipDef& endPictureDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("EndPicture", 420, 420, 0xf9e79fff, "the end: thank you for playing"), "🌅");
  return d;
}

}  // namespace

EndingMovieAnim::EndingMovieAnim() : MovieAnim(def(), "ending") {}

const rt::ClipDef& EndingMovieAnim::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = movieDef("EndingMovieAnim", kFrames, 0x4a235aff);
    // Four cards share 749 frames: 1 to 187, 188 to 374, 375 to 561 and 562 to 749.
    addCards(c, endingCards(), 1, kFrames - 1);
    // Its last frame waits for a touch, and says so.
    addCards(c, endingLastCard(), kFrames, kFrames, "lastCard");
    return c;
  }();
  return d;
}

void EndingMovieAnim::onFrame(int f) {
  if (f != kFrames) return;
  stop();
  // Saved on arrival, so the ending counts even if the player never touches the last card.
  shell::store(*this).put("endflag", true);
  shell::sound(*this, "seicouSE");
  engine()->setMode(rt::InputMode::TouchPoint);
  engine()->on(this, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
}

void EndingMovieAnim::onTouchEnd() {
  // Detached before the jump so that a second touch cannot send the root on again.
  engine()->off(this, rt::Ev::TouchEnd, "onTouchEnd");
  shell::app(*this).jumpStop("reb");
}

EndScreen::EndScreen() : Clip(def()) {}

const rt::ClipDef& EndScreen::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::stillDef("EndScreen", kScreenW, kScreenH, 0x1b2631ff, "the end");
    c.children.push_back(shell::place("picMc", 1, 1, (kScreenW - 420) / 2, 220, 0,
                                      shell::still(&endPictureDef)));
    // Centred from the button's own first look, so it stays centred if that width changes.
    c.children.push_back(shell::place("homeBtn", 1, 1, (kScreenW - EndHomeButton::def().looks.front().look.w) / 2,
                                      760, 1, rt::maker<EndHomeButton>()));
    return c;
  }();
  return d;
}

void registerEnding(shell::Catalog& c) {
  c.add("EndingMovieAnim", rt::maker<EndingMovieAnim>());
  c.add("EndScreen", rt::maker<EndScreen>());
}

}  // namespace screens
