// Final scene 2: the sand. The shovel digs the sand open and the chase goes
// on; the bucket of water turns it to mud, and a touch on the sand brings it
// down on the player.
#include "finale/finale.h"

namespace finale {

using namespace frame;

namespace {

constexpr const char* kSand = "\U0001F3DC\uFE0F";
constexpr double kSandW = 300, kSandH = 180;


// The items of the scene.
constexpr Thing kWaterBucket{53, "bucket of water", "\U0001FAA3", 0x5dade2ff};
constexpr Thing kPickaxe{54, "pickaxe", "\u26CF\uFE0F", 0xa9a9a9ff};

}  // namespace

const SceneDecl& scene2() {
  static const SceneDecl s{
      .scene = 2,
      .roomClass = "Stage30MidViewRoom",
      .startView = 2,
      .board =
          {
              .rgba = 0xf5e6c4ff,
              .label = "the last stage: the sand",
              .spec = {.flags = "abc", .door = "", .touchMode = false, .endsWithBtnOn = true},
              .parts =
                  {
                      {.name = "introMc", .cls = "Stage30Scene2IntroAnim", .x = 170, .y = 420,
                       .view = 1},
                      {.name = "sunaMc", .cls = "Stage30SunaProp", .x = 170, .y = 560, .view = 2},
                      {.name = "ojiMc", .cls = "Stage30OjiPoseProp", .x = 100, .y = 320,
                       .view = 2},
                      {.name = "redMc", .cls = "Stage30RedPoseProp", .x = 420, .y = 320,
                       .view = 2},
                      {.name = "pk53", .cls = "Stage30PickupItem53", .x = 120, .y = 130,
                       .view = 2},
                      {.name = "pk54", .cls = "Stage30PickupItem54", .x = 380, .y = 130,
                       .view = 2},
                      {.name = "kaitouMc", .cls = "Stage30KaitouPoseProp", .x = 240, .y = 420,
                       .view = 3},
                  },
          },
      .parts =
          {
              // The sand: a touch brings it down; the items are dropped on it.
              // It listens from its first frame until it is touched, also
              // while the mud or the dig runs: the touch then brings it down
              // in their place.
              {.cls = "Stage30SunaProp",
               .frames = 4,
               .looks = {badged(pic(1, 1, kSandW, kSandH, 0xe6c88aff, "sand dune (dig it out, never touch it)", kSand), "\u26A0\uFE0F"),
                         at(pic(2, 2, kSandW, kSandH, 0xc9a35cff, "sand dune (sliding down)", kSand),
                            0, 30),
                         badged(pic(3, 3, kSandW, kSandH, 0x8d6e47ff, "sand dune (soaked to mud)",
                                    kSand),
                                "\U0001F4A7"),
                         badged(pic(4, 4, kSandW, kSandH, 0xf0dba8ff, "sand dune (dug open)",
                                    "\U0001F573\uFE0F"),
                                "\u26CF\uFE0F")},
               .kids = {{.cls = "Stage30SunaTouchFailAnim", .y = -60, .from = 2, .to = 2},
                        {.cls = "Stage30SunaItemFailAnim", .y = -60, .from = 3, .to = 3},
                        {.cls = "Stage30SunaClearAnim", .y = -60, .from = 4, .to = 4}},
               .on = {{1, {listen({send("ojiMc", 42), send("redMc", 42), reset(), goOver(2)})}},
                      {3, {send("ojiMc", 42)}}}},
              failureClip("Stage30SunaTouchFailAnim", 30, "hands on the loose sand: it came down on you!", 9),
              failureClip("Stage30SunaItemFailAnim", 35, "the sand turned to mud: stuck!", 10,
                          {{26, {sound("betyaSE")}}}),
              clip("Stage30SunaClearAnim", 55, "dug through! the thief runs", "\u26CF\uFE0F",
                   0xf7dc6fff,
                   {{6, {send("ojiMc", 42)}},
                    {9, {send("redMc", 42)}},
                    {18, {boardToView(3), send("kaitouMc", 2)}},
                    {26, {sound("syunSE")}},
                    {55, {roomPlay("tenkanMc", 2)}}},
                   260),
              // The opening: a look around, then the board to the middle view.
              // Its note goes once it has looked around.
              {.cls = "Stage30Scene2IntroAnim",
               .frames = 41,
               .plays = true,
               .looks = {pic(1, 28, 300, 70, 0xfdf2d0ff, "a wide desert...", "\U0001F441\uFE0F")},
               .on = {{29, {boardToView(2)}}}},
              finalPickup(kWaterBucket),
              finalPickup(kPickaxe),
          },
      .items =
          {
              finalItem(kWaterBucket, "sunaMc", 3),
              finalItem(kPickaxe, "sunaMc", 4),
          },
  };
  return s;
}

}  // namespace finale
