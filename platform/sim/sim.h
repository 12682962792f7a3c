// Simulated device services: deterministic and driven by the test. Every call
// the game makes is appended to one call log shared by all services; every
// outcome (a music track ending, a video watched, a splash dismissed, the
// clock, random numbers) happens only when the test says so. Nothing here runs
// on a timer or a thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace platform::sim {

// --- Call log ---------------------------------------------------------------

// Text forms used in the log. A real number always carries a decimal point or
// an exponent ("0.4", "5000.0"), so it never reads like an integer.
std::string text(bool b);
std::string text(int i);
std::string text(double d);
std::string text(const Value& v);
std::string text(const char*) = delete;  // would read as a flag

// One service call: service ("audio", "ads", "device", "log", "store"), call
// name ("effect", "playMusic", ...) and its arguments as text. Results that
// the sim hands back (a channel, a handle, a clock reading) are appended to
// the arguments. Test-driven events (finishMusic, videoCompleted, videoFailed,
// videoClosedEarly, dismissSplash) are recorded too, under their own names.
struct Call {
  std::string service;
  std::string name;
  std::vector<std::string> args;

  // "service.name(arg, arg)"
  std::string str() const;
  bool operator==(const Call&) const = default;
};

class CallLog {
 public:
  void add(std::string service, std::string name, std::vector<std::string> args = {});

  const std::vector<Call>& all() const { return calls_; }
  std::vector<Call> of(std::string_view service) const;
  int count(std::string_view service, std::string_view name) const;
  // "service.name" of every call, in order (of one service if given).
  std::vector<std::string> names(std::string_view service = {}) const;
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

// --- Audio ------------------------------------------------------------------

class SimAudio : public Audio {
 public:
  struct Effect {
    std::string name;
    double volume = 1;  // the global volume when it started
    bool operator==(const Effect&) const = default;
  };
  enum class MusicState : std::uint8_t { Playing, Stopped, Finished };
  struct Music {
    int channel = 0;
    std::string file;
    double startMs = 0;
    int repeats = 0;
    MusicState state = MusicState::Playing;
  };

  explicit SimAudio(CallLog& log) : log_(&log) {}

  void effect(std::string_view name) override;
  void setVolume(double v) override;
  double volume() const override;
  void ambient() override;
  int playMusic(std::string_view file, double startMs, int repeats,
                std::function<void()> onEnd) override;
  void stopMusic(int channel) override;

  // Test control: the channel reaches the end of its repeats. Calls its
  // end-of-play callback once, if the channel is still playing; returns
  // whether it was.
  bool finishMusic(int channel);
  // Test control: no music can be opened (no audio device, missing file);
  // playMusic then gives channel 0 and never calls back.
  void setMusicFails(bool fails) { musicFails_ = fails; }

  // Queries; none of them is recorded.
  const std::vector<Effect>& effects() const { return effects_; }
  int effectCount(std::string_view name) const;
  double currentVolume() const { return volume_; }
  bool ambientMode() const { return ambient_; }
  // Every play that gave a channel, in order.
  const std::vector<Music>& music() const { return music_; }
  // Channels now playing, with their files.
  std::map<int, std::string> playing() const;
  bool isPlaying(int channel) const;
  // playMusic calls for the file, whether or not a channel could be had.
  int plays(std::string_view file) const;

 private:
  Music* find(int channel);

  CallLog* log_;
  std::vector<Effect> effects_;
  double volume_ = 1;
  bool ambient_ = false;
  bool musicFails_ = false;
  int nextChannel_ = 1;
  std::vector<Music> music_;
  std::map<int, std::function<void()>> onEnd_;  // playing channels only
  std::map<std::string, int, std::less<>> requests_;
};

// --- Adverts ----------------------------------------------------------------

class SimAds : public Ads {
 public:
  struct InitArgs {
    std::string platformName;
    std::string mediaCode;
    bool paid = false;
    bool debug = false;
    bool operator==(const InitArgs&) const = default;
  };
  struct SplashRequest {
    int fetchDelay = 0;
    bool stretch = false;
    bool operator==(const SplashRequest&) const = default;
  };

  explicit SimAds(CallLog& log) : log_(&log) {}

