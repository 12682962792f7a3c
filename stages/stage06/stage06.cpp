// Stage 6: the door is a trap. Two lunch boxes hold a rice ball each; the
// hungry hero eats one after the other, and once strong he breaks out.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr double kHeroW = 150, kHeroH = 240;

}  // namespace

const StageDecl& stage06() {
  static const StageDecl s{
      .stage = 6,
      .board =
          {
              .rgba = 0xe2e8d6ff,
              .label = "stage 6",
              .spec = {.flags = "a", .doorStart = 3},
              .parts =
                  {
                      {.cls = "Stage6PickupItem3", .x = 240, .y = 560, .view = 1},
                      {.name = "dBox", .cls = "DoorProp", .x = 90, .y = 140, .view = 2},
                      {.name = "mirvMc", .cls = "Stage6MirvProp", .x = 320, .y = 140, .view = 2},
                      {.name = "ojiMc", .cls = "OjiProp", .x = 200, .y = 560, .view = 2},
                      // What the old man is, said beside him: a touch on him ends the try.
                      {.cls = "Stage6OldManSignMc", .x = 160, .y = 510, .view = 2},
                      {.cls = "Stage6PickupItem3", .x = 250, .y = 560, .view = 3},
                  },
              // The door never opens here (no clearIf); a touch also turns
              // the old man round.
              .onDoorFailure = {send("ojiMc", 4)},
              .doorStuck = {{.when = {}, .caption = "jammed for good: the hero breaks out another way"}},
              // The hero touched once he is strong breaks out.
              .listens = {{.path = "mirvMc.hMc",
                           .name = "mirvMcTouchEnd",
                           .acts = {when(is("aflag"), {send("mirvMc", 6), reset()})}}},
          },
      .parts =
          {
              {.cls = "Stage6OldManSignMc",
               .looks = {pic(1, 1, 200, 44, 0xf6e7b0ff, "the old man hates a touch: leave him be", "\U0001F92B")},
               .staysPut = true},
              // The hero: 1 hungry; 2 eats the first rice ball; 3 waits for the
              // second; 4 eats it; 5 strong; 6 breaks out (the clear).
              {.cls = "Stage6MirvProp",
               .frames = 6,
               .looks = {pic(1, 1, kHeroW, kHeroH, 0x4f86c6ff, "hero (hungry)", "\U0001F629"),
                         pic(2, 2, kHeroW, kHeroH, 0x6fa6e6ff, "hero (eating)", "\U0001F60B"),
                         pic(3, 3, kHeroW, kHeroH, 0x5f96d6ff, "hero (still hungry)",
                             "\U0001F642"),
                         pic(4, 4, kHeroW, kHeroH, 0x6fa6e6ff, "hero (eating again)",
                             "\U0001F60B"),
                         pic(5, 5, kHeroW, kHeroH, 0x2f66a6ff, "hero (strong)", "\U0001F4AA"),
                         pic(6, 6, kHeroW, kHeroH, 0x1f5696ff, "hero (breaking out)",
                             "\U0001F4AA")},
               .kids = {{.name = "hMc", .cls = "Stage6MirvHit", .from = 1, .to = 5},
                        {.cls = "Stage6MirvAnimA", .x = -45, .y = -60, .from = 2},
                        {.cls = "Stage6MirvAnimB", .x = -45, .y = -60, .from = 4},
                        {.cls = "Stage6MirvClearAnim", .x = -45, .y = -60, .from = 6}},
               .on = {{2, {arrowsOff()}},
                      {3, {arrowsOn()}},
                      {4, {arrowsOff()}},
                      {5, {arrowsOn(), set("aflag")}},
                      {6, {reset()}}}},
              // The hero's hit area: the board listens to it and the rice ball
              // is dropped on it.
              {.cls = "Stage6MirvHit", .looks = {hitPic(1, 1, kHeroW, kHeroH)}, .staysPut = true},
              {.cls = "Stage6MirvAnimA",
               .frames = 15,
               .plays = true,
               .looks = {pic(1, 15, 240, 44, 0xf2d16bff, "munch munch...", "\U0001F359")},
               .on = {{15, {sendStep("mirvMc")}}}},
              {.cls = "Stage6MirvAnimB",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 240, 44, 0xf2b16bff, "munch... power up!", "\U0001F359")},
               .on = {{30, {sendStep("mirvMc")}}}},
              {.cls = "Stage6MirvClearAnim",
               .frames = 60,
               .plays = true,
               .looks = {pic(1, 60, 240, 44, 0xfff2a8ff, "the hero breaks out!", "\U0001F4A5")},
               .ends = EndingAnim::Shows::Clear,
               .picture = 1},
              // A lunch box: the first touch opens it, the second takes the rice ball.
              {.cls = "Stage6PickupItem3",
               .frames = 3,
               .looks = {pic(1, 1, 150, 110, 0xc0504dff, "lunch box (closed)", "\U0001F371"),
                         pic(2, 2, 150, 110, 0xe07a6dff, "lunch box (open)", "\U0001F359"),
                         pic(3, 3, 150, 110, 0x9a9a9aff, "lunch box (empty)", "\U0001F37D\uFE0F")},
               .pickup = PickupSpec{.item = "item3mc", .picture = 5, .kind = PickupKind::TwoTouch}},
          },
      .items =
          {
              // Each rice ball moves the hero one frame on, whatever frame he stands on.
              {.name = "item3mc",
               .targets = {{.path = "mirvMc.hMc", .effects = {sendStep("mirvMc")}}},
               .rgba = 0xf4f4f4ff,
               .label = "rice ball",
               .picture = "\U0001F359"},
          },
      .hints =
          {
              "Never touch the door or the old man. Touch a lunch box to open it and touch it "
              "again to take the rice ball, then drag the rice ball onto the hungry hero in "
              "the middle room.",
              "There is a lunch box in the first room and one in the last. Let the hero "
              "finish the first rice ball (wait until the arrows come back) before you give "
              "him the second, or he gets stuck. When he looks strong, touch him.",
          },
  };
  return s;
}

}  // namespace stages
