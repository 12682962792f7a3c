// The window program: SDL window and renderer, the desktop services, the
// game's root, and the loop that ticks it at a fixed rate.
#pragma once

#include <memory>
#include <string>

#include "app/config.h"
#include "platform/services.h"

namespace app {

// What a run did, for --report and tests.
struct RunReport {
  long ticks = 0;
  std::string screen;    // the root's label at the end
  double tickMs = 0;     // mean time of one tick
  double renderMs = 0;   // mean time of one render (draw list and painting)
  long peakKiB = 0;      // peak resident memory
};

// Runs the game until the window is closed, the player confirms the exit,
// or (with --ticks) the ticks are done. Gives the exit status: 0, or 1 when
// SDL cannot start or no window can be opened (with a message to `log`).
int runProgram(const Settings& settings, const Options& options, platform::Log& log,
               RunReport* report = nullptr);

}  // namespace app