  void init(std::string_view platformName, std::string_view mediaCode, bool paid,
            bool debug) override;
  void nativeVersion(int v) override;
  void onSplashDismiss(std::string_view placement, std::function<void()> fn) override;
  void addBanner(const BannerSpec& banner) override;
  void requestSplash(int fetchDelay, bool stretch) override;
  int newRewarded() override;
  void prepare(int handle, std::string_view placement) override;
  void loadAndShow(int handle, std::string_view placement) override;
  void onReward(std::string_view placement, std::function<void(std::string)> fn) override;
  void offReward(std::string_view placement) override;

  // Test controls. A video requested by loadAndShow is resolved by one of the
  // three outcomes. videoCompleted calls, now, the callback registered for the
  // placement (if any) with the status, and returns whether one was called.
  bool videoCompleted(std::string_view placement = "shipin", std::string_view status = "ok");
  // Failed or closed early: recorded, nothing is called.
  void videoFailed();
  void videoClosedEarly();
  // Calls the splash dismissal handler of the placement; false if none.
  bool dismissSplash(std::string_view placement = "");

  // Queries; none of them is recorded.
  const std::vector<InitArgs>& inits() const { return inits_; }
  const std::vector<int>& nativeVersions() const { return nativeVersions_; }
  const std::vector<BannerSpec>& banners() const { return banners_; }
  const std::vector<SplashRequest>& splashRequests() const { return splashRequests_; }
  bool hasSplashHandler(std::string_view placement = "") const;
  bool hasReward(std::string_view placement = "shipin") const;
  // Handles given so far (they run 1, 2, 3, ...).
  int handles() const { return nextHandle_ - 1; }
  // A video asked for by loadAndShow and not yet resolved by an outcome.
  bool videoPending() const { return pending_; }

 private:
  CallLog* log_;
  std::vector<InitArgs> inits_;
  std::vector<int> nativeVersions_;
  std::vector<BannerSpec> banners_;
  std::vector<SplashRequest> splashRequests_;
  std::map<std::string, std::function<void()>, std::less<>> splash_;
  std::map<std::string, std::function<void(std::string)>, std::less<>> rewards_;
  int nextHandle_ = 1;
  bool pending_ = false;
};

// --- Device -----------------------------------------------------------------

class SimDevice : public Device {
 public:
  struct Url {
    std::string url;
    std::string target;
    bool operator==(const Url&) const = default;
  };
  // The generator's start value unless a test sets another.
  static constexpr std::uint64_t kDefaultStart = 20240601;

  explicit SimDevice(CallLog& log) : log_(&log), gen_(kDefaultStart) {}

  // Each of these is recorded, with the value handed back where there is one.
  std::string appId() const override;
  std::string maker() const override;
  double nowMs() override;
  double uniform() override;
  void requestPermissions() override;
  void activateAnalytics() override;
  void openExitDialog() override;
  void openUrl(std::string_view url, std::string_view target) override;

  // Test controls (not recorded).
  void setAppId(std::string id) { appId_ = std::move(id); }
  void setMaker(std::string m) { maker_ = std::move(m); }
  void setNow(double ms) { now_ = ms; }
  void advance(double ms) { now_ += ms; }
  // Numbers uniform() hands out first, in order; each must lie in [0, 1)
  // (std::invalid_argument otherwise, and nothing is queued).
  void pushRandom(std::initializer_list<double> values);
  void pushRandom(double value) { pushRandom({value}); }
  // Restarts the generator used once the queue is empty from a start value.
  void setRandomStart(std::uint64_t start) { gen_ = std::mt19937_64(start); }

  // Queries (not recorded).
  double now() const { return now_; }
  std::size_t randomQueued() const { return queue_.size(); }
  int permissionRequests() const { return permissions_; }
  int analyticsActivations() const { return analytics_; }
  int exitDialogs() const { return exitDialogs_; }
  const std::vector<Url>& urls() const { return urls_; }

