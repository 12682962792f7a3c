/*
 * Builds full-screen movies out of timed caption cards and gives the opening and the tutorial
 * their behaviour on the last frame. addCards() turns a list of cards into children of a movie
 * definition, each with its own stretch of frames, and makeCard() builds the clip for one when it
 * is needed. The opening then moves the root on by itself, while the tutorial waits for its close
 * or replay button. The ending's cards are defined here as well, for use by other movies.
 */
#include "screens/movies.h"

#include <map>
#include <memory>
#include <utility>

#include "shell/app.h"
#include "shell/looks.h"

namespace screens {

namespace {

using shell::kScreenH;
using shell::kScreenW;

const rt::ClipDef& tutorialCloseDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("TutorialCloseButton", 220, 100, 0x28b463ff, "close"), "✅");
  return d;
}
const rt::ClipDef& tutorialReplayDef() {
  static const rt::ClipDef d = shell::withPicture(
      shell::stillDef("TutorialReplayButton", 220, 100, 0x2e86c1ff, "replay"), "🔁");
  return d;
}

// A card: its picture in a soft box, its caption in a field beneath. Clear
// of the tutorial's buttons at y 860.
constexpr double kCardX = 70, kCardY = 150, kCardW = 500, kPictureH = 380;
// Comes to 150 + 380 + 20 = 550, so the caption ends at 750, above the buttons at 860.
constexpr double kCaptionY = kCardY + kPictureH + 20, kCaptionH = 200;

// Cards with the same picture, such as the door in several movies, share one definition. The
// captions differ, so they are added per card in makeCard() and must not go into the definition.
const rt::ClipDef& cardDef(const char* picture) {
  // One definition per picture, kept for the run (clips point at theirs).
  static std::map<std::string, std::unique_ptr<rt::ClipDef>, std::less<>> defs;
  // The lookup creates an empty pointer for a new picture, which the test below takes as the sign
  // to build it. Holding definitions by pointer keeps their addresses fixed as the map grows.
  auto& d = defs[picture];
  if (!d) {
    rt::ClipDef c = shell::stillDef("MovieCard", kCardW, kPictureH, 0xfdf6e3ff, "");
    c.looks.front().look.label.clear();
    d = std::make_unique<rt::ClipDef>(shell::withPicture(std::move(c), picture));
  }
  return *d;
}

rt::NodePtr makeCard(const MovieCard& card) {
  auto c = rt::make<rt::Clip>(cardDef(card.picture));
  // The card takes no touch itself, because the movies that wait for one listen on the movie clip.
  c->touchable = false;
  auto t = rt::make<rt::Text>(kCardW, kCaptionH, 0xfdf6e3ff);
  t->text = card.caption;
  t->textRgba = 0x1b2631ff;
  // The text is a child of the card, so its position counts from the card's top: 550 - 150 = 400.
  t->y = kCaptionY - kCardY;
  c->addChild(std::move(t));
  return c;
}

// The tutorial: the three things a player does, then what the buttons do.
const std::vector<MovieCard>& tutorialCards() {
  static const std::vector<MovieCard> c = {
      {"↔️", "Look around: the arrows at the sides of the screen turn to the other parts of the "
             "room."},
      {"👆", "Tap things: some give you an item, which goes into the tray at the foot of the "
             "screen."},
      {"✋", "Drag an item from the tray and let it go on the place where it belongs."},
  };
  return c;
}
// The caption names both buttons, so keep it in step with their labels and with what they do.
const std::vector<MovieCard>& tutorialEndCard() {
  static const std::vector<MovieCard> c = {
      {"🚪", "Look around, tap, drag: find the way through the door.\n"
             "close: start playing - replay: watch again"},
  };
  return c;
}

}  // namespace

// --- Cards -----------------------------------------------------------------------

const std::vector<MovieCard>& openingCards() {
  static const std::vector<MovieCard> c = {
      {"🏚️", "You wake up in a strange little house."},
      {"🚪", "Every room has a door, and every door is shut."},
      {"🔑", "Look around, pick things up and try them: each room hides its own way through."},
      {"🏃", "Get through the door of every room to find the way out. Here is the first one!"},
  };
  return c;
}

const std::vector<MovieCard>& endingCards() {
  static const std::vector<MovieCard> c = {
      {"🎈", "Bang! The balloon burst in the thief's hands, and down he came."},
      {"🚪", "The old man and the red figure wave you on: the last door opens."},
      {"🌅", "Outside at last: fresh air and an open sky."},
      {"🎉", "Thank you for playing! Random play is now open on the home screen."},
  };
  return c;
}

const std::vector<MovieCard>& endingLastCard() {
  static const std::vector<MovieCard> c = {{"\U0001F446", "The end. Touch the screen to go on."}};
  return c;
}

const std::vector<MovieCard>& replayLastCard() {
  static const std::vector<MovieCard> c = {{"\U0001F446", "Touch the screen to go on."}};
  return c;
}

