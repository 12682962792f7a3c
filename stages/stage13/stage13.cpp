// Stage 13: six scenes on one board, walked through from left to right. Blue
// doors take the player on, a lift and a little train carry them on by
// themselves, a bee that follows the player from the landing is the trap,
// and the garden gate at the end clears the stage.
//
// Scenes (board frames): 1 hall (blue door), 2 lift, 3 corridor (blue door),
// 4 little train, 5 landing (blue door, the bee), 6 garden (gate, the bee).
// Doors and rides never come on two scenes in a row, so a door tapped again
// between its opening and the next scene is taken away with its scene. The
// bee follows into the garden, so swatted while the blue door beside it is
// opening, it keeps its failure across the change of scene.
//
// A scene comes in where the player stands. Where its way on stands in
// another view, the scene shows a sign there that points to it; the signpost
// home stands in every scene (the board's `dBox`, which nothing here opens).
#include <map>

#include "frame/board.h"
#include "frame/declare.h"
#include "frame/room.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kDoor = "\U0001F6AA";
constexpr const char* kBee = "\U0001F41D";
constexpr const char* kWarn = "\u26A0\uFE0F";
constexpr const char* kOnward = "\u27A1\uFE0F";  // an arrow to the right

// Clear of the menu button, of the board's title above it and of every part
// of the scenes.
Pic banner() {
  Pic p = pic(2, 30, 400, 60, 0x2d3a4acc, "on to the next scene", "\U0001F3AC");
  p.x = 100;
  p.y = 56;
  return p;
}

}  // namespace