 private:
  CallLog* log_;
  std::string appId_ = "tapdoor";
  std::string maker_ = "Linux";
  double now_ = 0;
  std::deque<double> queue_;
  std::mt19937_64 gen_;
  int permissions_ = 0;
  int analytics_ = 0;
  int exitDialogs_ = 0;
  std::vector<Url> urls_;
};

// --- Log --------------------------------------------------------------------

class SimLog : public Log {
 public:
  explicit SimLog(CallLog& log) : log_(&log) {}
  void line(std::string_view text) override;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  CallLog* log_;
  std::vector<std::string> lines_;
};

// --- Save store -------------------------------------------------------------

// Keys in memory; flush always succeeds. Not recorded by itself: the sim
// services record stores through RecordingStoreProvider.
class MemoryStore : public Store {
 public:
  std::optional<Value> get(std::string_view key) const override;
  void set(std::string_view key, Value v) override;
  bool flush() override;

  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  int flushes() const { return flushes_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
  int flushes_ = 0;
};

// One MemoryStore per name, kept for the provider's life.
class MemoryStoreProvider : public StoreProvider {
 public:
  MemoryStore& open(std::string_view name) override;
  // The store of that name, or null if none was opened.
  MemoryStore* find(std::string_view name);

 private:
  std::map<std::string, std::unique_ptr<MemoryStore>, std::less<>> stores_;
};

// Puts a record in the call log for every open, get, set and flush and keeps
// the writes and flushes with their keys and values; the stores themselves
// come from another provider (memory, or the file store).
class RecordingStoreProvider : public StoreProvider {
 public:
  struct Write {
    enum class Kind : std::uint8_t { Set, Flush };
    Kind kind = Kind::Set;
    std::string store;
    std::string key;  // empty for a flush
    Value value{};    // unused for a flush
    bool result = true;  // flush result
  };

  RecordingStoreProvider(CallLog& log, StoreProvider& backing);
  ~RecordingStoreProvider() override;
  RecordingStoreProvider(const RecordingStoreProvider&) = delete;
  RecordingStoreProvider& operator=(const RecordingStoreProvider&) = delete;

  Store& open(std::string_view name) override;

  // Serves the stores from another provider from now on. Stores already
  // handed out stay valid and go to the new provider's store of their name.
  void setBacking(StoreProvider& backing);

  // Read a key without recording it as a game read; no value for a key never
  // written (or a store never opened).
  std::optional<Value> peek(std::string_view store, std::string_view key) const;
  // Sets and flushes in order, across stores.
  const std::vector<Write>& writes() const { return writes_; }
  void clearWrites() { writes_.clear(); }
  // Empty when the writes go "set, flush, set, flush, ..." with each flush on
  // the store just written; else a description of the first departure.
  std::string writeFlushProblem() const;
  // Empty when every key set has been flushed since by a flush that
  // succeeded; else the stores and keys still waiting, such as
  // "tapdoor: coin, opflag". Not touched by clearWrites.
  std::string unflushed() const;

 private:
  class Recorded;
  friend class Recorded;

  CallLog* log_;
  StoreProvider* backing_;
  std::map<std::string, std::unique_ptr<Recorded>, std::less<>> stores_;
  std::vector<Write> writes_;
};

// --- All of them ------------------------------------------------------------

// Owns one of each service over one call log. The stores are recorded and by
// default held in memory; useStores serves them from another provider (do it
// before the game opens a store, or see RecordingStoreProvider::setBacking).
class SimServices {
 public:
  SimServices();
  SimServices(const SimServices&) = delete;
  SimServices& operator=(const SimServices&) = delete;

  platform::Services services();

  CallLog& calls() { return calls_; }
  SimAudio& audio() { return audio_; }
  SimAds& ads() { return ads_; }
  SimDevice& device() { return device_; }
  SimLog& log() { return log_; }
  RecordingStoreProvider& stores() { return stores_; }
  MemoryStoreProvider& memoryStores() { return memory_; }
  // For queries.
  const CallLog& calls() const { return calls_; }
  const SimAudio& audio() const { return audio_; }
  const SimAds& ads() const { return ads_; }
  const SimDevice& device() const { return device_; }
  const SimLog& log() const { return log_; }
  const RecordingStoreProvider& stores() const { return stores_; }

  void useStores(StoreProvider& backing) { stores_.setBacking(backing); }

 private:
  CallLog calls_;
  SimAudio audio_{calls_};
  SimAds ads_{calls_};
  SimDevice device_{calls_};
  SimLog log_{calls_};
  MemoryStoreProvider memory_;
  RecordingStoreProvider stores_{calls_, memory_};
};

}  // namespace platform::sim
