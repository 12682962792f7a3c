// Stage 13: six scenes on one board, walked through from left to right. Blue
// doors take the player on, a lift and a little train carry them on by
// themselves, a red door on the landing is the trap, and the garden gate at
// the end clears the stage.
//
// Scenes (board frames): 1 hall (blue door), 2 lift, 3 corridor (blue door),
// 4 little train, 5 landing (blue door and red door), 6 garden (gate; the red
// door still stands). Doors and rides never come on two scenes in a row, so
// a door tapped again between its opening and the next scene is taken away
// with its scene. The red door stands on scene 6 as well, so touched while
// the blue door beside it is opening, it keeps its failure across the change
// of scene.
#include <map>

#include "frame/board.h"
#include "frame/declare.h"
#include "frame/room.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kDoor = "\U0001F6AA";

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
                      // The old front door stands in every scene; nothing opens it.
                      {.name = "dBox", .cls = "DoorProp", .x = 420, .y = 620, .view = 1},
                      // Scene 1, the hall.
                      {.cls = "Stage13CoatMc", .x = 360, .y = 300, .view = 1, .from = 2},
                      {.name = "nextMc", .cls = "Stage13AdvanceProp", .x = 140, .y = 260,
                       .view = 1, .from = 2},
                      // Scene 2: the lift carries the player on.
                      {.name = "sceneMc", .cls = "Stage13LiftMc", .x = 140, .y = 200,
                       .view = 1, .from = 3},
                      // Scene 3, the corridor.
                      {.cls = "Stage13PaintingMc", .x = 100, .y = 140, .view = 2, .from = 4},
                      {.name = "nextMc", .cls = "Stage13AdvanceProp", .x = 360, .y = 320,
                       .view = 2, .from = 4},
                      // Scene 4: the little train carries the player on.
                      {.name = "sceneMc", .cls = "Stage13TrainMc", .x = 160, .y = 300,
                       .view = 2, .from = 5},
                      // Scene 5, the landing: two doors alike but for their colour.
                      {.cls = "Stage13PlantMc", .x = 240, .y = 680, .view = 3, .from = 6},
                      {.name = "nextMc", .cls = "Stage13AdvanceProp", .x = 100, .y = 300,
                       .view = 3, .from = 6},
                      {.name = "trapMc", .cls = "Stage13TrapProp", .x = 340, .y = 300,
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
               .looks = {pic(1, 1, 160, 260, 0x3d6fb6ff, "blue door", kDoor),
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
               .looks = {pic(1, 1, 300, 380, 0xa7a7b8ff, "lift", "\U0001F6D7")},
               .kids = {{.cls = "Stage13SceneAnim", .x = 50, .y = 390}},
               .staysPut = true},
              {.cls = "Stage13TrainMc",
               .looks = {pic(1, 1, 320, 220, 0xc97b4aff, "little train", "\U0001F682")},
               .kids = {{.cls = "Stage13SceneAnim", .x = 60, .y = 230}},
               .staysPut = true},
              // The ride under way: at its end the scene changes by itself.
              {.cls = "Stage13SceneAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 40, 0xf1e3a6ff, "on the way...", "\u23F3")},
               .on = {{30, {roomPlay("tenkanMc", 2)}}}},
              // The red door.
              {.cls = "Stage13TrapProp",
               .frames = 2,
               .looks = {pic(1, 1, 160, 260, 0xb6433dff, "red door", kDoor),
                         badged(pic(2, 2, 160, 260, 0xdc8a84ff, "red door (open)", kDoor), "\U0001F4A6")},
               .kids = {{.cls = "Stage13TrapFailAnim", .x = -20, .y = 270, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}}, {2, {sound("katyaSE")}}}},
              {.cls = "Stage13TrapFailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 40, 0x6fa8dcff, "cold water splashed you",
                             "\U0001F4A6")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              // The garden gate: touched, the attempt ends and the player is home.
              {.cls = "Stage13GoalProp",
               .frames = 2,
               .looks = {pic(1, 1, 200, 200, 0x6aa84fff, "garden gate", "\U0001F3E1"),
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
               .looks = {pic(1, 1, 200, 140, 0xd7b98eff, "corridor: painting", "\U0001F5BC")},
               .staysPut = true},
              {.cls = "Stage13PlantMc",
               .looks = {pic(1, 1, 120, 160, 0x7cb36bff, "landing: plant", "\U0001FAB4")},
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
              "Every scene has one way on, and the way on may be in another room: use the "
              "arrows to look around. In the hall, touch the blue door; the lift then carries "
              "you on by itself, so just wait.",
              "In the corridor the next blue door is in the middle room; after it the little "
              "train carries you on by itself. The old front door never opens: leave it.",
              "On the landing in the right room, go through the blue door, not the red one. In "
              "the garden, touch the garden gate to get home.",
          },
  };
  return s;
}

}  // namespace stages
