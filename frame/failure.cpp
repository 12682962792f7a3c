/*
 * Plays the overlay that covers a room after a failed attempt and records in the save store which
 * failure picture was shown. Overlay definitions are built once by overlayDef, with the picture
 * clip as child `gimg`; stopping that clip on frame n marks the album key of picture n.
 * FailureOverlay::onFrame drives the sequence: music pauses, the jingle plays, and at the last
 * frame the buttons get their handlers and ready() lets a subclass add its own. Back and retry
 * both go through the virtual reSet() before they move the root or the room.
 */
#include "frame/failure.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "shell/music.h"

namespace frame {

namespace {

using shell::place;

constexpr int kOverlayFrames = 60;
using shell::kScreenH;
using shell::kScreenW;
constexpr double kPictureX = 120, kPictureY = 220, kPictureW = 400, kPictureH = 400;
constexpr double kButtonY = kFailureButtonTop, kButtonW = 160, kButtonH = kFailureButtonH;

// A button the overlay listens on: a labelled rectangle that stays put.
rt::Placement::Maker button(const char* className, const char* label, std::uint32_t rgba,
                            const char* picture) {
  // Runs later than button() itself and keeps only the pointers it was given, so the names and
  // labels must outlive the overlay definitions; string literals do. The map is shared by the
  // makers of both overlays and keyed by class name alone: the first maker to run for a class name
  // fixes its colour, label and picture.
  return [=] {
    static std::map<std::string, std::unique_ptr<rt::ClipDef>, std::less<>> defs;
    auto it = defs.find(className);
    if (it == defs.end()) {
      auto d = std::make_unique<rt::ClipDef>(
          shell::boxDef(className, 1, kButtonW, kButtonH, rgba, label));
      d->looks.front().look.picture = picture;
      d->staysPut = true;
      it = defs.emplace(className, std::move(d)).first;
    }
    return rt::make<rt::Clip>(*it->second);
  };
}

// With a hint, three buttons 160 wide stand at 60, 240 and 420, leaving gaps of 20; without it,
// two stand at 120 and 360. The child names matter: the handlers find their buttons by them.
rt::ClipDef overlayDef(const char* className, bool hint) {
  rt::ClipDef c = shell::boxDef(className, kOverlayFrames, kScreenW, kScreenH, 0x1a1a1ae0,
                                "failed");
  c.looks.front().look.picture = "😵";
  c.children.push_back(place("gimg", 1, kOverlayFrames, kPictureX, kPictureY, 0,
                             rt::maker<FailureSceneImage>()));
  if (hint) {
    c.children.push_back(place("beBtn", 1, kOverlayFrames, 60, kButtonY, 1,
                               button("FailureBackButton", "back", 0x5d6d7eff, "🔙")));
    c.children.push_back(place("reBtn", 1, kOverlayFrames, 240, kButtonY, 1,
                               button("FailureRetryButton", "retry", 0x2e86c1ff, "🔄")));
    c.children.push_back(place("hintBtn", 1, kOverlayFrames, 420, kButtonY, 1,
                               button("FailureHintButton", "hint (video)", 0xd68910ff, "💡")));
  } else {
    c.children.push_back(place("beBtn", 1, kOverlayFrames, 120, kButtonY, 1,
                               button("FailureBackButton", "back", 0x5d6d7eff, "🔙")));
    c.children.push_back(place("reBtn", 1, kOverlayFrames, 360, kButtonY, 1,
                               button("FailureRetryButton", "retry", 0x2e86c1ff, "🔄")));
  }
  return c;
}

}  // namespace

// --- Scene pictures ------------------------------------------------------------------

const ScenePicture& failurePicture(int n) {
  // Which endings show each picture: the door's and the old man's failures
  // (1); stages 2, 26 and 29 (2); 10 (3); the stage-8 door and the red figure
  // (4); 16 (5); 8's wrong spring (6); 23 (7); 25 (8); the final scenes: the
  // sand touched (9), the sand and the item (10), the flame (11), the water
  // (12), the dog (13), the balloon (14).
  static const std::array<ScenePicture, kFailureKeys.size()> pictures = {{
      {"that went wrong!", "💥"},
      {"crash! a bump and a bruise", "🤕"},
      {"the cat woke up hissing", "🙀"},
      {"the red figure roars", "👹"},
      {"a cold shock on the frozen lake", "🥶"},
      {"the hot spring boils over", "♨️"},
      {"the giant woke and caught you", "✋"},
      {"brr! the shaved ice chilled him", "🧊"},
      {"the sand came down on you", "⏳"},
      {"stuck in the mud", "🟤"},
      {"a wall of fire", "🔥"},
      {"soaked by a huge splash", "🌊"},
      {"the dog bites", "🐕"},
      {"the red figure in a fury", "😡"},
  }};
  // Pictures count from 1 and the array from 0, so 14 is the last valid number and reads index 13.
  if (n < 1 || n > static_cast<int>(pictures.size()))
    throw std::out_of_range("no failure picture " + std::to_string(n) + " (pictures run 1 to 14)");
  return pictures[static_cast<std::size_t>(n - 1)];
}

// The returned value is the one from before the write: a key holding 0 is set to 1 and gives 0,
// while a key holding 2 is left alone and gives 2.
int markScene(platform::Store& store, const std::string& key) {
  int v = store.integer(key);
  if (v <= 1) store.put(key, std::int32_t{1});
  return v;
}

SceneImage::SceneImage(const rt::ClipDef& def, const int* keys, int count)
    : Clip(def), keys_(keys), count_(count) {}

// For example, failure picture 3 reads keys_[2], which is 5, and gives "fcat5".
std::string SceneImage::keyOf(int picture) const {
  if (picture < 1 || picture > count_) return {};
  return "fcat" + std::to_string(keys_[picture - 1]);
}

void SceneImage::tell(std::string caption, std::string picture) {
  caption_ = std::move(caption);
  picture_ = std::move(picture);
}

// The definition's look is shared, so the caption goes into a copy held by this clip. That copy is
// rebuilt on each call, so a pointer from an earlier call sees the new contents. An empty picture_
// keeps the frame's own emoji, and a picture without a caption changes nothing.
const rt::Look* SceneImage::look() const {
  const rt::Look* own = Clip::look();
  if (!own || caption_.empty()) return own;
  told_ = *own;
  told_.label = caption_;
  if (!picture_.empty()) told_.picture = picture_;
  return &told_;
}

void SceneImage::onFrame(int f) {
  stop();
  // A clip sent straight to a later picture may not have run frame 1, so the store is also fetched
  // when there is none yet.
  if (f == 1 || !store_) store_ = &shell::store(*this);
  std::string key = keyOf(f);
  // A frame beyond the key table has no key: nothing is written and fcat keeps its last value.
  if (!key.empty()) fcat = markScene(*store_, key);
}

FailureSceneImage::FailureSceneImage()
    : SceneImage(def(), kFailureKeys.data(), static_cast<int>(kFailureKeys.size())) {}

const rt::ClipDef& FailureSceneImage::def() {
  // One frame per key, each with a look that covers just that frame, so the frame number is also
  // the picture number.
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "FailureSceneImage";
    c.frames = static_cast<int>(kFailureKeys.size());
    for (int n = 1; n <= c.frames; ++n)
      c.looks.push_back(shell::withPicture(
          shell::look(n, n, kPictureW, kPictureH, 0x922b21ff, failurePicture(n).caption),
          failurePicture(n).emoji));
    return c;
  }();
  return d;
}

