// Final scene 3: the flame. The fire extinguisher puts it out and the chase
// goes on; the oil can and the firewood make it blaze up.
#include "finale/finale.h"

namespace finale {

using namespace frame;

namespace {

constexpr const char* kFire = "\U0001F525";
// The blaze looks are 320 by 280, moved by -20 and -40, so the fire grows 20 to each side and 40
// upward while its foot stays at 240. The smoke is 120 high and starts at 120, which keeps the
// same foot.
constexpr double kFlameW = 280, kFlameH = 240;


// The items of the scene.
constexpr Thing kExtinguisher{55, "fire extinguisher", "\U0001F9EF", 0xe74c3cff};
// The number makes the names: 56 gives item56mc and Stage30PickupItem56, which pk56 on the board
// spells out by hand. Change one and the other must follow.
constexpr Thing kOilCan{56, "oil can", "\U0001F6E2\uFE0F", 0x7d6608ff};
// The frames do not follow the item order: firewood, 57, goes to frame 2 and oil, 56, to frame 3,
// matching the badges and fail clips there.
constexpr Thing kFirewood{57, "firewood", "\U0001FAB5", 0xa0522dff};

}  // namespace

// The right road has two steps. The extinguisher sends honouMc to frame 4, whose spray clip runs
// 60 frames and on its last sends honouMc to 5. That frame's clip startles both figures, turns the
// board to view 3 on its frame 18 as it sets the thief running, and on 55 plays tenkanMc from 2.
// No item leads to frame 5 directly, so the spray clip must reach its end.
const SceneDecl& scene3() {
  // Each clip hangs on one frame of the flame through `from` and `to`, so a later drop that moves
  // honouMc also leaves the old frame's clip behind. Firewood dropped during the spray sends the
  // flame to 2, and the spray's send to 5 is then not reached. Parts are tied by text: a kid's
  // `cls` must match a registered part, and a send must match a board part's `name`.
  static const SceneDecl s{
      .scene = 3,
      .roomClass = "Stage30Room",
      .startView = 1,
      .board =
          {
              .rgba = 0xf2d7c9ff,
              .label = "the last stage: the flame",
              .spec = {.flags = "abc", .door = "", .touchMode = false, .endsWithBtnOn = true},
              // The items lie beside the target in the first view, where each
              // can still be taken and dropped once the attempt has ended.
              .parts =
                  {
                      {.name = "pk55", .cls = "Stage30PickupItem55", .x = 265, .y = 130, .view = 1},
                      {.name = "pk56", .cls = "Stage30PickupItem56", .x = 90, .y = 130, .view = 1},
                      {.name = "pk57", .cls = "Stage30PickupItem57", .x = 430, .y = 130, .view = 1},
                      {.name = "honouMc", .cls = "Stage30HonouProp", .x = 180, .y = 560, .view = 1},
                      {.name = "ojiMc", .cls = "Stage30OjiPoseProp", .x = 100, .y = 300, .view = 1},
                      {.name = "redMc", .cls = "Stage30RedPoseProp", .x = 420, .y = 300, .view = 1},
                      {.name = "kaitouMc", .cls = "Stage30KaitouPoseProp", .x = 240, .y = 420,
                       .view = 3},
                  },
          },
      .parts =
          {
              // The flame takes no touch; each item sends it to its frame.
              {.cls = "Stage30HonouProp",
               .frames = 5,
               .looks = {pic(1, 1, kFlameW, kFlameH, 0xf39c12ff, "fire blocking the way", kFire),
                         badged(at(pic(2, 2, kFlameW + 40, kFlameH + 40, 0xe74c3cff,
                                       "fire (blazing up)", kFire),
                                   -20, -40),
                                "\U0001FAB5"),
                         badged(at(pic(3, 3, kFlameW + 40, kFlameH + 40, 0xe74c3cff,
                                       "fire (flaring up)", kFire),
                                   -20, -40),
                                "\U0001F6E2\uFE0F"),
                         badged(pic(4, 4, kFlameW, kFlameH, 0xd5dbdbff, "fire (under the spray)",
                                    kFire),
                                "\U0001F9EF"),
                         at(pic(5, 5, kFlameW, kFlameH / 2, 0xaab7b8ff, "fire (put out: smoke)",
                                "\U0001F4A8"),
                            0, kFlameH / 2)},
               .kids = {{.cls = "Stage30HonouFrame2FailAnim", .y = -60, .from = 2, .to = 2},
                        {.cls = "Stage30HonouFrame3FailAnim", .y = -60, .from = 3, .to = 3},
                        {.cls = "Stage30HonouGasAnim", .y = -60, .from = 4, .to = 4},
                        {.cls = "Stage30HonouClearAnim", .y = -60, .from = 5, .to = 5}},
               .on = {{2, {send("ojiMc", 42)}}, {3, {send("ojiMc", 42)}}, {4, {send("redMc", 42)}}}},
              failureClip("Stage30HonouFrame2FailAnim", 30, "the firewood caught: a wall of fire!",
                          11, {{16, {sound("fierSE")}}}),
              failureClip("Stage30HonouFrame3FailAnim", 31, "the oil blazed up: too hot!", 11,
                          {{16, {sound("fierSE")}}}),
              clip("Stage30HonouGasAnim", 60, "psshhh... spraying", "\U0001F9EF", 0xd6eaf8ff,
                   {{4, {sound("gasSE")}}, {60, {send("honouMc", 5)}}}),
              clip("Stage30HonouClearAnim", 55, "the fire is out! the thief runs", "\U0001F4A8",
                   0xf7dc6fff,
                   {{1, {send("redMc", 41)}},
                    {6, {send("ojiMc", 42)}},
                    {9, {send("redMc", 42)}},
                    {18, {boardToView(3), send("kaitouMc", 2)}},
                    {26, {sound("syunSE")}},
                    {55, {roomPlay("tenkanMc", 2)}}},
                   300),
              finalPickup(kExtinguisher),
              finalPickup(kOilCan),
              finalPickup(kFirewood),
          },
      .items =
          {
              finalItem(kExtinguisher, "honouMc", 4),
              finalItem(kOilCan, "honouMc", 3),
              finalItem(kFirewood, "honouMc", 2),
          },
  };
  return s;
}

}  // namespace finale
