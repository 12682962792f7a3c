// Tells a horizontal swipe from the primary touch: a drag that covers enough
// ground sideways, mostly level, quickly. Positions in logical pixels, times
// in milliseconds.
#pragma once

#include <optional>

namespace platform::desktop {

class SwipeTracker {
 public:
  struct Rules {
    double minDistance = 80;  // sideways, logical pixels
    double maxMs = 600;       // from the touch going down
    double maxSlope = 0.5;    // |dy| / |dx| at most
  };

  SwipeTracker() = default;
  explicit SwipeTracker(Rules r) : rules_(r) {}

  // The touch `id` went down. Only the first touch down while none is down
  // is followed.
  void down(int id, double x, double y, double tMs);
  // +1 (right) or -1 (left) once per touch, as soon as it qualifies; else 0.
  int move(int id, double x, double y, double tMs);
  int up(int id, double x, double y, double tMs);

 private:
  int check(double x, double y, double tMs);

  Rules rules_;
  std::optional<int> id_;
  double x0_ = 0, y0_ = 0, t0_ = 0;
  bool fired_ = false;
};

}  // namespace platform::desktop
