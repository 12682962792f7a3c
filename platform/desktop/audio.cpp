/*
 * Plays music and effects through SDL_mixer and keeps each loaded file for the life of the object.
 * Each music play gets a fresh number, held in current_ for the game's thread and in playing_ for
 * the mixer's thread. When a track ends, the hook queues the number from playing_, and deliver()
 * runs the end callback only if it still equals current_. If the device does not open, open_ stays
 * false and playback calls return early.
 */
#include "platform/desktop/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <filesystem>

namespace platform::desktop {

namespace {
// The mixer's hook takes no context: the one open instance.
std::atomic<MixerAudio*> g_open{nullptr};

bool isFile(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// ALSA writes its own error lines to standard error (ten of them where there
// is no sound card) before SDL gives up and the game says so in one line. Its
// error handler is replaced by one that drops them; the library is the one
// SDL uses, loaded once per process whether SDL links it or loads it later.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  // The static's initialiser runs once per process, however many instances are made.
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;  // no ALSA here: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(&ignoreAlsaError);
    return true;  // the library stays loaded, with its handler
  }();
  (void)done;
}
}  // namespace

MixerAudio::MixerAudio(const AssetPaths& paths, MissingFiles& missing, Log& log)
    : paths_(paths), missing_(missing), log_(log) {
  quietAlsa();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log_.line(std::string("audio: no audio device (") + SDL_GetError() +
                "); the game runs silent");
      return;
    }
    // Remembered so that the destructor shuts down the audio subsystem only if this instance
    // started it.
    startedAudio_ = true;
  }
  // The hook finds its object through g_open alone, so a second open instance could not receive
  // its own reports.
  if (g_open.load()) {
    log_.line("audio: the mixer is already in use; this instance stays silent");
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.line(std::string("audio: cannot open the audio device (") + Mix_GetError() +
              "); the game runs silent");
    Mix_Quit();
    return;
  }
  open_ = true;
  // Set before the hook is installed, so the hook has an instance to report to from its first
  // call.
  g_open = this;
  Mix_AllocateChannels(32);
  Mix_HookMusicFinished(&MixerAudio::musicFinished);
  applyVolume();
}

MixerAudio::~MixerAudio() {
  if (open_) {
    // The order matters: the hook goes first so that halting reports nothing into this object,
    // playback stops before the music and chunks are freed, and they are freed before the mixer
    // closes.
    Mix_HookMusicFinished(nullptr);
    playing_ = 0;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, m] : music_)
      if (m) Mix_FreeMusic(m);
    for (auto& [name, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    g_open = nullptr;
  }
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::musicFinished() {
  MixerAudio* a = g_open.load();
  if (!a) return;
  // Zero here means the play was stopped on purpose; deliver() discards it.
  const int ch = a->playing_.load();
  std::lock_guard<std::mutex> lock(a->mu_);
  a->ended_.push_back(ch);
}

void MixerAudio::deliver() {
  std::deque<int> ended;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Swapping under the lock keeps it short: the callbacks run unlocked, so they may start or
    // stop music without holding up the mixer's thread.
    ended.swap(ended_);
  }
  for (int ch : ended) {
    if (ch == 0 || ch != current_) continue;  // stopped or replaced meanwhile
    current_ = 0;
    playing_ = 0;
    // Taken out before it is called, because the callback may start the next track and so store a
    // new onEnd_, which must survive.
    auto fn = std::move(onEnd_);
    onEnd_ = nullptr;
    if (fn) fn();
  }
}

void MixerAudio::applyVolume() {
  if (!open_) return;
  // Scales 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64.
  const int v = static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME));
  Mix_Volume(-1, v);
  Mix_VolumeMusic(v);
}

void MixerAudio::setVolume(double v) {
  if (!(v >= 0)) v = 0;  // also NaN
  if (v > 1) v = 1;
  volume_ = v;
  applyVolume();
}

std::string MixerAudio::findMusic(std::string_view file) const {
  for (const std::string& p : paths_.musicCandidates(file))
    if (isFile(p)) return p;
  return {};
}

