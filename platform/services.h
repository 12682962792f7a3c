// The device services the game calls. Implementations: platform/sim (tests,
// benchmarks, headless runs), platform/desktop (the window program).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// --- Save store -------------------------------------------------------------

// A stored value: a flag, a 32-bit integer or a real number.
using Value = std::variant<bool, std::int32_t, double>;

class Store {
 public:
  virtual ~Store() = default;
  // No value for a key never written.
  virtual std::optional<Value> get(std::string_view key) const = 0;
  virtual void set(std::string_view key, Value v) = 0;
  // Writes the store to the device; false when that failed (nothing retries).
  virtual bool flush() = 0;

  // Typed reads: an unwritten key (or one of another type) reads false / 0.
  bool flag(std::string_view key) const;
  std::int32_t integer(std::string_view key) const;
  double number(std::string_view key) const;
  // One key written and flushed at once, as the game always does.
  void put(std::string_view key, Value v) {
    set(key, v);
    flush();
  }
};

// Opens stores by name; every open of one name gives the same instance.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  virtual Store& open(std::string_view name) = 0;
};

// --- Audio ------------------------------------------------------------------

class Audio {
 public:
  virtual ~Audio() = default;
  // A short sound by name, a new overlapping instance each time.
  virtual void effect(std::string_view name) = 0;
  // One global volume for all sound, applied at once to what is playing.
  virtual void setVolume(double v) = 0;
  virtual double volume() const = 0;
  // Switches playback to ambient mode.
  virtual void ambient() = 0;
  // Streams a music file from a position with a repeat count; gives a channel
  // (0: none could be had). `onEnd` is called once, when the repeats are spent;
  // stopping a channel never calls it.
  virtual int playMusic(std::string_view file, double startMs, int repeats,
                        std::function<void()> onEnd) = 0;
  virtual void stopMusic(int channel) = 0;
};

// --- Adverts ----------------------------------------------------------------

struct BannerSpec {
  int position = 1;
  int margin = 0;
  int width = 0;
  int height = 0;
  bool showNow = true;
  std::string placement;  // empty: the default placement
  std::string background = "#99000000";
  int titleFontSize = 14;
  int subtitleFontSize = 12;
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init(std::string_view platformName, std::string_view mediaCode, bool paid,
                    bool debug) = 0;
  virtual void nativeVersion(int v) = 0;
  // Splash advert: the dismissal handler of a placement ("" default).
  virtual void onSplashDismiss(std::string_view placement, std::function<void()> fn) = 0;
  virtual void addBanner(const BannerSpec& spec) = 0;
  virtual void requestSplash(int fetchDelay, bool stretch) = 0;
  // Rewarded video: a new handle, prepared for a placement without showing.
  virtual int newRewarded() = 0;
  virtual void prepare(int handle, std::string_view placement) = 0;
  // Loads a video on the handle and shows it as soon as it has loaded.
  virtual void loadAndShow(int handle, std::string_view placement) = 0;
  // The completed-view report of a placement: one callback per placement, a
  // new registration replacing the old one; withdrawn by placement.
  virtual void onReward(std::string_view placement, std::function<void(std::string)> fn) = 0;
  virtual void offReward(std::string_view placement) = 0;
};

// --- Device -----------------------------------------------------------------

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string appId() const = 0;
  virtual std::string maker() const = 0;
  // Wall clock in milliseconds.
  virtual double nowMs() = 0;
  // Uniform random number in [0, 1).
  virtual double uniform() = 0;
  virtual void requestPermissions() = 0;
  virtual void activateAnalytics() = 0;
  virtual void openExitDialog() = 0;
  // Opens a web address in the system browser, the whole address one argument.
  virtual void openUrl(std::string_view url, std::string_view target) = 0;
};

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
};

// The set the game is given.
struct Services {
  Audio* audio = nullptr;
  Ads* ads = nullptr;
  StoreProvider* stores = nullptr;
  Device* device = nullptr;
  Log* log = nullptr;
};

}  // namespace platform
