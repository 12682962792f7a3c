// The ending: the movie at root "end7" and the last screen at "reb".
#pragma once

#include "screens/movies.h"

namespace shell {
class Catalog;
}

namespace screens {

// The ending movie: 750 frames that answer no touch; frame 750 stops, writes
// `endflag` = true and flushes, plays `seicouSE`, switches input to touch
// points and waits for a touch on itself, which sends the root to "reb".
class EndingMovieAnim : public MovieAnim {
 public:
  static constexpr int kFrames = 750;
  EndingMovieAnim();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;

 private:
  void onTouchEnd();
};

// The last screen: a picture and the home button `homeBtn` (`EndHomeButton`).
class EndScreen : public rt::Clip {
 public:
  EndScreen();
  static const rt::ClipDef& def();
};

// Registers the ending movie and the last screen.
void registerEnding(shell::Catalog& c);

}  // namespace screens
