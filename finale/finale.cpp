/*
 * Builds the declarations the final scenes share and hands them, with the six scenes, to the
 * shell's catalog. A figure's looks go through one pose table that fills the gaps between special
 * frames with a rest look, so a scene changes a figure by sending it to a frame. Pickups and items
 * meet through a name made from the item number. Clips carry the action, and the last clip of a
 * solved scene plays the transition, which moves the root on.
 */
#include "finale/finale.h"

#include <utility>

#include "shell/looks.h"

namespace finale {

using namespace frame;

namespace {

constexpr int kPoses = 42;

// Looks of a figure: `rest` on every frame but the poses given.
std::vector<Pic> poses(const Pic& rest, std::map<int, Pic> special, const std::map<int, Pic>& own) {
  // `own` wins over a special look on the same frame: scene 1 gives frame 3, so its old man shows
  // the way there instead of sleeping.
  for (const auto& [f, p] : own) special[f] = p;
  std::vector<Pic> out;
  int from = 1;
  auto flushRest = [&](int to) {
    if (to < from) return;
    Pic p = rest;
    p.from = from;
    p.to = to;
    out.push_back(p);
  };
  // The map's ascending keys make one pass enough. The old man's 2, 3, 30, 31, 41 and 42 leave
  // rest on 1, 4 to 29 and 32 to 40; neighbours such as 2 and 3 leave no gap. Keys must lie in 1
  // to kPoses.
  for (const auto& [f, look] : special) {
    flushRest(f - 1);
    Pic p = look;
    p.from = f;
    p.to = f;
    out.push_back(p);
    from = f + 1;
  }
  flushRest(kPoses);
  return out;
}

Pic figure(std::uint32_t rgba, const char* label, const char* picture) {
  return pic(1, 1, kFigureW, kFigureH, rgba, label, picture);
}

PartDecl figurePart(std::string cls, std::vector<Pic> looks, std::vector<Kid> kids,
                    std::map<int, Acts> on) {
  return {.cls = std::move(cls),
          .frames = kPoses,
          .looks = std::move(looks),
          .kids = std::move(kids),
          .on = std::move(on)};
}

// The room's transition: waits on frame 1 for the whole scene; played from
// frame 2 by a solved scene, it covers the screen and at frame 30 moves the
// root on to the next scene. A failure whose overlay already shows (or is
// on its way) has the last word: the transition then goes back to waiting,
// and the overlay's back and retry lead on.
PartDecl transition() {
  // The look starts on frame 2, so nothing is drawn while it waits. The failure test belongs to
  // frame 2 alone; from frame 3 on nothing here turns it back.
  return {.cls = "Stage30TransitionAnim",
          .frames = 30,
          .plays = true,
          .looks = {pic(2, 30, shell::kScreenW, shell::kScreenH, 0x111820f0,
                        "on to the next scene...")},
          .on = {{1, {stopHere()}},
                 {2, {when(test([](const Ctx& c) { return c.room && failing(*c.room); }),
                           {go(1)})}},
                 {30, {rootNext()}}}};
}

}  // namespace

PartDecl oldManFigure(std::string cls, std::vector<Kid> kids, std::map<int, Acts> on,
                      std::map<int, Pic> own) {
  const std::uint32_t c = 0xc9a27eff;
  return figurePart(
      std::move(cls),
      poses(figure(c, "old man", kOldMan),
            {{2, mirrored(at(figure(c, "old man (backs off)", kOldMan), -20, 0))},
             {3, badged(figure(c, "old man (asleep)", kOldMan), "\U0001F4A4")},
             {30, badged(at(figure(c, "old man (cheering)", kOldMan), 0, -20), "\U0001F389")},
             {31, badged(figure(c, "old man (watching)", kOldMan), "\U0001F440")},
             {41, badged(figure(c, "old man (pointing)", kOldMan), "\U0001F449")},
             {42, badged(at(figure(c, "old man (startled)", kOldMan), 0, -20), "\u2757")}},
            own),
      std::move(kids), std::move(on));
}

// Frame numbers differ between figures: asleep is 4 here but 3 for the old man. Only 41 and 42,
// pointing and startled, mean the same for both.
PartDecl redFigure(std::string cls, std::vector<Kid> kids, std::map<int, Acts> on,
                   std::map<int, Pic> own) {
  const std::uint32_t c = 0xc8403aff;
  return figurePart(
      std::move(cls),
      poses(figure(c, "red figure", kRed),
            {{2, mirrored(at(figure(c, "red figure (running off)", kRed), -30, 0))},
             {3, at(figure(c, "red figure (giving chase)", kRed), 10, 0)},
             {4, badged(figure(c, "red figure (asleep)", kRed), "\U0001F4A4")},
             {41, badged(figure(c, "red figure (pointing)", kRed), "\U0001F449")},
             {42, badged(at(figure(c, "red figure (startled)", kRed), 0, -20), "\u2757")}},
            own),
      std::move(kids), std::move(on));
}

PartDecl thiefFigure(std::string cls, std::vector<Kid> kids, std::map<int, Acts> on,
                     std::map<int, Pic> own) {
  const std::uint32_t c = 0x4a4e69ff;
  return figurePart(
      std::move(cls),
      poses(badged(figure(c, "thief (lurking)", kThief), "\U0001F4B0"),
            {{2, mirrored(at(figure(c, "thief (making off)", kThief), 60, 0))}}, own),
      std::move(kids), std::move(on));
}

// Item 55 gives the class Stage30PickupItem55, which the board's part must spell out, and
// item55mc, the name finalItem builds too.
PartDecl finalPickup(const Thing& t) {
  const std::string n = std::to_string(t.item);
  return {.cls = "Stage30PickupItem" + n,
          .frames = 2,
          .looks = {pic(1, 1, 110, 110, t.rgba, t.label, t.picture)},
          .pickup = PickupSpec{.item = "item" + n + "mc"}};
}

// `target` is read for the effect before it is moved into the path; the other way round the effect
// could get an emptied name.
ItemKind finalItem(const Thing& t, std::string target, int frame, bool resets) {
  // Dropped while the target runs an ending, the item's frame takes its place.
  Acts effects{sendOver(target, frame)};
  if (resets) effects.push_back(reset());
  return {.name = "item" + std::to_string(t.item) + "mc",
          .targets = {{.path = std::move(target), .effects = std::move(effects)}},
          .rgba = t.rgba,
          .label = t.label,
          .picture = t.picture};
}

// The caption covers 1 to `frames` - 1: with 55 frames it stands to 54 and is gone on the last.
// `frames` must be at least 2, or that range is empty.
PartDecl clip(std::string cls, int frames, const char* caption, const char* picture,
              std::uint32_t rgba, std::map<int, Acts> on, double w, double h, const char* done) {
  PartDecl p{.cls = std::move(cls),
             .frames = frames,
             .plays = true,
             .looks = {pic(1, frames - 1, w, h, rgba, caption, picture)},
             .on = std::move(on)};
  if (done) p.looks.push_back(pic(frames, frames, w, h, rgba, done, picture));
  return p;
}

PartDecl failureClip(std::string cls, int frames, const char* caption, int picture,
                     std::map<int, Acts> on, double w) {
  // Its caption stands to the last frame: it tells the failure picture what
  // happened.
  return {.cls = std::move(cls),
          .frames = frames,
          .plays = true,
          .looks = {pic(1, frames, w, 110, 0xd9534fff, caption, "\U0001F4A5")},
          .on = std::move(on),
          .ends = EndingAnim::Shows::Failure,
          .picture = picture};
}

// Scenes 2 to 4 name figure classes on their boards without declaring them, so those are
// registered here, once for all scenes.
void registerFinale(shell::Catalog& c) {
  registerParts(c, {transition(), oldManFigure("Stage30OjiPoseProp"),
                    redFigure("Stage30RedPoseProp"), thiefFigure("Stage30KaitouPoseProp")});
  for (const SceneDecl& s : {scene1(), scene2(), scene3(), scene4(), scene5(), scene6()})
    registerScene(c, s);
}

}  // namespace finale