const StageDecl& stage13() {
  static const StageDecl s{
      .stage = 13,
      .room = {.cls = "Stage13Room", .menu = MenuEvent::Click, .transition = true},
      .board =
          {
              .rgba = 0xe4dccfff,
              .label = "stage 13: the way home",
              .frames = 7,
              .spec = {.flags = "a", .door = "", .touchMode = false},
              .parts =
                  {
                      // The signpost home stands in every scene.
                      {.name = "dBox", .cls = "Stage13SignpostMc", .x = 420, .y = 660, .view = 1},
                      // Scene 1, the hall.
                      {.cls = "Stage13CoatMc", .x = 360, .y = 300, .view = 1, .from = 2},
                      {.name = "nextMc", .cls = "Stage13AdvanceProp", .x = 140, .y = 260,
                       .view = 1, .from = 2},
                      // Scene 2: the lift carries the player on.
                      {.name = "sceneMc", .cls = "Stage13LiftMc", .x = 140, .y = 200,
                       .view = 1, .from = 3},
                      // Scene 3, the corridor, comes in where the lift stopped: its
                      // sign points on to the door.
                      {.cls = "Stage13PaintingMc", .x = 140, .y = 300, .view = 1, .from = 4},
                      {.name = "nextMc", .cls = "Stage13AdvanceProp", .x = 360, .y = 320,
                       .view = 2, .from = 4},
                      // Scene 4: the little train carries the player on.
                      {.name = "sceneMc", .cls = "Stage13TrainMc", .x = 160, .y = 300,
                       .view = 2, .from = 5},
                      // Scene 5, the landing, comes in where the train stopped: its
                      // sign points on to the door. The bee follows the player
                      // from here into the garden.
                      {.cls = "Stage13PlantMc", .x = 100, .y = 560, .view = 2, .from = 6},
                      {.name = "nextMc", .cls = "Stage13AdvanceProp", .x = 100, .y = 300,
                       .view = 3, .from = 6},
                      {.name = "trapMc", .cls = "Stage13TrapProp", .x = 360, .y = 300,
                       .view = 3, .from = 6, .to = 7},
                      // Scene 6, the garden.
                      {.cls = "Stage13TreeMc", .x = 380, .y = 640, .view = 3, .from = 7},
                      {.name = "goalMc", .cls = "Stage13GoalProp", .x = 100, .y = 620,
                       .view = 3, .from = 7},
                  },
          },
      .parts =
          {
              // A blue door: touched, it opens and walks the player through.
              {.cls = "Stage13AdvanceProp",
               .frames = 2,
               .looks = {pic(1, 1, 160, 260, 0x3d6fb6ff, "blue door (the way on)", kDoor),
                         badged(pic(2, 2, 160, 260, 0x7fa6dcff, "blue door (opening)", kDoor), "\U0001F463")},
               .kids = {{.cls = "Stage13AdvanceAnim", .x = -20, .y = 270, .from = 2}},
               .on = {{1, {listen({go(2)})}}, {2, {sound("katyaSE")}}}},
              // Walking through: at its end the scene changes and the door
              // listens again.
              {.cls = "Stage13AdvanceAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 40, 0xb9d0efff, "walking through", "\U0001F463")},
               .on = {{30, {roomPlay("tenkanMc", 2), send("nextMc", 1)}}}},
              // The rides: parts without code holding the scene animation.
              {.cls = "Stage13LiftMc",
               .looks = {pic(1, 1, 300, 380, 0xa7a7b8ff, "lift (going up by itself: just wait)", "\U0001F6D7")},
               .kids = {{.cls = "Stage13SceneAnim", .x = 50, .y = 390}},
               .staysPut = true},
              {.cls = "Stage13TrainMc",
               .looks = {pic(1, 1, 320, 220, 0xc97b4aff, "little train (leaving by itself: just wait)", "\U0001F682")},
               .kids = {{.cls = "Stage13SceneAnim", .x = 60, .y = 230}},
               .staysPut = true},
              // The ride under way: at its end the scene changes by itself.
              {.cls = "Stage13SceneAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 40, 0xf1e3a6ff, "on the way...", "\u23F3")},
               .on = {{30, {roomPlay("tenkanMc", 2)}}}},
              // The bee: it follows the player, and a touch ends the attempt.
              {.cls = "Stage13TrapProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, 150, 150, 0xf2d46bff, "bee (following you: do not swat)", kBee), kWarn),
                         badged(pic(2, 2, 150, 150, 0xe8a050ff, "bee (stinging)", kBee), "\U0001F4A2")},
               .kids = {{.cls = "Stage13TrapFailAnim", .x = -25, .y = 160, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}}, {2, {sound("katyaSE")}}}},
              {.cls = "Stage13TrapFailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 56, 0xd9534fff, "you swatted at the bee: it stung you",
                             "\U0001F4A2")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              // The garden gate: touched, the attempt ends and the player is home.
              {.cls = "Stage13GoalProp",
               .frames = 2,
               .looks = {pic(1, 1, 200, 200, 0x6aa84fff, "garden gate (home!)", "\U0001F3E1"),
                         badged(pic(2, 2, 200, 200, 0x9fd089ff, "garden gate (open)", "\U0001F3E1"), "\U0001F6B6")},
               .kids = {{.cls = "Stage13ClearAnim", .y = 210, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}}, {2, {sound("katyaSE")}}}},
              {.cls = "Stage13ClearAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 40, 0xf6d55cff, "home at last!", "\U0001F389")},
               .ends = EndingAnim::Shows::Clear,
               .picture = 1},
              // What makes each scene a place of its own.
              {.cls = "Stage13CoatMc",
               .looks = {pic(1, 1, 120, 200, 0x8d6e63ff, "hall: coat stand", "\U0001F9E5")},
               .staysPut = true},
              {.cls = "Stage13PaintingMc",
               .looks = {badged(pic(1, 1, 220, 160, 0xd7b98eff, "corridor: the door is further on, to the right",
                                    "\U0001F5BC"),
                                kOnward)},
               .staysPut = true},
              {.cls = "Stage13PlantMc",
               .looks = {badged(pic(1, 1, 220, 160, 0x7cb36bff, "landing: the door is further on, to the right",
                                    "\U0001FAB4"),
                                kOnward)},
               .staysPut = true},
              // The signpost home: the way runs to the right, scene by scene.
              {.cls = "Stage13SignpostMc",
               .looks = {badged(pic(1, 1, 160, 160, 0xc9a66bff, "signpost: home lies to the right", "\U0001FAA7"),
                                kOnward)},
               .staysPut = true},
              {.cls = "Stage13TreeMc",
               .looks = {pic(1, 1, 160, 240, 0x4f8f3aff, "garden: tree", "\U0001F333")},
               .staysPut = true},
              // The room's transition: a banner across the top while the scene
              // changes.
              // It waits on frame 1, plays frames 2 to 30, steps the board at
              // frame 16 and wraps to frame 1, whose stop ends it.
              {.cls = "Stage13TransitionAnim",
               .frames = 30,
               .plays = true,
               .looks = {banner()},
               .on = {{1, {stopHere()}}, {16, {stepBoard()}}, {30, {playOn()}}}},
          },
      .hints =
          {
              "Six places lie on the way home, and each has one way on. In the hall, touch the "
              "blue door; the lift then carries you on by itself, so just wait. When a sign "
              "says the door is further on, use the arrows.",
              "In the corridor the next blue door is in the middle room; after it the little "
              "train carries you on by itself. The signpost is only a sign: it does not open.",
              "On the landing the blue door is in the right room. A bee follows you from there: "
              "never swat it. In the garden, touch the garden gate to get home.",
          },
  };
  return s;
}

}  // namespace stages