// --- Overlays ------------------------------------------------------------------------------

FailureOverlay::FailureOverlay(const rt::ClipDef& def) : Clip(def) {}

// A bgmflag of 2 selects the second music clip, any other value the first. The result is null when
// that clip is not a BgmPlayer, so callers test it.
shell::BgmPlayer* FailureOverlay::activePlayer() {
  shell::AppRoot& app = shell::app(*this);
  return dynamic_cast<shell::BgmPlayer*>(app.bgmflag == 2 ? app.bgmc2() : app.bgmc());
}

void FailureOverlay::onFrame(int f) {
  if (f == 1) {
    if (auto* p = activePlayer()) p->pauseFor(*this);
  } else if (f == 10) {
    shell::sound(*this, "sippaiSE");
  } else if (f == kOverlayFrames) {
    // The buttons are visible from frame 1 but get their handlers only here, so a touch during the
    // entrance triggers neither back nor retry. ready() comes last, once the room is stored and
    // both handlers are in place.
    stop();
    parentObject = nearest<Room>();
    rt::Engine* e = engine();
    e->on(child("beBtn"), rt::Ev::TouchEnd, "beBtnClick", [this](const rt::Touch&) { beBtnClick(); });
    e->on(child("reBtn"), rt::Ev::TouchEnd, "reBtnClick", [this](const rt::Touch&) { reBtnClick(); });
    ready();
  }
}

