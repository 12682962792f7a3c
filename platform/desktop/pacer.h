// The fixed tick rate of the window program: how many whole ticks are due at
// a moment, and how long to sleep until the next one. Plain arithmetic on
// milliseconds, so it is tested without a clock.
#pragma once

namespace platform::desktop {

class TickPacer {
 public:
  // `tickMs` milliseconds a tick; after a stall at most `maxCatchUp` ticks are
  // run at once and the rest of the backlog is dropped.
  explicit TickPacer(double tickMs, int maxCatchUp = 5) : tickMs_(tickMs), max_(maxCatchUp) {}

  // The first tick is due at `nowMs`.
  void start(double nowMs) { next_ = nowMs; }
  // Ticks due at `nowMs` (0 .. maxCatchUp); counts them as run.
  int due(double nowMs);
  // Milliseconds from `nowMs` until the next tick is due (0 when one is due).
  double waitMs(double nowMs) const { return next_ > nowMs ? next_ - nowMs : 0; }
  double tickMs() const { return tickMs_; }

 private:
  double tickMs_;
  int max_;
  double next_ = 0;
};

}  // namespace platform::desktop