// An empty list adds nothing and never reaches the division. The range needs at least as many
// frames as there are cards, or some card would end before it starts.
void addCards(rt::ClipDef& movie, const std::vector<MovieCard>& cards, int first, int last,
              const std::string& prefix) {
  const int n = static_cast<int>(cards.size());
  const int span = last - first + 1;
  for (int i = 0; i < n; ++i) {
    // Multiplying before dividing spreads the remainder without gaps or overlaps, and the last
    // card ends exactly on last. The tutorial's three cards over frames 1 to 241 get 1 to 80, 81
    // to 160 and 161 to 241.
    const int from = first + span * i / n, to = first + span * (i + 1) / n - 1;
    // Copied so that the maker below holds its own card; it runs later, when the loop's variables
    // are gone.
    const MovieCard card = cards[static_cast<std::size_t>(i)];
    movie.children.push_back(shell::place(prefix + std::to_string(i + 1), from, to, kCardX,
                                          kCardY, 0, [card] { return makeCard(card); }));
  }
}

// --- MovieAnim -------------------------------------------------------------------

MovieAnim::MovieAnim(const rt::ClipDef& def, std::string caption)
    : Clip(def), caption_(std::move(caption)) {}

rt::ClipDef MovieAnim::movieDef(std::string className, int frames, std::uint32_t rgba) {
  return shell::boxDef(std::move(className), frames, kScreenW, kScreenH, rgba);
}

// Returns the definition's look with the caption as its label. The shared definition is left
// alone: the changed copy lives in this clip and is rebuilt only when the label, size or colour
// differs. The pointer refers to that member, so it is good only while the clip exists, and its
// contents may change with the frame.
const rt::Look* MovieAnim::look() const {
  const rt::Look* base = Clip::look();
  if (!base) return nullptr;
  if (look_.label != caption_ || look_.w != base->w || look_.h != base->h ||
      look_.rgba != base->rgba) {
    look_ = *base;
    look_.label = caption_;
  }
  return &look_;
}

// --- Opening movie ------------------------------------------------------------------

OpeningMovieAnim::OpeningMovieAnim() : MovieAnim(def(), "opening") {}

const rt::ClipDef& OpeningMovieAnim::def() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = movieDef("OpeningMovieAnim", kFrames, 0x17202aff);
    addCards(c, openingCards(), 1, kFrames);
    return c;
  }();
  return d;
}

// Every frame before the last is ignored, so the movie runs on until it stops here and sends the
// root to the first stage.
void OpeningMovieAnim::onFrame(int f) {
  if (f != kFrames) return;
  stop();
  shell::app(*this).jumpStop("st1");
}

// --- Tutorial -------------------------------------------------------------------------

TutorialMovieAnim::TutorialMovieAnim() : MovieAnim(def(), "tutorial") {}

const rt::ClipDef& TutorialMovieAnim::def() {
  static const rt::ClipDef d = [] {
    // Covers the whole room: nothing below it takes a touch while it stands.
    rt::ClipDef c = movieDef("TutorialMovieAnim", kFrames, 0x1b4f72f0);
    addCards(c, tutorialCards(), 1, kFrames - 1);
    addCards(c, tutorialEndCard(), kFrames, kFrames, "endCard");
    // Both buttons exist on the last frame only, which is why onFrame() waits until then to attach
    // their handlers.
    c.children.push_back(
        shell::place("repBtn", kFrames, kFrames, 80, 860, 0, shell::still(&tutorialReplayDef)));
    c.children.push_back(
        shell::place("closeBtn", kFrames, kFrames, 340, 860, 1, shell::still(&tutorialCloseDef)));
    return c;
  }();
  return d;
}

// Runs again after each replay, so the store, the holder and both handlers are set up afresh every
// time the last frame is reached.
void TutorialMovieAnim::onFrame(int f) {
  if (f != kFrames) return;
  stop();
  shell::AppRoot& root = shell::app(*this);
  appid = root.appId();
  so = &root.openStore();
  // Null if the holder is not a clip; closing then still saves the flag but moves nothing.
  parentObject = dynamic_cast<rt::Clip*>(holder());
  rt::Engine* e = engine();
  e->setMode(rt::InputMode::TouchPoint);
  if (rt::Node* close = child("closeBtn"))
    e->on(close, rt::Ev::TouchEnd, "onTouchEnd", [this](const rt::Touch&) { onTouchEnd(); });
  if (rt::Node* rep = child("repBtn"))
    e->on(rep, rt::Ev::TouchEnd, "onTouch2End", [this](const rt::Touch&) { onTouch2End(); });
}

// Takes off both handlers whichever button was touched, so the other one cannot fire afterwards.
void TutorialMovieAnim::reSet() {
  rt::Engine* e = engine();
  if (rt::Node* close = child("closeBtn")) e->off(close, rt::Ev::TouchEnd, "onTouchEnd");
  if (rt::Node* rep = child("repBtn")) e->off(rep, rt::Ev::TouchEnd, "onTouch2End");
}

// The handlers come off while the buttons are still there, and the flag is saved before the holder
// leaves the tutorial's frame. The jump stays last because this clip may no longer be in place
// after it.
void TutorialMovieAnim::onTouchEnd() {
  reSet();
  if (so) so->put("opflag", true);
  if (rt::Clip* tyu = parentObject.get()) tyu->jumpStop(1);
}

// Leaves opflag unwritten: only closing counts as finishing the tutorial. Reaching the last frame
// again attaches the handlers removed here.
void TutorialMovieAnim::onTouch2End() {
  reSet();
  jumpPlay(1);
}

}  // namespace screens
