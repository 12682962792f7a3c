// Stage 10: the old man is hungry twice. Two lunch boxes each hold a rice
// ball; the first one given calms him, the second lets the door open. A cat
// asleep on a cushion beside the door must be left alone.
#include "frame/declare.h"
#include "frame/old_man.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

// A lunch box: touched once it opens, touched again it hands out a rice ball.
PartDecl lunchBox(std::string cls, std::uint32_t rgba, const std::string& colour) {
  return {.cls = std::move(cls),
          .frames = 3,
          .looks = {pic(1, 1, 150, 110, rgba, colour + " lunch box (closed)", "\U0001F371"),
                    pic(2, 2, 150, 110, rgba, colour + " lunch box (open)", "\U0001F359"),
                    pic(3, 3, 150, 110, rgba, colour + " lunch box (empty)", "\U0001F37D\uFE0F")},
          .pickup = PickupSpec{.item = "item8mc", .picture = 5, .kind = PickupKind::TwoTouch}};
}

}  // namespace

const StageDecl& stage10() {
  static const StageDecl s{
      .stage = 10,
      .board =
          {
              .rgba = 0xe8e0d0ff,
              .label = "stage 10",
              .spec = {.flags = "ab", .doorStart = 3},
              .parts =
                  {
                      {.cls = "Stage10PickupItem8A", .x = 240, .y = 560, .view = 1},
                      {.name = "ojiMc", .cls = "Stage10OjiProp", .x = 200, .y = 300, .view = 2},
                      {.cls = "Stage10PickupItem8B", .x = 380, .y = 620, .view = 2},
                      {.name = "dBox", .cls = "DoorProp", .x = 110, .y = 220, .view = 3},
                      {.cls = "Stage10TableMc", .x = 340, .y = 700, .view = 3},
                  },
              // The door opens once the old man has had both rice balls; a
              // door touched earlier fails and he turns round.
              .clearIf = is("bflag"),
              .onDoorFailure = {send("ojiMc", 4)},
              .doorStuck = {{.when = isNot("aflag"), .caption = "shut: the hungry old man guards it"},
                            {.when = {}, .caption = "shut: the old man is still hungry"}},
          },
      .parts =
          {
              // The old man with a hit area `hMc` that the rice balls are dropped
              // on. The hit area stands on every frame but the one holding his
              // failure, so a rice ball handed out after he was touched cannot
              // reach him; and that failure is a clip of this stage's own.
              {.cls = "Stage10OjiProp",
               .looks = {pic(1, 1, kOldManW, kOldManH, 0x7a7aa8ff, "old man (hungry: do not touch)", "\U0001F474"),
                         badged(pic(3, 3, kOldManW, kOldManH, 0x7aa87aff, "old man (calm, still hungry)",
                                    "\U0001F474"),
                                "\U0001F359"),
                         pic(4, 4, kOldManW, kOldManH, 0x8a8ab8ff, "old man (full: he lets you through the door)", "\U0001F60C")},
               .kids = {{.name = "hMc", .cls = "Stage10OjiHitMc", .x = 5, .y = 5, .from = 1},
                        {.name = "hMc", .cls = "Stage10OjiHitMc", .x = 5, .y = 5, .from = 3, .to = 4},
                        {.cls = "Stage10OjiFailAnim", .from = 2}},
               .oldMan = true},
              {.cls = "Stage10OjiHitMc", .looks = {hitPic(1, 0, kOldManW - 10, kOldManH - 44)}, .staysPut = true},
              {.cls = "Stage10OjiFailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kOldManW, kOldManH, 0xc0392bff, "you poked the hungry old man: he shouted at you",
                             "\U0001F4A2")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              lunchBox("Stage10PickupItem8A", 0xd9736aff, "red"),
              lunchBox("Stage10PickupItem8B", 0x6a9ed9ff, "blue"),
              // The low table and the cushion on it hold the cat; they do nothing.
              {.cls = "Stage10TableMc",
               .looks = {pic(1, 1, 220, 90, 0x8b6b4aff, "low table", "\U0001F375")},
               .kids = {{.cls = "Stage10CushionMc", .x = 40, .y = -50}},
               .staysPut = true},
              {.cls = "Stage10CushionMc",
               .looks = {pic(1, 1, 140, 50, 0x9b59b6ff, "cushion", "\U0001F7EA")},
               .kids = {{.cls = "Stage10TrapProp", .x = -5, .y = -125}},
               .staysPut = true},
              // The cat: touched at any time it wakes, the attempt ends and, at
              // its last frame, the failure overlay shows picture 3.
              {.cls = "Stage10TrapProp",
               .frames = 31,
               .plays = true,
               .looks = {badged(pic(1, 1, 150, 125, 0xe0a060ff, "cat (asleep: do not wake)", "\U0001F408"), "\U0001F4A4"),
                         pic(2, 31, 150, 125, 0xe07040ff, "you woke the sleeping cat: it hissed", "\U0001F640")},
               .on = {{1, {stopHere(), listen({reset(), goPlay(2)})}}, {31, {showFailure(3)}}}},
          },
      .items =
          {
              // The first rice ball calms the old man, the second fills him up.
              {.name = "item8mc",
               .targets = {{.path = "ojiMc.hMc",
                            .effects = {when(isNot("aflag"), {send("ojiMc", 3), set("aflag")},
                                             {send("ojiMc", 4), set("bflag")})}}},
               .rgba = 0xf4f1e8ff,
               .label = "rice ball",
               .picture = "\U0001F359"},
          },
      .hints =
          {
              "There are two lunch boxes: a red one in the first room and a blue one next to "
              "the old man. Touch a box to open it, then touch it again to take the rice ball. "
              "Do not touch the old man.",
              "Drag a rice ball onto the old man: he calms down. He is still hungry, so drag "
              "the second rice ball onto him as well.",
              "Only once the old man has eaten both rice balls, go to the last room and touch "
              "the door. Leave everything else there alone.",
          },
  };
  return s;
}

}  // namespace stages
