// Stage 21: the jammed exit. The wrench on the crate unbolts the crate, the
// crate slides aside and shows the water valve under it, and the water the
// valve lets through springs the exit's lock. The exit touched before that
// fails; the old door in the first room is only a door that stays shut.
#include "frame/declare.h"
#include "frame/door.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr double kCrateW = 300, kCrateH = 220;
// The crate slides this far aside once it is unbolted, clear of the valve.
constexpr double kSlide = 260;
// Above each door, a sign says which is the way out.
constexpr double kSignX = 170, kSignY = 170, kSignW = 300, kSignH = 64;

}  // namespace

const StageDecl& stage21() {
  static const StageDecl s{
      .stage = 21,
      .board =
          {
              .rgba = 0xdcd8e4ff,
              .label = "stage 21",
              .spec = {.flags = "a", .door = "exitMc", .doorStart = 3},
              .parts =
                  {
                      // View 1: the old door, which nothing opens, and its sign.
                      {.name = "dBox", .cls = "DoorProp", .x = 240, .y = 260, .view = 1},
                      {.cls = "Stage21OldDoorSign", .x = kSignX, .y = kSignY, .view = 1},
                      // View 2: the valve, and above it the crate with the wrench.
                      {.name = "solveMc", .cls = "Stage21ValveMc", .x = 100, .y = 600, .view = 2},
                      {.name = "puruMc", .cls = "Stage21PuruProp", .x = 40, .y = 560, .view = 2},
                      // View 3: the exit, and its sign.
                      {.name = "exitMc", .cls = "DoorProp", .x = 240, .y = 260, .view = 3},
                      {.cls = "Stage21ExitSign", .x = kSignX, .y = kSignY, .view = 3},
                  },
              // The exit opens once the valve's water has sprung its lock.
              .clearIf = is("aflag"),
              .doorStuck =
                  {
                      {.when = frameIs("puruMc", 1),
                       .caption = "jammed: the water valve is under the crate"},
                      {.when = frameIs("solveMc", 1),
                       .caption = "jammed: no water yet, the valve is shut"},
                      {.when = {}, .caption = "jammed: the water hasn't sprung its lock yet"},
                  },
          },
      .parts =
          {
              {.cls = "Stage21OldDoorSign",
               .looks = {pic(1, 1, kSignW, kSignH, 0xe8d8c8ff, "old door: shut for good, not the way out",
                             "\U0001F6AB")},
               .staysPut = true},
              {.cls = "Stage21ExitSign",
               .looks = {pic(1, 1, kSignW, kSignH, 0xc8e8c8ff, "EXIT: water from the valve springs its lock",
                             "\U0001F6AA")},
               .staysPut = true},
              // The crate: bolted shut with the wrench lying on it (frame 1); the
              // wrench dropped on it unbolts it and it slides aside (frame 2).
              {.cls = "Stage21PuruProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, kCrateW, kCrateH, 0x9c7a54ff, "crate (bolted shut)",
                                    "\U0001F4E6"),
                                "\U0001F529"),
                         at(pic(2, 2, kCrateW, kCrateH, 0xbc9a74ff,
                                "crate (unbolted, pushed aside)", "\U0001F4E6"),
                            kSlide, 0)},
               .kids = {{.name = "hMc", .cls = "Stage21CrateHit", .from = 1},
                        {.cls = "Stage21Pickup", .x = 90, .y = 50, .from = 1}},
               .on = {{2, {sound("katyaSE")}}}},
              {.cls = "Stage21CrateHit",
               .looks = {hitPic(1, 1, kCrateW, kCrateH)},
               .staysPut = true},
              {.cls = "Stage21Pickup",
               .frames = 2,
               .looks = {pic(1, 1, 120, 110, 0xb8c4ccff, "wrench", "\U0001F527")},
               .pickup = PickupSpec{.item = "item26mc", .picture = 26}},
              // The valve under the crate: a touch opens it and the water runs.
              {.cls = "Stage21ValveMc",
               .frames = 2,
               .looks = {pic(1, 1, 180, 140, 0x4a7fb5ff, "water valve (shut)", "\U0001F6B0"),
                         pic(2, 2, 180, 140, 0x6a9fd5ff, "water valve (open)", "\U0001F6B0")},
               .kids = {{.cls = "Stage21SolveAnim", .x = -10, .y = 150, .from = 2}},
               .on = {{1, {listen({go(2)})}}}},
              {.cls = "Stage21SolveAnim",
               .frames = 27,
               .plays = true,
               .looks = {pic(1, 20, 200, 60, 0x9fc5e8ff, "water rushes through the pipes...",
                             "\U0001F4A6"),
                         pic(21, 26, 200, 60, 0xd0d8e0ff, "steam puffs from the exit's lock...",
                             "\U0001F4A8"),
                         pic(27, 27, 200, 60, 0xb6e0a8ff, "the exit's lock has sprung",
                             "\U0001F513")},
               .on = {{1, {sound("jabaSE")}}, {21, {sound("mokuSE")}}, {27, {set("aflag")}}}},
          },
      .items =
          {
              {.name = "item26mc",
               // The crate clicks open first, then the wrench is used up.
               .targets = {{.path = "puruMc.hMc",
                            .consumeFirst = false,
                            .effects = {send("puruMc", 2)}}},
               .rgba = 0xb8c4ccff,
               .label = "wrench",
               .picture = "\U0001F527"},
          },
      .hints =
          {
              "In the middle room, take the wrench lying on the crate and drag it onto the crate: "
              "the crate is unbolted and slides aside.",
              "Under the crate is a water valve: touch it and wait until it says \"the exit's lock "
              "has sprung\".",
              "Then go to the last room and touch the door there. The door in the first room "
              "stays shut: leave it alone.",
          },
  };
  return s;
}

}  // namespace stages
