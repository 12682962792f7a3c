// Stage 27: the red figure dresses up. A straw hat and a scarf, given in
// either order, make the figure swish its arms, and the wind of the swish
// lifts the kite next door; with its string tied on, the kite carries the
// player up and out. The red figure must not be touched before it has
// something to wear, and the door fails whenever it is touched.
//
// The clear does not end the attempt: from the string's drop until the clear
// panel shows, the arrows, the menu button and the door still answer.
#include "frame/declare.h"
#include "frame/door.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kRed = "\U0001F479";     // the red figure
constexpr const char* kHat = "\U0001F452";     // straw hat
constexpr const char* kScarf = "\U0001F9E3";   // scarf
constexpr const char* kString = "\U0001F9F6";  // string
constexpr const char* kKite = "\U0001FA81";    // the kite
constexpr const char* kSwish = "\U0001F4A8";
constexpr double kRedW = 190, kRedH = 210;
constexpr double kKiteW = 200, kKiteH = 200;
constexpr double kCaptionW = 260, kCaptionH = 80;

// The figure stops answering touches once it wears something.
Act myRest() { return unlisten(); }

}  // namespace

const StageDecl& stage27() {
  static const StageDecl s{
      .stage = 27,
      .board =
          {
              .rgba = 0xe9e2d6ff,
              .label = "stage 27",
              .spec = {.doorStart = 3},
              .parts =
                  {
                      // View 1: the door, the red figure and the two things it
                      // wears; whatever ends the attempt stands beside what can
                      // still be taken after it.
                      {.name = "dBox", .cls = "DoorProp", .x = 50, .y = 130, .view = 1},
                      {.name = "redMc", .cls = "Stage27RedProp", .x = 330, .y = 150, .view = 1},
                      {.cls = "Stage27PickupItem38", .x = 50, .y = 620, .view = 1},
                      {.cls = "Stage27ChestProp", .x = 270, .y = 620, .view = 1},
                      // View 2: the kite; view 3: the sewing basket.
                      {.name = "komaMc", .cls = "Stage27KomaProp", .x = 220, .y = 250, .view = 2},
                      {.cls = "Stage27PickupItem40", .x = 235, .y = 560, .view = 3},
                  },
              // No clearIf: the door always fails here.
              .doorStuck = {{.when = {},
                             .caption = "locked for good: look for another way"}},
          },
      .parts =
          {
              // --- The red figure: a trap until it wears something.
              {.cls = "Stage27RedProp",
               .frames = 6,
               .looks = {badged(pic(1, 1, kRedW, kRedH, 0xc8403aff,
                                    "red figure (touchy! wants to dress up)", kRed),
                                "\u26A0\uFE0F"),
                         pic(2, 2, kRedW, kRedH, 0xa82a24ff, "red figure (furious: you touched it)",
                             kRed),
                         badged(pic(3, 3, kRedW, kRedH, 0xd8605aff,
                                    "red figure in a straw hat (a scarf too?)", kRed),
                                kHat),
                         badged(pic(4, 4, kRedW, kRedH, 0xd8605aff,
                                    "red figure in a scarf (a hat too?)", kRed),
                                kScarf),
                         mirrored(badged(pic(5, 5, kRedW, kRedH, 0xe07870ff,
                                             "red figure (dressed up, swishing)", kRed),
                                         kSwish)),
                         pic(6, 6, kRedW, kRedH, 0xb83830ff, "red figure (glaring)", kRed)},
               .kids = {{.cls = "Stage8RedFailAnim", .y = -60, .from = 2},
                        {.cls = "Stage27SwishAnim", .x = -70, .y = kRedH + 10, .from = 5}},
               .on = {{1, {listen({reset(), go(2)})}},
                      {3, {myRest(), set("aflag")}},
                      {4, {myRest(), set("bflag")}}}},
              // The swish: its wind blows next door and lifts the kite, ready at
              // its end.
              {.cls = "Stage27SwishAnim",
               .frames = 23,
               .plays = true,
               .looks = {pic(1, 22, kCaptionW, kCaptionH, 0xe8f0f8ff,
                             "swish! swish! a wind blows into the middle room...", kSwish),
                         pic(23, 23, kCaptionW, kCaptionH, 0xd8f0b0ff,
                             "the wind lifts the kite in the middle room", kKite)},
               .on = {{20, {sound("syunSE")}}, {23, {send("komaMc", 2)}}}},

              // --- The kite: lifted by the swish's wind, flown by the string.
              {.cls = "Stage27KomaProp",
               .frames = 3,
               .looks = {pic(1, 1, kKiteW, kKiteH, 0x9a7ab8ff, "kite (no wind, no string)", kKite),
                         badged(pic(2, 2, kKiteW, kKiteH, 0xb89ad8ff,
                                    "kite (in the wind: tie a string on)", kKite),
                                kSwish),
                         at(badged(pic(3, 3, kKiteW, kKiteH, 0xd8c0f0ff,
                                       "kite (flying up, you holding on!)", kKite),
                                   "\u2B06\uFE0F"),
                            0, -60)},
               .kids = {{.cls = "Stage27ClearAnim", .x = (kKiteW - kCaptionW) / 2,
                         .y = kKiteH + 10, .from = 3}},
               .on = {{2, {set("cflag")}}}},
              {.cls = "Stage27ClearAnim",
               .frames = 65,
               .plays = true,
               .looks = {pic(1, 65, kCaptionW, kCaptionH, 0xfff2a8ff,
                             "the kite lifts you up over the wall and out!", kKite)},
               .on = {{16, {sound("ufoSE")}}},
               .ends = EndingAnim::Shows::Clear,
               .picture = 7},

              // --- The pickups.
              {.cls = "Stage27PickupItem38",
               .frames = 2,
               .looks = {pic(1, 1, 160, 130, 0xe8d08aff, "straw hat (on the peg)", kHat),
                         pic(2, 2, 160, 130, 0xc9c2b5ff, "peg (empty)", "\U0001FA9D")},
               .pickup = PickupSpec{.item = "item38mc", .picture = 38}},
              // The chest of drawers holds the scarf.
              {.cls = "Stage27ChestProp",
               .looks = {pic(1, 1, 280, 200, 0x9c7a54ff, "chest of drawers", "\U0001F5C4")},
               .kids = {{.cls = "Stage27PickupItem39", .x = 90, .y = -20}},
               .staysPut = true},
              {.cls = "Stage27PickupItem39",
               .frames = 2,
               .looks = {pic(1, 1, 100, 90, 0xd05a5aff, "scarf", kScarf)},
               .pickup = PickupSpec{.item = "item39mc", .picture = 39}},
              // The sewing basket: the first touch opens it, the second takes
              // the string.
              {.cls = "Stage27PickupItem40",
               .frames = 3,
               .looks = {pic(1, 1, 170, 130, 0xb05a8aff, "sewing basket (closed)", "\U0001F9FA"),
                         badged(pic(2, 2, 170, 130, 0xd08aaaff, "sewing basket: string",
                                    "\U0001F9FA"),
                                kString),
                         pic(3, 3, 170, 130, 0xd9c9b9ff, "sewing basket (empty)", "\U0001F9FA")},
               .pickup = PickupSpec{.item = "item40mc", .kind = PickupKind::TwoTouch}},
          },
      .items =
          {
              {.name = "item38mc",
               .targets = {{.path = "redMc",
                            .effects = {when(is("bflag"), {send("redMc", 5)}, {send("redMc", 3)})}}},
               .rgba = 0xe8d08aff,
               .label = "straw hat",
               .picture = kHat},
              {.name = "item39mc",
               .targets = {{.path = "redMc",
                            .effects = {when(is("aflag"), {send("redMc", 5)}, {send("redMc", 4)})}}},
               .rgba = 0xd05a5aff,
               .label = "scarf",
               .picture = kScarf},
              // The kite takes the string only once the wind has lifted it.
              {.name = "item40mc",
               .targets = {{.path = "komaMc", .condition = is("cflag"), .effects = {send("komaMc", 3)}}},
               .rgba = 0xb05a8aff,
               .label = "kite string",
               .picture = kString},
          },
      .hints =
          {
              "Take the straw hat from the peg and the scarf from the chest of drawers. Do not "
              "touch the red figure before it wears something, and never touch the door.",
              "Drag the straw hat and the scarf onto the red figure, one after the other. Once "
              "it wears both it swishes its arms, and the wind lifts the kite in the middle "
              "room.",
              "In the last room, touch the sewing basket once to open it and again to take the "
              "string. When the swish is over, drag the string onto the kite in the wind.",
          },
  };
  return s;
}

}  // namespace stages
