// The two music players and the touch ripple.
#pragma once

#include <string>

#include "platform/services.h"
#include "runtime/clip.h"
#include "runtime/engine.h"

namespace shell {

// A music player: starts its track the moment it is shown, follows the stored
// sound setting, pauses in the background and starts over on return, and
// draws the touch ripple `pointMc` at every touch end in touch-point mode.
// A player taken off the display without Reset stops its channel when it is
// freed (right after the dispatch that removed it).
class BgmPlayer : public rt::Clip {
 public:
  BgmPlayer(std::string file, int number);
  ~BgmPlayer() override;

  void Pause();
  void unPause();
  // Pause on behalf of a part (the failure overlay); once that part has left
  // the display, resumeIfPauserGone starts the music again, whichever way
  // the player left the screen that paused it.
  void pauseFor(rt::Node& by);
  void resumeIfPauserGone();
  void Reset();
  void SoundSwich();
  // A player switched off by Reset, shown anew: it starts as on its first
  // showing (track from the start, bgmflag, sound setting, ripple).
  void showAnew();

  bool sflag = false;
  bool sound = false;
  bool off() const { return off_; }
  int channel() const { return channel_; }
  const std::string& file() const { return file_; }

 protected:
  void onFrame(int f) override;

 private:
  void play();
  void rePlayBGM();
  void mon();
  void moff();
  void onTouchBegin(const rt::Touch& t);

  std::string file_;
  int number_;
  int channel_ = 0;
  bool hasTrack_ = false;
  bool listening_ = false;  // end-of-play registered on the current channel
  bool off_ = false;
  // Kept from the first frame so that a player freed without Reset can still
  // stop its channel.
  platform::Audio* audio_ = nullptr;
  rt::Ref<rt::Node> pausedBy_;
  bool pausedFor_ = false;
  platform::Store* store_ = nullptr;
};

class MainBgmPlayer : public BgmPlayer {
 public:
  MainBgmPlayer() : BgmPlayer("bgm.mp3", 1) {}
};

class FinalBgmPlayer : public BgmPlayer {
 public:
  FinalBgmPlayer() : BgmPlayer("bgm2.mp3", 2) {}
};

// Both players of the root: the music a part paused starts again once that
// part is gone.
class AppRoot;
void resumeMusicOfGoneParts(AppRoot& root);

// Registers both players.
class Catalog;
void registerMusic(Catalog& c);

}  // namespace shell
