/*
 * Measures one touch at a time from where it went down, reporting its direction at most once.
 */
#include "platform/desktop/swipe.h"

#include <cmath>

namespace platform::desktop {

void SwipeTracker::down(int id, double x, double y, double tMs) {
  if (id_) return;
  id_ = id;
  x0_ = x;
  y0_ = y;
  t0_ = tMs;
  fired_ = false;
}

int SwipeTracker::check(double x, double y, double tMs) {
  if (fired_) return 0;
  const double dx = x - x0_, dy = y - y0_;
  if (std::abs(dx) < rules_.minDistance) return 0;
  if (tMs - t0_ > rules_.maxMs) return 0;
  // With the default 0.5, a drag of 100 sideways may drift 50 up or down.
  if (std::abs(dy) > rules_.maxSlope * std::abs(dx)) return 0;
  fired_ = true;
  return dx > 0 ? 1 : -1;
}

int SwipeTracker::move(int id, double x, double y, double tMs) {
  if (!id_ || *id_ != id) return 0;
  return check(x, y, tMs);
}

int SwipeTracker::up(int id, double x, double y, double tMs) {
  if (!id_ || *id_ != id) return 0;
  const int dir = check(x, y, tMs);
  // Until this reset, down() ignores further touches.
  id_.reset();
  return dir;
}

}  // namespace platform::desktop
