// Sound on SDL2_mixer: music streamed from a file with a repeat count, short
// effects by name (a file of their own, else the system sound theme's
// stand-in, else silence), one global volume for both.
//
// The mixer reports the end of a track on its own thread. That report only
// goes into a queue; the program's loop calls deliver() between ticks, which
// calls the game's end-of-play callback on the game's thread, and only if the
// play it belongs to is still the current one: a stopped or replaced play
// never reports its end.
//
// Without an audio device (or without the mixer) one line says so and every
// call is silent: music gives no channel, effects play nothing.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/desktop/assets.h"
#include "platform/services.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform::desktop {

class MixerAudio : public Audio {
 public:
  // Opens the audio device (SDL's audio subsystem is started here if needed).
  MixerAudio(const AssetPaths& paths, MissingFiles& missing, Log& log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void effect(std::string_view name) override;
  void setVolume(double v) override;
  double volume() const override { return volume_; }
  void ambient() override {}
  // `repeats` is how many times the track plays (at least once).
  int playMusic(std::string_view file, double startMs, int repeats,
                std::function<void()> onEnd) override;
  void stopMusic(int channel) override;

  // Between ticks, on the game's thread: delivers the ends of play reported
  // since the last call.
  void deliver();

  bool available() const { return open_; }
  // Says once where the effects come from: the system sound theme (files in
  // the sound folder replace its sounds), or that none were found and the
  // effects are silent. Nothing when the sound folder is there without the
  // theme: effects without a file are listed at the end as before.
  void announceSounds();
  // The channel now playing music (0: none).
  int currentChannel() const { return current_; }
  // Where a music file was found, "" when nowhere.
  std::string findMusic(std::string_view file) const;

 private:
  static void musicFinished();  // on the mixer's thread
  Mix_Music* music(std::string_view file);
  Mix_Chunk* chunk(std::string_view name);
  void applyVolume();

  const AssetPaths& paths_;
  MissingFiles& missing_;
  Log& log_;
  bool open_ = false;
  bool startedAudio_ = false;
  bool announced_ = false;
  double volume_ = 1;
  int nextChannel_ = 1;
  int current_ = 0;  // game thread: the play whose end is awaited
  std::function<void()> onEnd_;
  std::map<std::string, Mix_Music*, std::less<>> music_;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;

  // Shared with the mixer's thread.
  std::atomic<int> playing_{0};
  std::mutex mu_;
  std::deque<int> ended_;
};

}  // namespace platform::desktop
