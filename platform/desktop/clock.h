// The program's clock in milliseconds. Real: the wall clock at start plus the
// steady time since, so it reads like the wall clock but never steps back.
// Ticked: starts at the wall clock and moves only when told (the --ticks
// mode, where a tick is worth 1000/rate ms however fast it runs).
#pragma once

#include <chrono>

namespace platform::desktop {

class Clock {
 public:
  enum class Mode { Real, Ticked };
  explicit Clock(Mode m = Mode::Real);

  double nowMs() const;
  // Ticked mode only; does nothing on a real clock.
  void advance(double ms) {
    if (mode_ == Mode::Ticked) ticked_ += ms;
  }
  Mode mode() const { return mode_; }

 private:
  Mode mode_;
  double startWallMs_;
  std::chrono::steady_clock::time_point startSteady_;
  double ticked_ = 0;
};

}  // namespace platform::desktop