void FailureOverlay::reSet() {
  if (auto* p = activePlayer()) p->unPause();
}

void FailureOverlay::beBtnClick() {
  reSet();
  shell::app(*this).jumpStop("select");
}

void FailureOverlay::reBtnClick() {
  reSet();
  // The reference is set at frame 60, before this handler is registered; if the room is gone by
  // now, retry only does the clean-up.
  if (Room* room = parentObject.get()) room->jumpStop(1);
}

FailurePanel::FailurePanel() : FailureOverlay(def()) {}

const rt::ClipDef& FailurePanel::def() {
  static const rt::ClipDef d = overlayDef("FailurePanel", true);
  return d;
}

// Called at the end of frame 60. The hint button gets its handler from the tick registered here,
// not together with back and retry.
void FailurePanel::ready() {
  engine()->onTick(this, "moveStage", [this] { moveStage(); });
  rewarded.prepare(*this);
}

// Keeps the hint button enabled while the overlay waits.
void FailurePanel::moveStage() {
  rt::Node* btn = child("hintBtn");
  if (!btn) return;
  btn->alpha = 1;
  engine()->on(btn, rt::Ev::TouchEnd, "hintBtnClick", [this](const rt::Touch&) { hintBtnClick(); });
}

void FailurePanel::hintBtnClick() {
  rewarded.show(*this, [this] { VideoOnReward(); });
}

// reSet() is not called here, so the overlay stays up behind the hint with the music still paused,
// and back and retry keep their handlers. Where the root has no hint panel, nothing opens.
void FailurePanel::VideoOnReward() {
  shell::AppRoot& app = shell::app(*this);
  if (rt::Clip* hint = app.hint()) hint->jumpStop(2);
  shell::RewardedVideo::withdraw(app);
}

// Each off() repeats the event and name used when the handler was registered, so a handler renamed
// in one place must be renamed here too.
void FailurePanel::reSet() {
  FailureOverlay::reSet();
  rt::Engine* e = engine();
  e->off(child("hintBtn"), rt::Ev::TouchEnd, "hintBtnClick");
  e->off(child("beBtn"), rt::Ev::TouchEnd, "beBtnClick");
  e->off(child("reBtn"), rt::Ev::TouchEnd, "reBtnClick");
  // The tick has to go along with the handlers: moveStage would otherwise register the hint
  // handler again on the next tick.
  e->offTick(this, "moveStage");
}

FinalFailurePanel::FinalFailurePanel() : FailureOverlay(def()) {}

// Built without `hintBtn`; as this class leaves ready() and reSet() as they are, no video is
// prepared and no tick runs.
const rt::ClipDef& FinalFailurePanel::def() {
  static const rt::ClipDef d = overlayDef("FinalFailurePanel", false);
  return d;
}

}  // namespace frame
