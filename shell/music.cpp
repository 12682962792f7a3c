#include "shell/music.h"

#include "shell/app.h"
#include "shell/looks.h"

namespace shell {

namespace {

constexpr double kStartMs = 0;
constexpr int kRepeats = 10;
constexpr double kVolumeOn = 0.4;

// The touch ripple: rests empty on frame 1; played from frame 2 it shows a
// small ring for a few frames and wraps back to frame 1, which stops it.
// Decoration only: it never catches a touch.
class TouchRipple : public rt::Clip {
 public:
  TouchRipple() : rt::Clip(def()) { touchable = false; }

  static const rt::ClipDef& def() {
    static const rt::ClipDef d = [] {
      rt::ClipDef x;
      x.className = "TouchRipple";
      x.frames = 8;
      x.looks.push_back(shell::look(2, 8, 48, 48, 0xffffff80, {}, -24, -24));
      return x;
    }();
    return d;
  }

 protected:
  void onFrame(int f) override {
    if (f == 1) stop();
  }
};

rt::ClipDef playerDef(const char* className) {
  rt::ClipDef d;
  d.className = className;
  d.frames = 1;
  rt::Placement p;
  p.name = "pointMc";
  p.make = rt::maker<TouchRipple>();
  d.children.push_back(std::move(p));
  return d;
}

const rt::ClipDef& defFor(int number) {
  static const rt::ClipDef main = playerDef("MainBgmPlayer");
  static const rt::ClipDef final = playerDef("FinalBgmPlayer");
  return number == 2 ? final : main;
}

}  // namespace

BgmPlayer::BgmPlayer(std::string file, int number)
    : rt::Clip(defFor(number)), file_(std::move(file)), number_(number) {}

BgmPlayer::~BgmPlayer() {
  // Freed without Reset (its holder moved to a frame without it, or the run
  // ended): its track must not play on for a player that is gone.
  if (!off_ && audio_ && channel_ != 0) audio_->stopMusic(channel_);
}

void BgmPlayer::onFrame(int f) {
  if (f != 1) return;
  stop();
  AppRoot& root = app(*this);
  audio_ = root.services().audio;
  store_ = &root.openStore();
  hasTrack_ = true;
  root.bgmflag = number_;
  SoundSwich();
  mon();
  if (channel_ == 0) {
    play();
    sflag = true;
  }
  listening_ = true;
  engine()->setMode(rt::InputMode::TouchPoint);
  engine()->onScreenTouchEnd(this, "onTouchBegin", [this](const rt::Touch& t) { onTouchBegin(t); });
}

void BgmPlayer::SoundSwich() {
  if (!store_ || !audio_) return;
  sound = store_->flag("soundd");
  audio_->setVolume(sound ? 0.0 : kVolumeOn);
}

// A new play of the track from its beginning; its end starts the next one
// while the player still listens on that channel.
void BgmPlayer::play() {
  if (!audio_ || !hasTrack_ || !engine()) return;
  // The channel number is only known once playMusic returns: the callback
  // compares with the channel it was made for through a shared cell.
  auto cell = std::make_shared<int>(0);
  channel_ = audio_->playMusic(file_, kStartMs, kRepeats, engine()->guard<>(this, [this, cell] {
    if (listening_ && !off_ && channel_ == *cell) rePlayBGM();
  }));
  *cell = channel_;
}

void BgmPlayer::rePlayBGM() {
  play();
  listening_ = true;
}

void BgmPlayer::Pause() {
  if (off_ || !hasTrack_) return;
  listening_ = false;
  if (channel_ != 0) audio_->stopMusic(channel_);
  sflag = false;
}

void BgmPlayer::pauseFor(rt::Node& by) {
  Pause();
  pausedBy_ = &by;
  pausedFor_ = true;
}

void BgmPlayer::resumeIfPauserGone() {
  if (!pausedFor_) return;
  rt::Node* by = pausedBy_.get();
  if (by && by->onDisplay()) return;
  unPause();
}

void BgmPlayer::unPause() {
  pausedFor_ = false;
  pausedBy_.reset();
  if (off_ || !hasTrack_ || sflag) return;
  play();
  listening_ = true;
  sflag = true;
}

void BgmPlayer::Reset() {
  if (off_) return;
  if (engine()) {
    moff();
    engine()->offScreenTouchEnd(this, "onTouchBegin");
  }
  listening_ = false;
  if (audio_ && channel_ != 0) audio_->stopMusic(channel_);
  channel_ = 0;
  hasTrack_ = false;
  off_ = true;
}

void BgmPlayer::showAnew() {
  if (!off_ || !onDisplay()) return;
  off_ = false;
  sflag = false;
  pausedFor_ = false;
  pausedBy_.reset();
  onFrame(1);
}

void BgmPlayer::mon() {
  engine()->onLife(this, rt::Life::Background, "onDeactivate", [this] { Pause(); });
  engine()->onLife(this, rt::Life::Foreground, "onActivate", [this] { unPause(); });
}

void BgmPlayer::moff() {
  engine()->offLife(this, rt::Life::Background, "onDeactivate");
  engine()->offLife(this, rt::Life::Foreground, "onActivate");
}

void BgmPlayer::onTouchBegin(const rt::Touch& t) {
  auto* p = childAs<rt::Clip>("pointMc");
  if (!p) return;
  // The player stands at the screen origin: local and screen points agree.
  p->x = t.x - screenX();
  p->y = t.y - screenY();
  p->jumpPlay(2);
}

void registerMusic(Catalog& c) {
  c.add("MainBgmPlayer", rt::maker<MainBgmPlayer>());
  c.add("FinalBgmPlayer", rt::maker<FinalBgmPlayer>());
}

void resumeMusicOfGoneParts(AppRoot& root) {
  for (rt::Clip* c : {root.bgmc(), root.bgmc2()})
    if (auto* p = dynamic_cast<BgmPlayer*>(c)) p->resumeIfPauserGone();
}

}  // namespace shell
