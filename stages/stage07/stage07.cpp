// Stage 7: the door is stuck and a trap. A toy robot taken from the toolbox
// and put into the open cardboard box climbs out and opens the door itself.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr double kBoxW = 220, kBoxH = 180;

}  // namespace

const StageDecl& stage07() {
  static const StageDecl s{
      .stage = 7,
      .board =
          {
              .rgba = 0xe8e0d0ff,
              .label = "stage 7",
              .spec = {.flags = "a", .doorStart = 3},
              .parts =
                  {
                      {.cls = "Stage7PickupItem18", .x = 240, .y = 560, .view = 1},
                      {.name = "dBox", .cls = "DoorProp", .x = 120, .y = 260, .view = 2},
                      {.name = "danboMc", .cls = "Stage7DanboProp", .x = 320, .y = 560, .view = 2},
                  },
              // No clearIf: the door always fails.
              .doorStuck = {{.when = {}, .caption = "stuck: it will not open from this side"}},
          },
      .parts =
          {
              // The box: 1 closed; 2 opening; 3 the robot at work (the attempt
              // has ended); 4 the door held open.
              {.cls = "Stage7DanboProp",
               .frames = 4,
               .looks = {pic(1, 1, kBoxW, kBoxH, 0xb08050ff, "cardboard box (closed)", "\U0001F4E6"),
                         badged(pic(2, 2, kBoxW, kBoxH, 0xc89868ff, "cardboard box (open)", "\U0001F4E6"), "\U0001F513"),
                         pic(3, 3, kBoxW, kBoxH, 0xc89868ff, "box with the robot", "\U0001F916"),
                         badged(pic(4, 4, kBoxW, kBoxH, 0xc89868ff, "cardboard box (empty)", "\U0001F4E6"), "\U0001F4A8")},
               .kids = {{.cls = "Stage7DanboOpenAnim", .x = -10, .y = -60, .from = 2},
                        {.cls = "Stage7DanboAnim", .x = -10, .y = -60, .from = 3},
                        {.cls = "Stage7DanboClearAnim", .x = -10, .y = -60, .from = 4}},
               .on = {{1, {listen({go(2)})}},
                      {2, {arrowsOff()}},
                      {3, {reset()}},
                      {4, {send("dBox", 5)}}}},
              {.cls = "Stage7DanboOpenAnim",
               .frames = 7,
               .plays = true,
               // Shown while the flaps open; gone once the box stands open.
               .looks = {pic(1, 6, 240, 44, 0xe8c898ff, "the flaps open...", "\U0001F4E6")},
               .on = {{7, {arrowsOn(), set("aflag")}}}},
              {.cls = "Stage7DanboAnim",
               .frames = 41,
               .plays = true,
               .looks = {pic(1, 41, 240, 44, 0xb8d0e8ff, "climbing out...", "\U0001F916")},
               .on = {{41, {send("danboMc", 4)}}}},
              {.cls = "Stage7DanboClearAnim",
               .frames = 90,
               .plays = true,
               .looks = {pic(1, 90, 240, 44, 0xfff2a8ff, "the robot did it!", "\U0001F389")},
               .ends = EndingAnim::Shows::Clear,
               .picture = 1},
              // The toolbox: the first touch opens it, the second takes the robot.
              {.cls = "Stage7PickupItem18",
               .frames = 3,
               .looks = {pic(1, 1, 170, 130, 0x7a5ab0ff, "toolbox (closed)", "\U0001F9F0"),
                         pic(2, 2, 170, 130, 0x9a7ad0ff, "toolbox (open)", "\U0001F916"),
                         badged(pic(3, 3, 170, 130, 0x9a9a9aff, "toolbox (empty)", "\U0001F9F0"), "\u2714\uFE0F")},
               .pickup = PickupSpec{.item = "item18mc", .picture = 5, .kind = PickupKind::TwoTouch}},
          },
      .items =
          {
              // Put into the box only once it is open.
              {.name = "item18mc",
               .targets = {{.path = "danboMc",
                            .condition = is("aflag"),
                            .effects = {send("danboMc", 3)}}},
               .rgba = 0xa0b0c0ff,
               .label = "toy robot",
               .picture = "\U0001F916"},
          },
      .hints =
          {
              "The door is stuck: touching it always fails. Go to the middle room and touch "
              "the cardboard box once to open it.",
              "The toolbox in the first room opens at the first touch; touch it again to "
              "take the toy robot.",
              "Once the box is open and the arrows are back, drag the robot into the box. It "
              "opens the door by itself: just wait and watch.",
          },
  };
  return s;
}

}  // namespace stages
