#include "platform/desktop/pacer.h"

namespace platform::desktop {

int TickPacer::due(double nowMs) {
  int n = 0;
  while (nowMs >= next_ && n < max_) {
    next_ += tickMs_;
    ++n;
  }
  // Still behind after the most we run at once: a stall (a debugger, a
  // suspended laptop, a blocking dialog). Start the beat again from now rather
  // than racing through the backlog.
  if (nowMs >= next_) next_ = nowMs + tickMs_;
  return n;
}

}  // namespace platform::desktop
