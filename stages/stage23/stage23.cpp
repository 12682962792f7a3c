// Stage 23: the sleeping giant. The earmuffs must be on the giant before the
// bell is taken from its post: the bell rings, and a giant without earmuffs
// wakes up and watches the way past him. The door never opens here.
#include "frame/declare.h"
#include "frame/room.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kMuffs = "\U0001F3A7";  // earmuffs
constexpr const char* kBell = "\U0001F514";
constexpr const char* kSleep = "\U0001F634";
constexpr const char* kAwake = "\U0001F621";
constexpr double kGiantW = 300, kGiantH = 300;
constexpr double kWayW = 280, kWayH = 100;  // the way past the giant

}  // namespace

const StageDecl& stage23() {
  static const StageDecl s{
      .stage = 23,
      .room = {.cls = "Stage23Room", .menu = MenuEvent::Click},
      .board =
          {
              .rgba = 0xe6e0eeff,
              .label = "stage 23",
              .spec = {.flags = "abc", .door = "dBox", .doorStart = 1},
              .parts =
                  {
                      // View 1: the door and the earmuffs on their hook.
                      {.name = "dBox", .cls = "DoorProp", .x = 100, .y = 220, .view = 1},
                      {.cls = "Stage23DoorSign", .x = 90, .y = 505, .view = 1},
                      {.cls = "Stage23PickupItem30", .x = 360, .y = 600, .view = 1},
                      // View 2: the giant across the way.
                      {.name = "gokuMc", .cls = "Stage23GokuProp", .x = 170, .y = 120, .view = 2},
                      // View 3: the bell on its post.
                      {.name = "bellMc", .cls = "Stage23BellPost", .x = 200, .y = 200, .view = 3},
                  },
              // No clearIf: the door always fails.
              .doorStuck = {{.when = {},
                             .caption = "locked for good: the way out is past the giant"}},
          },
      .parts =
          {
              // --- The giant: asleep; earmuffs on; awake or sound asleep once the
              // bell is still, each with the way past him; caught, or passed.
              {.cls = "Stage23GokuProp",
               .frames = 6,
               .looks = {pic(1, 1, kGiantW, kGiantH, 0x8a7ab0ff, "giant (asleep: noise wakes him)",
                             kSleep),
                         badged(pic(2, 2, kGiantW, kGiantH, 0x9a8ac0ff, "giant (asleep, earmuffs on)",
                                    kSleep),
                                kMuffs),
                         pic(3, 3, kGiantW, kGiantH, 0xc05a5aff, "giant (the bell woke him: wide awake)",
                             kAwake),
                         badged(pic(4, 4, kGiantW, kGiantH, 0x7a6aa0ff,
                                    "giant (earmuffs kept the bell out: asleep)", kSleep),
                                kMuffs),
                         pic(5, 5, kGiantW, kGiantH, 0xa03a3aff, "giant (grabbing you)", kAwake),
                         badged(pic(6, 6, kGiantW, kGiantH, 0x7a6aa0ff, "giant (sleeping on)", kSleep),
                                kMuffs)},
               .kids = {{.name = "goku2Mc", .cls = "Stage23WatchedWay", .x = 20, .y = kGiantH + 20,
                         .from = 3},
                        {.name = "goku3Mc", .cls = "Stage23SafeWay", .x = 20, .y = kGiantH + 20,
                         .from = 4},
                        {.cls = "Stage23FailAnim", .x = 0, .y = kGiantH + 20, .from = 5},
                        {.cls = "Stage23ClearAnim", .x = 0, .y = kGiantH + 20, .from = 6}},
               .on = {{2, {set("aflag")}},
                      {3, {listen({go(5)}, "goku2Mc")}},
                      {4, {listen({go(6)}, "goku3Mc", "onTouch2End")}},
                      {5, {reset()}},
                      {6, {reset()}}}},
              // The way past him, drawn as a thing to touch: watched (a touch
              // gets you caught) or safe.
              {.cls = "Stage23WatchedWay",
               .looks = {pic(1, 1, kWayW, kWayH, 0xe8b0a0ff,
                             "he's awake and watching: tiptoe past and he catches you", "\U0001F440")},
               .staysPut = true},
              {.cls = "Stage23SafeWay",
               .looks = {pic(1, 1, kWayW, kWayH, 0x90e090ff, "touch here: tiptoe past him",
                             "\U0001F463")},
               .staysPut = true},
              {.cls = "Stage23DoorSign",
               .looks = {pic(1, 1, 360, 64, 0xe8d8c8ff,
                             "this door stays locked: the way out is past the giant", "\U0001F6AB")},
               .staysPut = true},
              {.cls = "Stage23FailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kGiantW, 60, 0xd9534fff,
                             "no earmuffs when the bell rang: the giant woke and caught you",
                             "\u270B")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 7},
              // The way past: the gate creaks, a whistle, out into the open.
              {.cls = "Stage23ClearAnim",
               .frames = 211,
               .plays = true,
               .looks = {pic(1, 35, kGiantW, 60, 0xe0f0d0ff, "tiptoeing past...", "\U0001F463"),
                         pic(36, 121, kGiantW, 60, 0xe8e0c0ff, "creak... a floorboard! he sleeps on",
                             "\U0001FAB5"),
                         pic(122, 167, kGiantW, 60, 0xf0f0c0ff, "whistling on your way", "\U0001F3B5"),
                         pic(168, 211, kGiantW, 60, 0xfff2a8ff, "out and free!", "\U0001F31F")},
               .on = {{36, {sound("giriSE")}},
                      {122, {sound("kutibueSE")}},
                      {168, {boardToView(2), sound("truSE")}}},
               .ends = EndingAnim::Shows::Clear,
               .picture = 6},

              // --- The bell post: the bell on frame 1; the ringing on frame 2.
              {.cls = "Stage23BellPost",
               .frames = 2,
               .looks = {pic(1, 1, 240, 320, 0x9a8a70ff, "bell post", "\U0001FAA7"),
                         pic(2, 2, 240, 320, 0x8a7a60ff, "bell post (bell taken)", "\U0001FAA7")},
               .kids = {{.cls = "Stage23PickupItem31", .x = 50, .y = 40, .from = 1},
                        {.cls = "Stage23TriggerAnim", .x = 0, .y = 330, .from = 2}},
               .staysPut = true},
              {.cls = "Stage23PickupItem31",
               .frames = 2,
               .looks = {pic(1, 2, 140, 140, 0xf2d06bff, "bell (rings loudly when taken)", kBell)},
               // Once spent, the pickup sends the post on: the bell rings.
               .on = {{2, {holderTo(2)}}},
               .pickup = PickupSpec{.item = "item31mc", .picture = 31}},
              {.cls = "Stage23TriggerAnim",
               .frames = 45,
               .plays = true,
               .looks = {pic(1, 16, 240, 60, 0xf8e8b0ff, "the bell swings...", kBell),
                         pic(17, 44, 240, 60, 0xf8c890ff, "DONG! the bell booms", kBell),
                         pic(45, 45, 240, 60, 0xe0e0e0ff, "the bell has rung: now see the giant", "\U0001F515")},
               .on = {{17, {sound("gogoSE")}},
                      {45, {set("bflag"), when(is("aflag"), {send("gokuMc", 4)}, {send("gokuMc", 3)})}}}},

              {.cls = "Stage23PickupItem30",
               .frames = 2,
               .looks = {pic(1, 1, 160, 140, 0x8fb3c9ff, "earmuffs (on a hook)", kMuffs),
                         pic(2, 2, 160, 140, 0xc9c2b5ff, "hook (empty)", "\U0001FA9D")},
               .pickup = PickupSpec{.item = "item30mc", .picture = 30}},
          },
      .items =
          {
              // Given before the bell is still, the earmuffs keep the giant asleep;
              // put on him after, they wake him.
              {.name = "item30mc",
               .targets = {{.path = "gokuMc",
                            .effects = {when(isNot("bflag"), {send("gokuMc", 2)}, {send("gokuMc", 5)})}}},
               .rgba = 0x8fb3c9ff,
               .label = "earmuffs",
               .picture = kMuffs},
              // The bell is of no use anywhere.
              {.name = "item31mc", .rgba = 0xf2d06bff, .label = "bell (only noise)", .picture = kBell},
          },
      .hints =
          {
              "The giant wakes at any noise, and the bell in the room on the right rings when "
              "it is taken. So first take the earmuffs from the hook beside the door and drag "
              "them onto the sleeping giant in the middle room.",
              "Only once the giant wears the earmuffs, take the bell from its post: it rings, "
              "and he sleeps on. The door stays locked: leave it alone.",
              "When the bell is still, touch \"touch here: tiptoe past him\" below the giant.",
          },
  };
  return s;
}

}  // namespace stages
