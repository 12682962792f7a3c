// The final stage: six scenes chained on the root's frames from "end1" on,
// each a declaration like a stage's, and the parts they share.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frame/declare.h"

namespace shell {
class Catalog;
}

namespace finale {

// Registers the shared parts and every scene.
void registerFinale(shell::Catalog& c);

// The scene declarations, one per file.
const frame::SceneDecl& scene1();
const frame::SceneDecl& scene2();
const frame::SceneDecl& scene3();
const frame::SceneDecl& scene4();
const frame::SceneDecl& scene5();
const frame::SceneDecl& scene6();

// --- Shared content ------------------------------------------------------------------

// The figures of the scenes: one pose per frame, each stopping, moved only by
// the scenes' clips. `kids` and `on` add what a scene holds on their frames,
// `own` a scene's own look of a pose.
inline constexpr double kFigureW = 120, kFigureH = 180;
frame::PartDecl oldManFigure(std::string cls, std::vector<frame::Kid> kids = {},
                             std::map<int, frame::Acts> on = {},
    std::map<int, frame::Pic> own = {});
frame::PartDecl redFigure(std::string cls, std::vector<frame::Kid> kids = {},
                          std::map<int, frame::Acts> on = {},
    std::map<int, frame::Pic> own = {});
frame::PartDecl thiefFigure(std::string cls, std::vector<frame::Kid> kids = {},
                            std::map<int, frame::Acts> on = {},
    std::map<int, frame::Pic> own = {});

// A final item kind as the player sees it: its number, label, picture and
// colour, shared by its pickup and the item.
struct Thing {
  int item;
  const char* label;
  const char* picture;
  std::uint32_t rgba;
};
// A final pickup: frame 1 the item lying there, frame 2 taken (nothing drawn).
frame::PartDecl finalPickup(const Thing& t);
// A final item: aimed at the whole board part `target`, which a drop sends to
// `frame` (in place of an ending the target runs); the board's Reset follows
// unless `resets` is false.
frame::ItemKind finalItem(const Thing& t, std::string target, int frame, bool resets = true);
// A clip that plays once when shown and stops on its last frame, with a
// caption over its holder while it runs.
frame::PartDecl clip(std::string cls, int frames, const char* caption, const char* picture,
                     std::uint32_t rgba, std::map<int, frame::Acts> on = {}, double w = 220,
                     double h = 56);
// The same ending in the final failure overlay with failure picture `picture`.
frame::PartDecl failureClip(std::string cls, int frames, const char* caption, int picture,
                            std::map<int, frame::Acts> on = {}, double w = 220);

// Emoji of the figures.
inline constexpr const char* kOldMan = "\U0001F474";
inline constexpr const char* kRed = "\U0001F479";
inline constexpr const char* kThief = "\U0001F977";

}  // namespace finale
