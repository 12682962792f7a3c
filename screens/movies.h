// The movies around the stages: the opening at root "op", the tutorial over
// stage 1, and the plain movie clip they are built on.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"
#include "runtime/engine.h"

namespace screens {

// A card of a movie's placeholder content: a picture and its caption.
struct MovieCard {
  const char* picture;
  const char* caption;
};
// The opening's cards and the ending's, in order.
const std::vector<MovieCard>& openingCards();
const std::vector<MovieCard>& endingCards();
// The card on the last frame of a movie that waits for a touch: it says
// what the touch does (the ending, and the album's replays of both movies).
const std::vector<MovieCard>& endingLastCard();
const std::vector<MovieCard>& replayLastCard();
// Adds the cards to a full-screen movie definition, one after another, each
// standing an equal share of the frames first..last; they are named
// <prefix>1, <prefix>2, ...
void addCards(rt::ClipDef& movie, const std::vector<MovieCard>& cards, int first, int last,
              const std::string& prefix = "card");

// A movie clip: plays its frames at the tick rate over the whole screen. Its
// pictures are content; with no art it draws its caption as its title (its
// progress bar shows it run) and the cards its definition holds.
class MovieAnim : public rt::Clip {
 public:
  MovieAnim(const rt::ClipDef& def, std::string caption);
  const rt::Look* look() const override;
  const std::string& caption() const { return caption_; }

  // A full-screen movie definition of `frames` frames.
  static rt::ClipDef movieDef(std::string className, int frames, std::uint32_t rgba);

 private:
  std::string caption_;
  mutable rt::Look look_;
};

// The opening movie: 721 frames; frames 1 to 720 carry no action and answer
// no touch; frame 721 stops and sends the root to "st1".
class OpeningMovieAnim : public MovieAnim {
 public:
  static constexpr int kFrames = 721;
  OpeningMovieAnim();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;
};

// The tutorial in the stage-1 room's holder `tyu` (frame 2): plays 241 frames,
// then waits on frame 242 with `closeBtn` and `repBtn` live on a touch end.
// Close writes `opflag` = true and sends `tyu` to frame 1; replay plays the
// tutorial again from frame 1.
class TutorialMovieAnim : public MovieAnim {
 public:
  static constexpr int kFrames = 242;
  TutorialMovieAnim();
  static const rt::ClipDef& def();

  rt::Ref<rt::Clip> parentObject;  // `tyu`, kept on frame 242
  std::string appid;
  platform::Store* so = nullptr;

  // Detaches both button handlers.
  void reSet();

 protected:
  void onFrame(int f) override;

 private:
  void onTouchEnd();
  void onTouch2End();
};

}  // namespace screens
