/*
 * Reads the system clock once at construction and then adds either steady time or the ticks
 * advanced so far, so later changes to the system time never show in nowMs().
 */
#include "platform/desktop/clock.h"

namespace platform::desktop {

Clock::Clock(Mode m)
    : mode_(m),
      startWallMs_(std::chrono::duration<double, std::milli>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count()),
      startSteady_(std::chrono::steady_clock::now()) {}

double Clock::nowMs() const {
  if (mode_ == Mode::Ticked) return startWallMs_ + ticked_;
  return startWallMs_ +
         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startSteady_)
             .count();
}

}  // namespace platform::desktop
