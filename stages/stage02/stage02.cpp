// Stage 2: a chain reaction. The candy given to the hero sets him eating; he
// calms the old man, who walks over and unlocks the door.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

const StageDecl& stage02() {
  static const StageDecl s{
      .stage = 2,
      .board =
          {
              .rgba = 0xdde3eaff,
              .label = "stage 2",
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 400, .y = 110, .view = 2},
                      {.cls = "Stage2PickupItem2", .x = 250, .y = 520, .view = 1},
                      {.name = "ojiMc", .cls = "OjiProp", .x = 270, .y = 430, .view = 2},
                      // What the old man is, said beside him: a touch on him ends the try.
                      {.cls = "Stage2OldManSignMc", .x = 220, .y = 372, .view = 2},
                      {.name = "mirvMc", .cls = "Stage2MirvProp", .x = 110, .y = 470, .view = 2},
                      {.cls = "Stage2FailProp", .x = 420, .y = 700, .view = 2},
                  },
              // The door opens once the old man's walk has set it to frame 3.
              .clearIf = eq("dflag", 3),
              .doorStuck = {{.when = frameIs("mirvMc", 1),
                             .caption = "locked: the old man unlocks it for a fed hero"},
                            {.when = {}, .caption = "still locked: the old man was on his way"}},
          },
      .parts =
          {
              {.cls = "Stage2OldManSignMc",
               .looks = {pic(1, 1, 200, 44, 0xf6e7b0ff, "the old man hates a touch: leave him be", "\U0001F92B")},
               .staysPut = true},
              // The hero: 1 waits, 2 eats (arrows hidden while the chain runs), 3 rests.
              {.cls = "Stage2MirvProp",
               .frames = 3,
               .looks = {pic(1, 1, 130, 220, 0x4f86c6ff, "hero (hungry)", "\U0001F9D2"),
                         pic(2, 2, 130, 220, 0x6fa6e6ff, "hero (eating)", "\U0001F60B"),
                         pic(3, 3, 130, 220, 0x3f76b6ff, "hero (full)", "\U0001F60C")},
               .kids = {{.cls = "Stage2MirvAnim", .y = -50, .from = 2}},
               .on = {{2, {arrowsOff()}}}},
              // The hero eating: at its end the old man calms down and walks.
              {.cls = "Stage2MirvAnim",
               .frames = 20,
               .plays = true,
               .looks = {pic(1, 20, 130, 40, 0xf2d16bff, "munch munch...", "\U0001F36C")},
               .on = {{20, {send("ojiMc", 3)}}}},
              // The old man's walk on his frame 3: settles the hero, then unlocks the door.
              {.cls = "Stage2OjiAnim",
               .frames = 71,
               .plays = true,
               // Shown while he walks; gone once he has unlocked the door.
               .looks = {pic(1, 70, 140, 40, 0xb8d98cff, "walking to the door", "\U0001F6B6")},
               .on = {{41, {send("mirvMc", 3)}}, {71, {arrowsOn(), send("dBox", 3)}}}},
              // The vase: a touch ends the attempt and breaks it, and it says so.
              {.cls = "Stage2FailProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, 130, 150, 0x8e5fb5ff, "vase (wobbly: do not touch)", "\U0001F3FA"),
                                "\u26A0\uFE0F"),
                         badged(pic(2, 2, 110, 150, 0x6e3f95ff, "vase (broken)", "\U0001F3FA"), "\U0001F4A5")},
               .kids = {{.cls = "Stage2FailAnim", .y = 150, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}}, {2, {sound("haSE")}}}},
              {.cls = "Stage2FailAnim",
               .frames = 30,
               .plays = true,
               .looks = {at(pic(1, 30, 180, 56, 0xd9534fff, "you bumped the wobbly vase: it broke", "\U0001F4A5"),
                            -25, 0)},
               .ends = EndingAnim::Shows::Failure,
               .picture = 2},
              // The candy: one touch hands out item2mc.
              {.cls = "Stage2PickupItem2",
               .frames = 2,
               .looks = {pic(1, 1, 130, 90, 0xf07aa8ff, "candy", "\U0001F36C")},
               .pickup = PickupSpec{.item = "item2mc", .picture = 2}},
          },
      .items =
          {
              {.name = "item2mc",
               .targets = {{.path = "mirvMc", .effects = {send("mirvMc", 2)}}},
               .rgba = 0xf07aa8ff,
               .label = "candy",
               .picture = "\U0001F36C"},
          },
      .hints =
          {
              "Take the candy in the first room. The hero in the next room is hungry: drag the "
              "candy onto him. Do not touch the old man or the vase.",
              "After the hero eats the candy, the old man walks to the door and unlocks it. "
              "Wait until the arrows come back, then touch the door.",
          },
  };
  return s;
}

}  // namespace stages
