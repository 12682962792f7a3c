// Stage 5: a light switch turns the old man away and unlocks the way out;
// a bell and a curtained window are traps, and so is the old man himself.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

const StageDecl& stage05() {
  static const StageDecl s{
      .stage = 5,
      .board =
          {
              .rgba = 0xe4dccfff,
              .label = "stage 5",
              .spec = {.flags = "a", .doorStart = 3},
              .parts =
                  {
                      // The switch stands under the old man it turns, by the door.
                      {.name = "dBox", .cls = "DoorProp", .x = 100, .y = 250, .view = 1},
                      {.name = "ojiMc", .cls = "OjiProp", .x = 400, .y = 250, .view = 1},
                      // What the old man is, said beside him: a touch on him ends the try.
                      {.cls = "Stage5OldManSignMc", .x = 340, .y = 200, .view = 1},
                      {.cls = "Stage5SwitchProp", .x = 390, .y = 640, .view = 1},
                      {.cls = "Stage5FailPropA", .x = 260, .y = 300, .view = 2},
                      {.cls = "Stage5FailPropB", .x = 220, .y = 220, .view = 3},
                  },
              // The door opens once the switch has run to its end.
              .clearIf = is("aflag"),
              // A wrong touch of the door also turns the old man round.
              .onDoorFailure = {send("ojiMc", 4)},
              .doorStuck = {{.when = {}, .caption = "shut: the old man was watching it"}},
          },
      .parts =
          {
              {.cls = "Stage5OldManSignMc",
               .looks = {pic(1, 1, 200, 44, 0xf6e7b0ff, "the old man hates a touch: leave him be", "\U0001F92B")},
               .staysPut = true},
              // The switch: one touch, then its animation hides the arrows
              // until it has turned the old man.
              {.cls = "Stage5SwitchProp",
               .frames = 2,
               .looks = {pic(1, 1, 140, 170, 0xf0e6a0ff, "light switch (off)", "\U0001F518"),
                         pic(2, 2, 140, 170, 0xffd84aff, "light switch (on)", "\U0001F4A1")},
               .kids = {{.cls = "Stage5SwitchAnim", .x = -50, .y = -60, .from = 2}},
               .on = {{1, {listen({sound("gasaSE"), go(2)})}}, {2, {arrowsOff()}}}},
              {.cls = "Stage5SwitchAnim",
               .frames = 31,
               .plays = true,
               // Shown while it works; gone once the lights are on.
               .looks = {pic(1, 30, 240, 56, 0xfff3b0ff, "the lights come on: the old man turns away from the door",
                             "\u2728")},
               .on = {{16, {send("ojiMc", 4)}}, {31, {set("aflag"), arrowsOn()}}}},
              // The bell: a touch ends the attempt, and it says so.
              {.cls = "Stage5FailPropA",
               .frames = 2,
               .looks = {badged(pic(1, 1, 130, 150, 0xd9b44aff, "bell (loud: do not ring)", "\U0001F514"),
                                "\u26A0\uFE0F"),
                         badged(pic(2, 2, 120, 140, 0xb9942aff, "bell (ringing)", "\U0001F514"), "\U0001F3B6")},
               .kids = {{.cls = "Stage5FailAnimA", .x = -40, .y = 150, .from = 2}},
               .on = {{1, {listen({reset(), sound("katyaSE"), go(2)})}}, {2, {sound("haSE")}}}},
              {.cls = "Stage5FailAnimA",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 56, 0xd9534fff, "you rang the loud bell: the old man heard you", "\U0001F4A5")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              // The curtained window: a touch ends the attempt, and it says so.
              {.cls = "Stage5FailPropB",
               .frames = 2,
               .looks = {badged(pic(1, 1, 200, 300, 0xa05a7aff, "window (its curtain hangs loose)", "\U0001FA9F"),
                                "\u26A0\uFE0F"),
                         badged(pic(2, 2, 200, 300, 0x80405aff, "curtain (torn down)", "\U0001FA9F"), "\U0001F4A5")},
               .kids = {{.cls = "Stage5FailAnimB", .y = 310, .from = 2}},
               .on = {{1, {listen({reset(), sound("gasaSE"), go(2)})}}, {2, {sound("haSE")}}}},
              {.cls = "Stage5FailAnimB",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 56, 0xd9534fff, "you pulled the loose curtain: it came down", "\U0001F4A5")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
          },
      .hints =
          {
              "Touch the light switch under the old man once. Leave the old man, the bell and "
              "the window with the loose curtain alone: each of them ends the try.",
              "The switch turns the old man away. Wait until the arrows come back, then touch "
              "the door. The door touched before that fails.",
          },
  };
  return s;
}

}  // namespace stages
