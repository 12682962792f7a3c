// Stage 18: the red figure at the bath house. A glass of milk from the
// cabinet pleases the red figure, and the door lets the player out; the door
// tried before that fails, and the red figure must never be touched.
//
// The red figure is stage 8's (Stage8RedProp, with its own failure clip).
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kMilk = "\U0001F95B";    // glass of milk
constexpr const char* kShelf = "\U0001F5C4";   // cabinet
constexpr const char* kSpring = "\u2668\uFE0F";

}  // namespace

const StageDecl& stage18() {
  static const StageDecl s{
      .stage = 18,
      .board =
          {
              .rgba = 0xe8dcd0ff,
              .label = "stage 18",
              .spec = {.flags = "a", .doorStart = 3},
              // The door, the red figure and the cabinet share the first view:
              // whatever ends the attempt, everything that can still answer
              // afterwards stands where the player is. The hot spring steams
              // in the middle room.
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 440, .y = 120, .view = 1},
                      {.name = "redMc", .cls = "Stage8RedProp", .x = 170, .y = 180, .view = 1},
                      {.cls = "Stage18SignMc", .x = 90, .y = 400, .view = 1},
                      {.cls = "Stage18ShelfMc", .x = 280, .y = 600, .view = 1},
                      {.name = "onsenMc", .cls = "Stage18OnsenMc", .x = 210, .y = 420, .view = 2},
                  },
              // The door opens once the red figure has had its milk.
              .clearIf = is("aflag"),
              // Too early: the red figure turns to see who tried the door.
              .onDoorFailure = {send("redMc", 4)},
              .doorStuck = {{.when = isNot("aflag"),
                             .caption = "the red figure keeps it shut: it wants a drink"}},
          },
      .parts =
          {
              // The cabinet holds the milk; nothing of its own happens.
              {.cls = "Stage18ShelfMc",
               .looks = {pic(1, 1, 240, 200, 0xb89870ff, "cabinet", kShelf)},
               .kids = {{.cls = "Stage18Pickup", .x = 40, .y = 20}},
               .staysPut = true},
              // Taken, the milk leaves the cabinet bare.
              {.cls = "Stage18Pickup",
               .frames = 2,
               .looks = {pic(1, 1, 160, 120, 0xf4f0e0ff, "glass of milk", kMilk)},
               .pickup = PickupSpec{.item = "item9mc", .picture = 6}},
              // The bath house's rule, beside the red figure: any touch angers
              // it, and what it wants is given by dragging it there.
              {.cls = "Stage18SignMc",
               .looks = {pic(1, 1, 280, 80, 0xf8e8a0ff,
                             "sign: the red figure is thirsty after its bath. Drag a drink onto it, "
                             "never touch it",
                             "\u26A0\uFE0F")},
               .staysPut = true},
              // The hot spring steams on; nothing moves it.
              {.cls = "Stage18OnsenMc",
               .looks = {pic(1, 1, 220, 160, 0x9fd0d8ff, "hot spring (only steam here)", kSpring)},
               .staysPut = true},
          },
      .items =
          {
              {.name = "item9mc",
               .targets = {{.path = "redMc", .effects = {send("redMc", 3)}}},
               .rgba = 0xf4f0e0ff,
               .label = "glass of milk",
               .picture = kMilk},
          },
      .hints =
          {
              "Take the glass of milk from the cabinet. Whatever you do, never touch the red "
              "figure, not even after it is pleased.",
              "Drag the glass of milk onto the red figure; it drinks it and is pleased.",
              "Once the red figure is pleased, touch the door. Touching it any earlier fails.",
          },
  };
  return s;
}

}  // namespace stages
