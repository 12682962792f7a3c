// Stage 15: two jars of water make the bamboo grow twice; the shoot it then
// shows is touched, and the bamboo opens. The door is only a trap here.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr double kTakeW = 220, kTakeH = 420;

// The bamboo at a height, standing on the foot of its box: it grows with
// every pour.
Pic bamboo(int frame, double h, std::uint32_t rgba, std::string label, std::string picture) {
  return at(pic(frame, frame, kTakeW, h, rgba, std::move(label), std::move(picture)), 0, kTakeH - h);
}

// A jar: two touches, the first lifts its lid, the second takes the water.
PartDecl jar(std::string cls, std::uint32_t rgba, const std::string& name) {
  return {.cls = std::move(cls),
          .frames = 3,
          .looks = {badged(pic(1, 1, 140, 150, rgba, name + " (lid on)", "\U0001FAD9"), "\U0001F4A7"),
                    badged(mirrored(pic(2, 2, 140, 150, rgba, name + " (open: take the water)", "\U0001FAD9")),
                           "\U0001F4A7"),
                    pic(3, 3, 140, 150, rgba, name + " (empty)", "\U0001FAD7")},
          .pickup = PickupSpec{.item = "item17mc", .kind = PickupKind::TwoTouch}};
}

}  // namespace

const StageDecl& stage15() {
  static const StageDecl s{
      .stage = 15,
      .board =
          {
              .rgba = 0xe2ecd9ff,
              .label = "stage 15",
              .spec = {.flags = "a"},
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 120, .y = 200, .view = 1},
                      {.cls = "Stage15PickupItem17A", .x = 380, .y = 620, .view = 1},
                      {.name = "takeMc", .cls = "Stage15TakeProp", .x = 210, .y = 300, .view = 2},
                      {.cls = "Stage15PickupItem17B", .x = 250, .y = 560, .view = 3},
                  },
              // No clearIf: the door always fails here.
              .doorStuck = {{.when = {}, .caption = "locked for good: the way out is in the bamboo"}},
          },
      .parts =
          {
              // The bamboo: 1 waits for water, 2 grows, 3 waits again, 4 grows,
              // 5 shows its shoot, 6 opens (the clear). The water goes onto its
              // hit area only while it waits.
              {.cls = "Stage15TakeProp",
               .frames = 6,
               .looks = {bamboo(1, 260, 0x7fb069ff, "bamboo (dry)", "\U0001F38B"),
                         bamboo(2, 300, 0x8fc079ff, "bamboo (growing)", "\U0001F38B"),
                         bamboo(3, 340, 0x6fa059ff, "bamboo (taller)", "\U0001F38B"),
                         bamboo(4, 380, 0x8fc079ff, "bamboo (growing)", "\U0001F38B"),
                         bamboo(5, 420, 0x5f9049ff, "bamboo (full grown)", "\U0001F38B"),
                         pic(6, 6, kTakeW, kTakeH, 0xf2e394ff, "bamboo (glowing)", "\U0001F31F")},
               .kids = {{.name = "hMc", .cls = "Stage15TakeHit", .x = 10, .y = 10, .from = 1},
                        {.name = "hMc", .cls = "Stage15TakeHit", .x = 10, .y = 10, .from = 3},
                        {.cls = "Stage15TakeAnim1", .y = kTakeH + 10, .from = 2},
                        {.cls = "Stage15TakeAnim2", .y = kTakeH + 10, .from = 4},
                        {.cls = "Stage15FinishProp", .x = 50, .y = 120, .from = 5},
                        {.cls = "Stage15ClearAnim", .from = 6}},
               .on = {{2, {arrowsOff()}},
                      {3, {arrowsOn()}},
                      {4, {arrowsOff()}},
                      {5, {arrowsOn()}},
                      {6, {reset()}}}},
              {.cls = "Stage15TakeHit",
               .looks = {hitPic(1, 1, kTakeW - 20, kTakeH - 20)},
               .staysPut = true},
              {.cls = "Stage15TakeAnim1",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kTakeW, 40, 0xb8d98cff, "growing...", "\U0001F331")},
               .on = {{30, {send("takeMc", 3)}}}},
              {.cls = "Stage15TakeAnim2",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kTakeW, 40, 0xb8d98cff, "growing more...", "\U0001F331")},
               .on = {{30, {send("takeMc", 5)}}}},
              // The shoot: one touch, and it plays on to open the bamboo.
              {.cls = "Stage15FinishProp",
               .frames = 9,
               .plays = true,
               .looks = {pic(1, 1, 120, 140, 0xc7e9a0ff, "bamboo shoot", "\U0001F38D"),
                         pic(2, 9, 120, 140, 0xe7f9c0ff, "bamboo shoot (opening)", "\u2728")},
               .on = {{1, {stopHere(), listen({playOn()})}}, {9, {send("takeMc", 6)}}}},
              {.cls = "Stage15ClearAnim",
               .frames = 40,
               .plays = true,
               .looks = {pic(1, 40, kTakeW, kTakeH, 0xfff2a8ff, "the bamboo opens", "\U0001F31F")},
               .on = {{10, {sound("truSE")}}},
               .ends = EndingAnim::Shows::Clear,
               .picture = 1},
              jar("Stage15PickupItem17A", 0x6d9dc5ff, "blue jar"),
              jar("Stage15PickupItem17B", 0x6dc59dff, "green jar"),
          },
      .items =
          {
              {.name = "item17mc",
               .targets = {{.path = "takeMc.hMc", .effects = {sendStep("takeMc")}}},
               .rgba = 0x6db3e8ff,
               .label = "water",
               .picture = "\U0001F4A7"},
          },
      .hints =
          {
              "There is water in the blue jar by the door and in the green jar in the room on "
              "the right. Touch a jar once to open it and once more to take its water. Do not "
              "touch the door.",
              "Pour the water on the bamboo in the middle room: drag it onto the bamboo. Wait "
              "until it has grown and the arrows come back before you pour the second.",
              "When the bamboo is full grown a bamboo shoot shows on it. Touch the bamboo shoot.",
          },
  };
  return s;
}

}  // namespace stages
