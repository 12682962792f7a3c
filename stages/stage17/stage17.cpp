// Stage 17: the pool. The boy by the pool will not budge until he has his
// swim ring; then a touch has him put it on, another sends him running, and
// his jump into the water frees the door. The old man napping by the door is
// a trap the whole attempt.
#include "frame/declare.h"
#include "frame/old_man.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kBoy = "\U0001F9D2";      // child
constexpr const char* kRing = "\U0001F6DF";     // ring buoy
constexpr const char* kBag = "\U0001F45C";      // handbag
constexpr const char* kRun = "\U0001F3C3";      // running
constexpr const char* kSwim = "\U0001F3CA";     // swimming
constexpr const char* kSplash = "\U0001F4A6";   // splash
constexpr double kBoyW = 160, kBoyH = 220;

}  // namespace

const StageDecl& stage17() {
  static const StageDecl s{
      .stage = 17,
      .board =
          {
              .rgba = 0xd8eaf2ff,
              .label = "stage 17",
              .spec = {.flags = "a", .doorStart = 3},
              // The door, the boy by the pool and the old man share the first
              // view: the door can be tried while the boy is on his way and the
              // arrows are gone, and the old man still answers after an ending.
              // The beach bag waits in the middle room.
              .parts =
                  {
                      {.cls = "Stage17PoolMc", .x = 110, .y = 520, .view = 1},
                      {.name = "dBox", .cls = "DoorProp", .x = 440, .y = 120, .view = 1},
                      {.name = "mirvMc", .cls = "Stage17MirvProp", .x = 200, .y = 200, .view = 1},
                      {.name = "ojiMc", .cls = "Stage17OjiProp", .x = 460, .y = 600, .view = 1},
                      {.cls = "Stage17Pickup", .x = 230, .y = 420, .view = 2},
                      {.cls = "Stage17FenceMc", .x = 170, .y = 360, .view = 3},
                  },
              // The door opens once the boy has jumped into the pool.
              .clearIf = is("aflag"),
              .doorStuck =
                  {
                      {.when = frameIs("mirvMc", 1),
                       .caption = "stuck till the boy swims: he has no swim ring"},
                      {.when = frameIs("mirvMc", 2),
                       .caption = "stuck till the boy swims: his ring isn't on"},
                      {.when = {}, .caption = "stuck till the boy swims: he isn't in yet"},
                  },
          },
      .parts =
          {
              // The boy: 1 waits, 2 has the ring and answers a touch, 3 puts
              // it on, 5 runs, 4 swims. He only ever moves on.
              {.cls = "Stage17MirvProp",
               .frames = 5,
               .looks = {pic(1, 1, kBoyW, kBoyH, 0x6f9fd8ff, "boy (won't swim: no ring)", kBoy),
                         badged(pic(2, 2, kBoyW, kBoyH, 0x7fb0e8ff, "boy (with the swim ring)",
                                    kBoy),
                                kRing),
                         pic(3, 3, kBoyW, kBoyH, 0x8fc0f0ff, "boy (with the swim ring)", kBoy),
                         // In the water: on the pool's picture, clear of its label.
                         at(pic(4, 4, 100, 90, 0x4fa0e0ff, "boy (swimming)", kSwim), 50, 328),
                         at(pic(5, 5, kBoyW, kBoyH, 0x9fc8f0ff, "boy (running)", kRun), 60, 80)},
               .kids = {{.name = "hMc", .cls = "Stage17MirvHitArea", .x = 10, .y = 10},
                        {.cls = "Stage17MirvTapProp", .from = 3},
                        {.cls = "Stage17SolveAnim", .y = -60, .from = 4},
                        {.cls = "Stage17MirvAdvanceAnim", .y = -60, .from = 5}},
               .on = {{2, {listen({arrowsOff(), go(3)})}}}},
              {.cls = "Stage17MirvHitArea",
               .looks = {hitPic(1, 1, kBoyW - 20, kBoyH - 20)},
               .staysPut = true},
              // He puts the ring on; once it is on he waits for the word.
              {.cls = "Stage17MirvTapProp",
               .frames = 10,
               .plays = true,
               .looks = {badged(pic(1, 9, kBoyW, kBoyH, 0x8fc0f0ff, "putting the ring on...", kBoy),
                                kRing),
                         badged(pic(10, 10, kBoyW, kBoyH, 0xa8d8a0ff, "boy (ready to jump)",
                                    "\U0001F64B"),
                                kRing)},
               .on = {{10, {arrowsOn(), listen({arrowsOff(), holderTo(5)})}}}},
              // The run up to the pool.
              {.cls = "Stage17MirvAdvanceAnim",
               .frames = 24,
               .plays = true,
               .looks = {pic(1, 12, kBoyW, 50, 0xe8f0f8ff, "running...", kRun),
                         at(pic(13, 24, kBoyW, 50, 0xe8f0f8ff, "running...", kRun), 60, 0)},
               .on = {{24, {send("mirvMc", 4)}}}},
              // The jump: a thud, a splash, and the boy is in the water.
              {.cls = "Stage17SolveAnim",
               .frames = 38,
               .plays = true,
               .looks = {pic(1, 14, kBoyW, 50, 0xd0e8f8ff, "jump!", kSwim),
                         pic(15, 37, kBoyW, 50, 0x9fd0f0ff, "SPLASH!", kSplash),
                         pic(38, 38, kBoyW + 40, 50, 0xb8e8c0ff, "he swims: the door is free now",
                             "\U0001F513")},
               .on = {{5, {sound("donSE")}},
                      {15, {sound("zabaSE")}},
                      {38, {arrowsOn(), set("aflag")}}}},
              // The old man naps by the door the whole attempt; a touch wakes him,
              // and that is the failure's cause.
              {.cls = "Stage17OjiProp",
               .looks = {badged(pic(1, 1, kOldManW, kOldManH, 0x7a7aa8ff,
                                    "old man (napping: let him be)", "\U0001F474"),
                                "\U0001F4A4")},
               .kids = {{.cls = "Stage17OjiFailAnim", .from = 2}},
               .oldMan = true},
              oldManFailure("Stage17OjiFailAnim", "your touch woke the old man from his nap: he shouted at you"),
              // The pool the boy jumps into; nothing moves it.
              {.cls = "Stage17PoolMc",
               .looks = {pic(1, 1, 260, 140, 0x58a8e0ff, "pool", "\U0001F30A")},
               .staysPut = true},
              // The last room holds nothing, and says so.
              {.cls = "Stage17FenceMc",
               .looks = {pic(1, 1, 300, 80, 0xc8dce8ff,
                             "the pool's fence: nothing here, all is in the first two rooms",
                             "\U0001F6A7")},
               .staysPut = true},
              // The beach bag: opened by one touch, emptied by the next.
              {.cls = "Stage17Pickup",
               .frames = 3,
               .looks = {pic(1, 1, 180, 160, 0xd87a9aff, "beach bag (closed)", kBag),
                         pic(2, 2, 180, 160, 0xe89ab0ff, "beach bag: swim ring", kRing),
                         pic(3, 3, 180, 160, 0xb8909aff, "beach bag (empty)", kBag)},
               .pickup = PickupSpec{.item = "item20mc", .kind = PickupKind::TwoTouch}},
          },
      .items =
          {
              {.name = "item20mc",
               .targets = {{.path = "mirvMc.hMc", .effects = {send("mirvMc", 2)}}},
               .rgba = 0xf06048ff,
               .label = "swim ring",
               .picture = kRing},
          },
      .hints =
          {
              "In the middle room, touch the beach bag once to open it and once more to take the "
              "swim ring. Let the old man in the first room nap: never touch him.",
              "In the first room, drag the swim ring onto the boy. Touch the boy with the swim "
              "ring, and when he is ready to jump, touch him again.",
              "He runs and jumps into the pool. Wait for the splash; when the arrows come back, "
              "touch the door beside the pool.",
          },
  };
  return s;
}

}  // namespace stages
