// Final scene 4: the water. The wind-up boat carries the chase across; the
// anchor and the big rock splash everyone.
#include "finale/finale.h"

namespace finale {

using namespace frame;

namespace {

constexpr const char* kWater = "\U0001F30A";
// All five looks keep this size, so badge and colour tell the frames apart. With the board's x 120
// and y 600 the water covers 120 to 520 across and 600 to 820 down, below the figures, which stand
// from 300 to 480.
constexpr double kWaterW = 400, kWaterH = 220;


// The items of the scene.
constexpr Thing kAnchor{58, "iron anchor", "\u2693", 0x566573ff};
// The one item that moves the scene on: the boat goes to frame 4, while the anchor, 58, goes to 3
// and the rock, 60, to 2.
constexpr Thing kBoat{59, "wind-up boat", "\u26F5", 0xf5b041ff};
// The rock's frame 2 startles the old man at once; its clip has him point on 7, startles both
// figures on 16 and sounds the splash on 30. The anchor does the same with the red figure, on 11,
// 25 and 35.
constexpr Thing kBigRock{60, "big rock", "\U0001FAA8", 0x909497ff};

}  // namespace

// The boat's road runs through two frames of the water. Frame 4 startles the old man and holds the
// 30-frame winding clip, which ends by making him point and sending mizuMc to 5. The 40-frame
// clear clip hangs there and ends by playing tenkanMc from 2. Unlike scenes 2 and 3, this board
// has no thief and no clip turns the view, so the whole scene is seen in view 1.
const SceneDecl& scene4() {
  // The winding clip's last frame sends ojiMc before mizuMc, as the second send leaves frame 4,
  // the one frame that holds the clip. Both fail clips lead to picture 12, so their captions alone
  // tell rock from anchor there. The declaration is built on the first call and shared by later
  // ones.
  static const SceneDecl s{
      .scene = 4,
      .roomClass = "Stage30Room",
      .startView = 1,
      .board =
          {
              .rgba = 0xd4e6f1ff,
              .label = "the last stage: the water",
              .spec = {.flags = "abc", .door = "", .touchMode = false, .endsWithBtnOn = true},
              // The items lie beside the water in the first view, where each
              // can still be taken and dropped once the attempt has ended.
              .parts =
                  {
                      {.name = "pk58", .cls = "Stage30PickupItem58", .x = 90, .y = 130, .view = 1},
                      {.name = "pk59", .cls = "Stage30PickupItem59", .x = 265, .y = 130, .view = 1},
                      {.name = "pk60", .cls = "Stage30PickupItem60", .x = 430, .y = 130, .view = 1},
                      {.name = "mizuMc", .cls = "Stage30MizuProp", .x = 120, .y = 600, .view = 1},
                      {.name = "ojiMc", .cls = "Stage30OjiPoseProp", .x = 100, .y = 300, .view = 1},
                      {.name = "redMc", .cls = "Stage30RedPoseProp", .x = 420, .y = 300, .view = 1},
                  },
          },
      .parts =
          {
              // The water takes no touch; each item sends it to its frame.
              {.cls = "Stage30MizuProp",
               .frames = 5,
               .looks = {pic(1, 1, kWaterW, kWaterH, 0x5dade2ff, "deep water", kWater),
                         badged(pic(2, 2, kWaterW, kWaterH, 0x2e86c1ff, "deep water (big splash)",
                                    kWater),
                                "\U0001FAA8"),
                         badged(pic(3, 3, kWaterW, kWaterH, 0x2e86c1ff, "deep water (big splash)",
                                    kWater),
                                "\u2693"),
                         badged(pic(4, 4, kWaterW, kWaterH, 0x85c1e9ff, "deep water (a boat afloat)",
                                    kWater),
                                "\u26F5"),
                         badged(pic(5, 5, kWaterW, kWaterH, 0xaed6f1ff, "deep water (crossing)",
                                    kWater),
                                "\u26F5")},
               .kids = {{.cls = "Stage30MizuFrame2FailAnim", .y = -60, .from = 2, .to = 2},
                        {.cls = "Stage30MizuFrame3FailAnim", .y = -60, .from = 3, .to = 3},
                        {.cls = "Stage30MizuKatkatAnim", .y = -60, .from = 4, .to = 4},
                        {.cls = "Stage30MizuClearAnim", .y = -60, .from = 5, .to = 5}},
               .on = {{2, {send("ojiMc", 42)}}, {3, {send("redMc", 42)}}, {4, {send("ojiMc", 42)}}}},
              failureClip("Stage30MizuFrame2FailAnim", 45, "the rock made a huge splash: soaked!",
                          12,
                          {{7, {send("ojiMc", 41)}},
                           {16, {send("redMc", 42), send("ojiMc", 42)}},
                           {30, {sound("zabaSE")}}}),
              failureClip("Stage30MizuFrame3FailAnim", 50, "the anchor sank with a splash: soaked!",
                          12,
                          {{4, {sound("gatyaSE")}},
                           {11, {send("redMc", 41)}},
                           {25, {send("redMc", 42), send("ojiMc", 42)}},
                           {35, {sound("zabaSE")}}}),
              clip("Stage30MizuKatkatAnim", 30, "clack clack... the boat winds up", "\u26F5",
                   0xd6eaf8ff, {{1, {sound("katkatSE")}}, {30, {send("ojiMc", 41), send("mizuMc", 5)}}},
                   300),
              clip("Stage30MizuClearAnim", 40, "across the water! on after the thief", "\u26F5",
                   0xf7dc6fff, {{40, {roomPlay("tenkanMc", 2)}}}, 300),
              finalPickup(kAnchor),
              finalPickup(kBoat),
              finalPickup(kBigRock),
          },
      .items =
          {
              finalItem(kAnchor, "mizuMc", 3),
              finalItem(kBoat, "mizuMc", 4),
              finalItem(kBigRock, "mizuMc", 2),
          },
  };
  return s;
}

}  // namespace finale