Mix_Music* MixerAudio::music(std::string_view file) {
  if (auto it = music_.find(file); it != music_.end()) return it->second;
  Mix_Music* m = nullptr;
  const std::string path = findMusic(file);
  if (path.empty()) {
    missing_.miss(MissingFiles::Kind::Music, file);
  } else if (!(m = Mix_LoadMUS(path.c_str()))) {
    log_.line("music: cannot play " + path + " (" + Mix_GetError() + ")");
  }
  // A null result is stored too, so a missing or unplayable file is looked up and reported once,
  // not at each play.
  music_.emplace(std::string(file), m);
  return m;
}

int MixerAudio::playMusic(std::string_view file, double startMs, int repeats,
                          std::function<void()> onEnd) {
  if (!open_) return 0;
  Mix_Music* m = music(file);
  if (!m) return 0;
  // Halt what plays first: after this no end can be reported for it that
  // could be taken for the new play's.
  playing_ = 0;
  current_ = 0;
  onEnd_ = nullptr;
  Mix_HaltMusic();
  const int ch = nextChannel_++;
  // Set before playback starts, so even a very short track that ends at once is queued under its
  // own number. deliver() runs on this same thread and cannot look at it before current_ is set
  // below.
  playing_ = ch;
  // SDL_mixer takes -1 as endless looping, so counts below 1 are raised to a single play.
  if (Mix_PlayMusic(m, repeats < 1 ? 1 : repeats) != 0) {
    playing_ = 0;
    log_.line("music: cannot play " + std::string(file) + " (" + Mix_GetError() + ")");
    return 0;
  }
  // The mixer wants seconds: 1500 ms becomes 1.5.
  if (startMs > 0) Mix_SetMusicPosition(startMs / 1000);
  current_ = ch;
  onEnd_ = std::move(onEnd);
  return ch;
}

void MixerAudio::stopMusic(int channel) {
  // A number from an earlier play no longer matches, so a late stop cannot silence the track that
  // replaced it.
  if (!open_ || channel == 0 || channel != current_) return;
  current_ = 0;
  playing_ = 0;
  onEnd_ = nullptr;
  Mix_HaltMusic();
}

Mix_Chunk* MixerAudio::chunk(std::string_view name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  const std::string found = findEffect(name, paths_.soundDir(), paths_.soundTheme);
  if (found.empty()) {
    missing_.miss(MissingFiles::Kind::Sound, name);
  } else if (!(c = Mix_LoadWAV(found.c_str()))) {
    log_.line("sound: cannot play " + found + " (" + Mix_GetError() + ")");
  }
  // Failures are kept as null, so an effect without a file costs one search and stays silent
  // afterwards.
  chunks_.emplace(std::string(name), c);
  return c;
}

void MixerAudio::announceSounds() {
  if (announced_) return;
  announced_ = true;
  if (themeAvailable(paths_.soundTheme)) {
    log_.line("sound: effects from the system sound theme; put files in assets/sound/ to replace them");
    return;
  }
  const std::string dir = paths_.soundDir();
  std::error_code ec;
  // A sound folder exists, so single misses are left for miss() to collect; declaring the kind
  // absent would suppress them.
  if (!dir.empty() && std::filesystem::is_directory(dir, ec)) return;
  const std::string theme = paths_.soundTheme.empty() ? std::string(kSystemSoundTheme)
                                                      : paths_.soundTheme;
  missing_.absent(MissingFiles::Kind::Sound,
                  "sound: no sound files (" +
                      (paths_.assets.empty() ? "no assets folder in " + paths_.searchedText()
                                             : "no folder " + dir) +
                      ") and no system sound theme (nothing in " + theme +
                      "; Debian's sound-theme-freedesktop has it); effects are silent");
}

void MixerAudio::effect(std::string_view name) {
  if (!open_) return;
  Mix_Chunk* c = chunk(name);
  if (!c) return;
  // Channel -1 picks a free channel, and 0 means no repeats; a negative result means none was
  // free.
  if (Mix_PlayChannel(-1, c, 0) >= 0) return;
  // Every channel busy: more channels, so that instances overlap.
  const int n = Mix_AllocateChannels(-1);
  if (n >= 128) return;
  Mix_AllocateChannels(n * 2);
  // Newly allocated channels start at full volume, so the global volume is applied again before
  // the effect plays.
  applyVolume();
  Mix_PlayChannel(-1, c, 0);
}

}  // namespace platform::desktop
