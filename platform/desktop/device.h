// The device services of the window program, and its console log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace platform::desktop {

// Every line on standard output, at once.
class ConsoleLog : public Log {
 public:
  explicit ConsoleLog(std::FILE* out = stdout) : out_(out) {}
  void line(std::string_view text) override;

 private:
  std::FILE* out_;
};

// The log the game itself writes to. What the game writes there is its debug
// output (the splash's "SPLASH FINISHED" at start-up), not a message to the
// player: it goes to SDL's log at debug priority, which is not shown, so the
// console holds only the program's own messages.
class GameDebugLog : public Log {
 public:
  void line(std::string_view text) override;
};

// Takes over SDL's own log output: SDL's lines are dropped (every failure the
// program meets is said in its own message), and lines of the application
// category are written to standard error when their priority is switched on.
void quietSdlLog();

class DesktopDevice : public Device {
 public:
  // `nowMs` is the program's clock; the random source starts from its reading.
  DesktopDevice(std::function<double()> nowMs, Log& log, std::string appId = "tapdoor");

  std::string appId() const override { return appId_; }
  // The platform SDL reports ("Linux", "Windows", "Mac OS X", "iOS", ...).
  std::string maker() const override;
  double nowMs() override { return now_(); }
  double uniform() override;
  void requestPermissions() override;
  void activateAnalytics() override;
  // Asks the program to show the exit confirmation (in its window) once the
  // running dispatch is over (see takeExitRequest).
  void openExitDialog() override { exitAsked_ = true; }
  // Opens the address with the system's browser through SDL: the address is
  // handed over whole, never to a shell.
  void openUrl(std::string_view url, std::string_view target) override;

  // True once after the game asked for the exit confirmation.
  bool takeExitRequest() {
    const bool a = exitAsked_;
    exitAsked_ = false;
    return a;
  }

 private:
  std::function<double()> now_;
  Log& log_;
  std::string appId_;
  std::mt19937_64 gen_;
  bool exitAsked_ = false;
};

// A uniform number in [0, 1) from the top 53 bits of one draw.
inline double unitInterval(std::uint64_t bits) {
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace platform::desktop
