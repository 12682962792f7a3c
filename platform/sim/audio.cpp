/*
 * Simulates audio by bookkeeping alone: effects and music become list entries, and each call from
 * the game goes to the shared log. A music entry starts as Playing and moves once, to Stopped
 * through stopMusic or to Finished through finishMusic. Entries stay in the list afterwards, while
 * the end callback is held apart and leaves its map at that move.
 */
#include "platform/sim/sim.h"

namespace platform::sim {

void SimAudio::effect(std::string_view name) {
  log_->add("audio", "effect", {std::string(name), text(volume_)});
  // The volume is copied at this moment: after setVolume(0.4) an effect keeps 0.4 whatever is set
  // later.
  effects_.push_back({std::string(name), volume_});
}

void SimAudio::setVolume(double v) {
  log_->add("audio", "setVolume", {text(v)});
  volume_ = v;
}

double SimAudio::volume() const {
  log_->add("audio", "volume", {text(volume_)});
  return volume_;
}

void SimAudio::ambient() {
  log_->add("audio", "ambient");
  ambient_ = true;
}

int SimAudio::playMusic(std::string_view file, double startMs, int repeats,
                        std::function<void()> onEnd) {
  // Counted before the failure check, so plays() includes attempts that got no channel.
  ++requests_[std::string(file)];
  // Zero means failure and uses up no number: a good, a failed and a good play give 1, 0, 2.
  int channel = musicFails_ ? 0 : nextChannel_++;
  log_->add("audio", "playMusic", {std::string(file), text(startMs), text(repeats), text(channel)});
  if (channel == 0) return 0;
  music_.push_back({channel, std::string(file), startMs, repeats, MusicState::Playing});
  onEnd_[channel] = std::move(onEnd);
  return channel;
}

void SimAudio::stopMusic(int channel) {
  log_->add("audio", "stopMusic", {text(channel)});
  Music* m = find(channel);
  if (!m || m->state != MusicState::Playing) return;
  m->state = MusicState::Stopped;
  // Dropped without being called, because a stop is not an end of play.
  onEnd_.erase(channel);
}

bool SimAudio::finishMusic(int channel) {
  log_->add("audio", "finishMusic", {text(channel)});
  Music* m = find(channel);
  if (!m || m->state != MusicState::Playing) return false;
  // Set before the callback, which then sees the channel as not playing; a nested finishMusic on
  // it returns false. The pointer must not be used after the callback, since a playMusic there can
  // move the list's storage.
  m->state = MusicState::Finished;
  // Taken out before the call: the callback may well start or stop music.
  auto node = onEnd_.extract(channel);
  if (node && node.mapped()) node.mapped()();
  return true;
}

int SimAudio::effectCount(std::string_view name) const {
  int n = 0;
  for (const auto& e : effects_)
    if (e.name == name) ++n;
  return n;
}

std::map<int, std::string> SimAudio::playing() const {
  std::map<int, std::string> out;
  for (const auto& m : music_)
    if (m.state == MusicState::Playing) out.emplace(m.channel, m.file);
  return out;
}

bool SimAudio::isPlaying(int channel) const {
  for (const auto& m : music_)
    if (m.channel == channel) return m.state == MusicState::Playing;
  return false;
}

int SimAudio::plays(std::string_view file) const {
  auto it = requests_.find(file);
  return it == requests_.end() ? 0 : it->second;
}

// The pointer is good only until the next entry is added to music_.
SimAudio::Music* SimAudio::find(int channel) {
  for (auto& m : music_)
    if (m.channel == channel) return &m;
  return nullptr;
}

}  // namespace platform::sim
