#include "screens/movies.h"

#include <utility>

#include "shell/app.h"
#include "shell/looks.h"

namespace screens {

namespace {

using shell::kScreenH;
using shell::kScreenW;

const rt::ClipDef& tutorialCloseDef() {
  static const rt::ClipDef d =
      shell::stillDef("TutorialCloseButton", 220, 100, 0x28b463ff, "close");
  return d;
}
const rt::ClipDef& tutorialReplayDef() {
  static const rt::ClipDef d =
      shell::stillDef("TutorialReplayButton", 220, 100, 0x2e86c1ff, "replay");
  return d;
}

}  // namespace

// --- MovieAnim -------------------------------------------------------------------

MovieAnim::MovieAnim(const rt::ClipDef& def, std::string caption)
    : Clip(def), caption_(std::move(caption)) {}

rt::ClipDef MovieAnim::movieDef(std::string className, int frames, std::uint32_t rgba) {
  return shell::boxDef(std::move(className), frames, kScreenW, kScreenH, rgba);
}

const rt::Look* MovieAnim::look() const {
  const rt::Look* base = Clip::look();
  if (!base) return nullptr;
  if (lookFrame_ != frame() || look_.w != base->w || look_.h != base->h) {
    look_ = *base;
    look_.label =
        caption_ + " " + std::to_string(frame()) + "/" + std::to_string(totalFrames());
    lookFrame_ = frame();
  }
  return &look_;
}

// --- Opening movie ------------------------------------------------------------------

OpeningMovieAnim::OpeningMovieAnim() : MovieAnim(def(), "opening") {}

const rt::ClipDef& OpeningMovieAnim::def() {
  static const rt::ClipDef d = movieDef("OpeningMovieAnim", kFrames, 0x17202aff);
  return d;
}

void OpeningMovieAnim::onFrame(int f) {
  if (f != kFrames) return;
  stop();
  shell::app(*this).jumpStop("st1");
}

// --- Tutorial -------------------------------------------------------------------------

TutorialMovieAnim::TutorialMovieAnim() : MovieAnim(def(), "tutorial") {}

const rt::ClipDef& TutorialMovieAnim::def() {
  static const rt::ClipDef d = [] {
    // Covers the whole room: nothing below it takes a touch while it stands.
    rt::ClipDef c = movieDef("TutorialMovieAnim", kFrames, 0x1b4f72f0);
    c.children.push_back(
        shell::place("repBtn", kFrames, kFrames, 80, 860, 0, shell::still(&tutorialReplayDef)));
    c.children.push_back(
        shell::place("closeBtn", kFrames, kFrames, 340, 860, 1, shell::still(&tutorialCloseDef)));
    return c;
  }();
  return d;
}

void TutorialMovieAnim::onFrame(int f) {
  if (f != kFrames) return;
  stop();
  shell::AppRoot& root = shell::app(*this);
  appid = root.appId();
  so = &root.openStore();
  parentObject = dynamic_cast<rt::Clip*>(holder());
  rt::Engine* e = engine();
  e->setMode(rt::InputMode::TouchPoint);
  if (rt::Node* close = child("closeBtn"))
    e->on(close, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
  if (rt::Node* rep = child("repBtn"))
    e->on(rep, rt::Ev::TouchEnd, "onTouch2End", [this](const rt::Touch&) { onTouch2End(); });
}

void TutorialMovieAnim::reSet() {
  rt::Engine* e = engine();
  if (rt::Node* close = child("closeBtn")) e->off(close, rt::Ev::TouchEnd, "onTouchEnd");
  if (rt::Node* rep = child("repBtn")) e->off(rep, rt::Ev::TouchEnd, "onTouch2End");
}

void TutorialMovieAnim::onTouchEnd() {
  reSet();
  if (so) so->put("opflag", true);
  if (rt::Clip* tyu = parentObject.get()) tyu->jumpStop(1);
}

void TutorialMovieAnim::onTouch2End() {
  reSet();
  jumpPlay(1);
}

}  // namespace screens
