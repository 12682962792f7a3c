// Stage 24: the old man sits on the low end of a seesaw and keeps the door
// shut. A heavy stone dropped on the seesaw's raised empty end flings him
// off, and then the door opens. The bucket of hot water from the bath shed
// only tops up the hot spring; the door touched too early fails.
#include "frame/declare.h"
#include "frame/door.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kPivot = "\U0001F53A";     // red triangle: the seesaw's pivot
constexpr const char* kOldMan = "\U0001F474";     // old man
constexpr const char* kStone = "\U0001FAA8";      // rock
constexpr const char* kSpring = "\u2668\uFE0F";   // hot springs
constexpr const char* kBucket = "\U0001FAA3";     // bucket
constexpr const char* kShed = "\U0001F6D6";       // hut
constexpr const char* kGarden = "\U0001FAB4";     // potted plant
// The seesaw: its pivot in the middle, one end up and one end down, drawn
// by where the two ends stand.
constexpr double kSeesawW = 390, kSeesawH = 200;
constexpr double kUpY = 4, kDownY = 64;     // the raised end, the end on the ground
constexpr double kEndW = 150, kEndH = 100;

}  // namespace

const StageDecl& stage24() {
  static const StageDecl s{
      .stage = 24,
      .board =
          {
              .rgba = 0xe2e6d6ff,
              .label = "stage 24",
              .spec = {.flags = "a", .doorStart = 3},
              .parts =
                  {
                      // View 1: the door and the seesaw in front of it.
                      {.name = "dBox", .cls = "DoorProp", .x = 380, .y = 140, .view = 1},
                      {.name = "sisoMc", .cls = "Stage24SisoProp", .x = 100, .y = 560, .view = 1},
                      // View 2: the hot spring and the bath shed with its bucket.
                      {.name = "onsenMc", .cls = "Stage24OnsenProp", .x = 90, .y = 600, .view = 2},
                      {.name = "koyaMc", .cls = "Stage24KoyaProp", .x = 330, .y = 150, .view = 2},
                      // View 3: the rock garden with the heavy stone.
                      {.cls = "Stage24GardenMc", .x = 160, .y = 380, .view = 3},
                  },
              // The door opens once the old man is off the seesaw.
              .clearIf = is("aflag"),
              .doorStuck = {{.when = frameIs("sisoMc", 3),
                             .caption = "the door is stuck: the old man is still flying"},
                            {.when = {},
                             .caption = "the door is stuck: the old man holds it shut"}},
          },
      .parts =
          {
              // --- The seesaw: 1 waits, the old man sitting on its low end and
              // its other end empty in the air; 3 holds the solve (nothing
              // sends it to 2).
              {.cls = "Stage24SisoProp",
               .frames = 3,
               .looks = {pic(1, 1, kSeesawW, kSeesawH, 0xb58b5aff, "seesaw", kPivot)},
               .kids = {{.name = "hMc", .cls = "Stage24SisoHit", .x = 15, .y = kUpY, .from = 1},
                        {.cls = "Stage24SisoSitter", .x = kSeesawW - 15 - kEndW, .y = kDownY,
                         .from = 1, .to = 1},
                        {.name = "solveMc", .cls = "Stage24SolveAnim", .from = 3}}},
              // The raised empty end: where the stone goes.
              {.cls = "Stage24SisoHit",
               .looks = {pic(1, 1, kEndW, kEndH, 0xd8c09aff, "seesaw end (up, empty)",
                             "\u2B07\uFE0F")},
               .staysPut = true},
              {.cls = "Stage24SisoSitter",
               .looks = {pic(1, 1, kEndW, kEndH, 0x9a9ac8ff, "old man (keeps the door shut)",
                             kOldMan)},
               .staysPut = true},
              // The stone lands: the old man is flung off over the wall.
              {.cls = "Stage24SolveAnim",
               .frames = 20,
               .plays = true,
               .looks = {pic(1, 19, kSeesawW, 50, 0xf4e27aff, "the stone lands: the old man flies!",
                             "\U0001F4A5"),
                         pic(20, 20, kSeesawW, 50, 0xd8f0b0ff, "the old man is off: the door is free",
                             "\U0001F513")},
               .kids = {{.name = "siso", .cls = "Stage24SisoMc", .y = 50}},
               .on = {{1, {arrowsOff()}},
                      {8, {send("sisoMc.solveMc.siso.oji", 2), sound("donSE")}},
                      {13, {sound("truSE")}},
                      {20, {set("aflag"), arrowsOn()}}}},
              // Tipped the other way: the stone's end down, the old man's end up.
              {.cls = "Stage24SisoMc",
               .looks = {pic(1, 1, kSeesawW, kSeesawH, 0xa57b4aff, "seesaw (tipped)", kPivot)},
               .kids = {{.cls = "Stage24SisoStone", .x = 15, .y = kDownY},
                        {.name = "oji", .cls = "Stage24SisoOji", .x = kSeesawW - 15 - kEndW,
                         .y = kUpY}},
               .staysPut = true},
              {.cls = "Stage24SisoStone",
               .looks = {pic(1, 1, kEndW, kEndH, 0x8d8d8dff, "heavy stone (landed)", kStone)},
               .staysPut = true},
              {.cls = "Stage24SisoOji",
               .frames = 2,
               .looks = {pic(1, 1, kEndW, kEndH, 0x9a9ac8ff, "old man (thrown up)", kOldMan),
                         at(pic(2, 2, kEndW, kEndH, 0x9a9ac8ff, "old man (flung off!)",
                                "\U0001F632"),
                            -220, -420)},
               .staysPut = true},

              // --- The garden: the heavy stone lies in it; taken, the garden
              // stands alone.
              {.cls = "Stage24GardenMc",
               .looks = {pic(1, 1, 320, 220, 0xa8b89aff, "garden", kGarden)},
               .kids = {{.cls = "Stage24PickupItem10", .x = 90, .y = 50}},
               .staysPut = true},
              {.cls = "Stage24PickupItem10",
               .frames = 2,
               .looks = {pic(1, 1, 140, 120, 0x8d8d8dff, "heavy stone", kStone)},
               .pickup = PickupSpec{.item = "item10mc", .picture = 6}},

              // --- The hot spring: one frame on for each bucket poured in.
              {.cls = "Stage24OnsenProp",
               .frames = 2,
               .looks = {pic(1, 1, 300, 180, 0x9fc0d0ff, "hot spring (low water)", kSpring),
                         pic(2, 2, 300, 180, 0x6fa8d8ff, "hot spring (brimming)", kSpring)},
               .kids = {{.name = "hMc", .cls = "Stage24OnsenHit", .x = 20, .y = 20}},
               .on = {{2, {sound("potySE")}}}},
              {.cls = "Stage24OnsenHit", .looks = {hitPic(1, 1, 260, 140)}, .staysPut = true},

              // --- The bath shed: its shelf holds the bucket (the pickup stands
              // three holders below the shed); frame 2 is the shed without it.
              {.cls = "Stage24KoyaProp",
               .frames = 2,
               .looks = {pic(1, 1, 210, 250, 0xc8a878ff, "bath shed", kShed),
                         pic(2, 2, 210, 250, 0xb89868ff, "bath shed (shelf empty)", kShed)},
               .kids = {{.cls = "Stage24ShelfMc", .x = 20, .y = 150, .from = 1}}},
              {.cls = "Stage24ShelfMc",
               .looks = {pic(1, 1, 170, 16, 0x8a6a48ff, "")},
               .kids = {{.cls = "Stage24StandMc", .x = 35, .y = -80}},
               .staysPut = true},
              {.cls = "Stage24StandMc",
               .kids = {{.cls = "Stage24PickupItem5"}},
               .staysPut = true},
              // One touch hands out the bucket; the pickup stays on its frame
              // and the shed shows its empty shelf.
              {.cls = "Stage24PickupItem5",
               .looks = {pic(1, 1, 100, 80, 0x6fb7e6ff, "bucket of hot water", kBucket)},
               .on = {{1, {listen({give("item5mc", 5), send("koyaMc", 2)})}}}},
          },
      .items =
          {
              // item5mc is stage 3's bucket of hot water: it moves the board's
              // onsenMc one frame on, here as there.
              {.name = "item10mc",
               .targets = {{.path = "sisoMc.hMc", .effects = {send("sisoMc", 3)}}},
               .rgba = 0x8d8d8dff,
               .label = "heavy stone",
               .picture = kStone},
          },
      .hints =
          {
              "Go to the last room and take the heavy stone from the garden.",
              "In the first room the old man sits on the low end of the seesaw and keeps the "
              "door shut. Drag the heavy stone onto the seesaw's empty end, up in the air.",
              "The stone flings the old man off. Wait until the door reads \"unlocked\", then "
              "touch it: any earlier it fails. The bucket and the hot spring change nothing.",
          },
  };
  return s;
}

}  // namespace stages
