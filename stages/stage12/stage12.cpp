// Stage 12: a rubber duck floats in the hot spring. Given to the old man, it
// pleases him so much that he unlocks the door.
#include "frame/declare.h"
#include "frame/old_man.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

const StageDecl& stage12() {
  static const StageDecl s{
      .stage = 12,
      .board =
          {
              .rgba = 0xe6dccfff,
              .label = "stage 12",
              .spec = {.flags = "a"},
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 240, .y = 240, .view = 1},
                      {.name = "onsenMc", .cls = "Stage12OnsenProp", .x = 60, .y = 560, .view = 2},
                      {.name = "ojiMc", .cls = "Stage12OjiProp", .x = 400, .y = 300, .view = 2},
                  },
              // The door opens once the old man has unlocked it.
              .clearIf = is("aflag"),
              .doorStuck = {{.when = frameIs("ojiMc", 3), .caption = "still locked: the old man was unlocking it"},
                            {.when = {}, .caption = "locked: only the old man can unlock it"}},
          },
      .parts =
          {
              // The hot spring with the duck in it. Stepped one frame at a time it
              // would splash twice and then steam on its own; nothing here moves it.
              {.cls = "Stage12OnsenProp",
               .frames = 44,
               .plays = true,
               .looks = {pic(1, 1, 260, 180, 0x7fb3d5ff, "hot spring", "\u2668\uFE0F"),
                         pic(2, 3, 260, 180, 0x6fa3c5ff, "hot spring (splashing)", "\U0001F4A6"),
                         pic(4, 44, 260, 180, 0x8fc3e5ff, "hot spring (steaming)", "\u2668\uFE0F")},
               .kids = {{.name = "hMc", .cls = "Stage12OnsenHitMc"},
                        {.cls = "Stage12Pickup", .x = 145, .y = 50}},
               .on = {{1, {stopHere()}},
                      {2, {stopHere(), sound("betyaSE")}},
                      {3, {stopHere(), sound("betyaSE")}},
                      {4, {sound("betyaSE")}},
                      {14, {sound("seiSE")}}}},
              {.cls = "Stage12OnsenHitMc", .looks = {hitPic(1, 0, 260, 180)}, .staysPut = true},
              // The duck: one touch hands out item16mc.
              {.cls = "Stage12Pickup",
               .frames = 2,
               .looks = {pic(1, 1, 110, 70, 0xf7dc6fff, "rubber duck", "\U0001F424")},
               .pickup = PickupSpec{.item = "item16mc", .picture = 16}},
              // The old man of three frames: his frame 3 holds the unlocking.
              {.cls = "Stage12OjiProp",
               .frames = 3,
               .looks = {pic(1, 1, kOldManW, kOldManH, 0x7a7aa8ff, "old man (grumpy: do not touch)", "\U0001F474"),
                         badged(pic(3, 3, kOldManW, kOldManH, 0x7aa87aff, "old man (pleased)",
                                    "\U0001F60A"),
                                "\U0001F424")},
               .kids = {{.cls = "Stage12UnlockAnim", .from = 3}},
               .oldMan = true},
              // On the old man's frame 3: he unlocks the door.
              {.cls = "Stage12UnlockAnim",
               .frames = 36,
               .plays = true,
               .looks = {Pic{.from = 1, .to = 35, .w = kOldManW, .h = 40, .rgba = 0xb8d98cff,
                             .label = "unlocking the door...", .picture = "\U0001F511",
                             .y = -50},
                         Pic{.from = 36, .w = kOldManW, .h = 40, .rgba = 0xd8f0b0ff,
                             .label = "door unlocked!", .picture = "\U0001F513", .y = -50}},
               .on = {{36, {set("aflag"), send("dBox", 2)}}}},
          },
      .items =
          {
              {.name = "item16mc",
               .targets = {{.path = "ojiMc", .effects = {send("ojiMc", 3)}}},
               .rgba = 0xf7dc6fff,
               .label = "rubber duck",
               .picture = "\U0001F424"},
          },
      .hints =
          {
              "Take the rubber duck from the hot spring and drag it onto the old man. Do not "
              "touch him before he has it.",
              "The old man unlocks the door once he has the duck. Wait until it says \"door "
              "unlocked!\" and you hear the key turn, then go to the door in the first room and "
              "touch it.",
          },
  };
  return s;
}

}  // namespace stages
