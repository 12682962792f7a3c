// Stage 11: a fixed chain. The plank under the old man tips him into the
// pond; pulled out, he sits beside an upturned bucket, which slides aside to
// show the key; the key turns the door.
#include "frame/declare.h"
#include "frame/old_man.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

const StageDecl& stage11() {
  static const StageDecl s{
      .stage = 11,
      .board =
          {
              .rgba = 0xd8e8e0ff,
              .label = "stage 11",
              .spec = {.flags = ""},
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 240, .y = 240, .view = 1},
                      {.cls = "Stage11TriggerProp", .x = 200, .y = 420, .view = 2},
                      {.name = "ojiMc", .cls = "Stage11OjiProp", .x = 260, .y = 200, .view = 2},
                      {.name = "mirvMc", .cls = "Stage11MirvMc", .x = 300, .y = 300, .view = 3},
                  },
              // The key turned in the key hole opens the door.
              .clearIf = eq("dflag", 2),
              .doorStuck = {{.when = {}, .caption = "locked: turn the key in its lock first"}},
          },
      .parts =
          {
              // The old man of this stage: his frame 3 (in the pond) also hides
              // the arrows and sounds his fall, and his frame 4 (pulled out)
              // holds the bucket with the key.
              {.cls = "Stage11OjiProp",
               .looks = {pic(1, 1, kOldManW, kOldManH, 0x7a7aa8ff, "old man (on the plank: do not touch)", "\U0001F474"),
                         badged(pic(3, 3, kOldManW, kOldManH, 0x7aa87aff, "old man (in the water)",
                                    "\U0001F474"),
                                "\U0001F30A"),
                         badged(pic(4, 4, kOldManW, kOldManH, 0x8a8ab8ff, "old man (pulled out)",
                                    "\U0001F474"),
                                "\U0001F4A7")},
               .kids = {{.cls = "Stage11DrowningAnim", .from = 3},
                        {.cls = "Stage11SlideProp", .x = -20, .y = 300, .from = 4}},
               .on = {{3, {arrowsOff(), sound("donSE")}}},
               .oldMan = true},
              // The plank he stands on: one touch tips him into the pond.
              {.cls = "Stage11TriggerProp",
               .frames = 3,
               .looks = {pic(1, 1, 240, 40, 0xa0784cff, "wobbly plank", "\U0001FAB5"),
                         mirrored(pic(2, 3, 240, 40, 0x7a5a38ff, "plank (tipped over)", "\U0001FAB5"))},
               .on = {{1, {listen({send("ojiMc", 3), go(2)})}}}},
              // The hero on the far bank: the splash reaches him.
              {.cls = "Stage11MirvMc",
               .frames = 3,
               .looks = {pic(1, 2, 120, 200, 0x4f86c6ff, "hero (watching)", "\U0001F9D2"),
                         badged(pic(3, 3, 120, 200, 0x3f76b6ff, "hero (splashed)", "\U0001F9D2"), "\U0001F4A6")},
               .staysPut = true},
              // The old man in the pond: at its end he can be pulled out.
              {.cls = "Stage11DrowningAnim",
               .frames = 29,
               .plays = true,
               .looks = {pic(1, 28, kOldManW, kOldManH, 0x5d9cecff, "splash!", "\U0001F30A"),
                         pic(29, 29, kOldManW, kOldManH, 0x4a89dcff, "old man (calling for help)",
                             "\U0001F198")},
               .kids = {{.name = "oboreMc", .cls = "Stage11OboreMc", .x = kOldManW, .y = 190},
                        {.name = "hMc", .cls = "Stage11DrowningHitMc"}},
               .on = {{23, {sound("zabaSE")}},
                      {29,
                       {send("mirvMc", 3), arrowsOn(), listen({send("ojiMc", 4)}, "hMc"),
                        sound("basyaSE")}}}},
              {.cls = "Stage11OboreMc",
               .looks = {pic(1, 1, kOldManW, 30, 0x8fc1f0ff, "ripples", "\U0001F30A")},
               .staysPut = true},
              {.cls = "Stage11DrowningHitMc",
               .looks = {hitPic(1, 0, kOldManW, kOldManH)},
               .staysPut = true},
              // The bucket beside him: touched, it slides aside and shows the key.
              {.cls = "Stage11SlideProp",
               .frames = 11,
               .plays = true,
               .looks = {badged(pic(1, 1, 140, 100, 0x95a5a6ff, "bucket (something under it)", "\U0001FAA3"),
                                "\u2754"),
                         Pic{.from = 2, .to = 10, .w = 140, .h = 100, .rgba = 0x95a5a6ff,
                             .label = "bucket (sliding)", .picture = "\U0001FAA3", .x = 75},
                         Pic{.from = 11, .w = 140, .h = 100, .rgba = 0xa5b5b6ff,
                             .label = "bucket (moved aside)", .picture = "\U0001FAA3", .x = 150}},
               .kids = {{.name = "hMc", .cls = "Stage11SlideHitMc"},
                        {.cls = "Stage11Pickup", .x = 20, .y = 10, .from = 11}},
               .on = {{1, {stopHere(), listen({arrowsOff(), sound("subeSE"), goPlay(2)}, "hMc")}},
                      {11, {arrowsOn()}}}},
              {.cls = "Stage11SlideHitMc", .looks = {hitPic(1, 0, 140, 100)}, .staysPut = true},
              // The key under the bucket: one touch hands out item1mc.
              {.cls = "Stage11Pickup",
               .frames = 2,
               .looks = {pic(1, 1, 100, 80, 0xe8c547ff, "key", "\U0001F511")},
               .pickup = PickupSpec{.item = "item1mc", .picture = 1}},
          },
      .hints =
          {
              "Do not touch the old man. Touch the wobbly plank he stands on instead: he falls "
              "into the water.",
              "When the splashing stops and he calls for help, touch him to pull him out. Then "
              "touch the bucket at his feet: it slides aside.",
              "Take the key that lay under the bucket, go back to the door in the first room, "
              "drag the key onto the big lock drawn on the door, then touch the door.",
          },
      .hintClosesOnTouchEnd = true,
  };
  return s;
}

}  // namespace stages
