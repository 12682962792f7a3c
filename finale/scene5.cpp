// Final scene 5: the dog, in a room of one view. Meat in the barrel sets the
// barrel rolling and the dog after it; the log and the megaphone only make the
// dog angry.
#include "finale/finale.h"

namespace finale {

using namespace frame;

namespace {

// Also the picture of Stage30InuClearAnim, so the caption and the running dog match.
constexpr const char* kDog = "\U0001F415";
// Serves both the barrel's looks and the caption of Stage30BaruFrame3Anim.
constexpr const char* kBarrel = "\U0001F6E2\uFE0F";
// One size for the dog's four looks. Frame 4 is turned round and shifted by 60, the same shift the
// barrel gets on its frame 3, so the two move off by equal steps.
constexpr double kDogW = 200, kDogH = 190;
// One size for the three looks; the meat badge stays on through frames 2 and 3, since the barrel
// rolls off with the meat in it.
constexpr double kBarrelW = 160, kBarrelH = 160;


// The items of the scene.
constexpr Thing kLog{61, "log", "\U0001FAB5", 0xa0522dff};
// Sends inuMc to frame 3, the log to frame 2. The two angry looks differ only in their badge, but
// each frame holds its own failure clip.
constexpr Thing kMegaphone{62, "megaphone", "\U0001F4E2", 0xf4d03fff};
// The one item aimed at baruMc and not at the dog. It has no frame on inuMc: the dog gets its
// frame 4 from the barrel's clips.
constexpr Thing kMeat{63, "meat", "\U0001F356", 0xcd6155ff};

}  // namespace

const SceneDecl& scene5() {
  static const SceneDecl s{
      .scene = 5,
      .roomClass = "Stage30OneViewRoom",
      .startView = 0,
      .arrows = false,
      .board =
          {
              .rgba = 0xe9f7d9ff,
              .label = "the last stage: the dog",
              .spec = {.flags = "abc",
                       .door = "",
                       .touchMode = false,
                       .endsWithBtnOn = false,
                       .hasArrows = false},
              .parts =
                  {
                      {.name = "pk61", .cls = "Stage30PickupItem61", .x = 90, .y = 120},
                      {.name = "pk62", .cls = "Stage30PickupItem62", .x = 265, .y = 120},
                      {.name = "pk63", .cls = "Stage30PickupItem63", .x = 410, .y = 120},
                      {.name = "ojiMc", .cls = "Stage30OjiPoseProp", .x = 100, .y = 300},
                      {.name = "redMc", .cls = "Stage30RedPoseProp", .x = 420, .y = 300},
                      {.name = "inuMc", .cls = "Stage30InuProp", .x = 90, .y = 620},
                      {.name = "baruMc", .cls = "Stage30BaruProp", .x = 390, .y = 640},
                  },
              .w = 640,
          },
      .parts =
          {
              // The dog takes no touch; the log and the megaphone are dropped
              // on it, and the rolling barrel sends it off on its frame 4.
              {.cls = "Stage30InuProp",
               .frames = 4,
               .looks = {badged(pic(1, 1, kDogW, kDogH, 0xd2b48cff, "guard dog (bites strangers)", kDog), "\u26A0\uFE0F"),
                         badged(pic(2, 2, kDogW, kDogH, 0xc0392bff, "guard dog (angry)", kDog),
                                "\U0001FAB5"),
                         badged(pic(3, 3, kDogW, kDogH, 0xc0392bff, "guard dog (angry)", kDog),
                                "\U0001F4E2"),
                         mirrored(at(pic(4, 4, kDogW, kDogH, 0xf5cba7ff,
                                         "guard dog (running after the barrel)", kDog),
                                     60, 0))},
               .kids = {{.cls = "Stage30InuFrame2FailAnim", .y = -60, .from = 2, .to = 2},
                        {.cls = "Stage30InuFrame3FailAnim", .y = -60, .from = 3, .to = 3},
                        {.cls = "Stage30InuClearAnim", .y = -60, .from = 4, .to = 4}},
               .on = {{2, {send("ojiMc", 2)}}, {3, {send("ojiMc", 2)}}}},
              // The barrel: the meat set in it rolls it away, the dog after it.
              {.cls = "Stage30BaruProp",
               .frames = 3,
               .looks = {badged(pic(1, 1, kBarrelW, kBarrelH, 0x935116ff, "barrel (put bait in it)", kBarrel), "\u2B07\uFE0F"),
                         badged(pic(2, 2, kBarrelW, kBarrelH, 0xb9770eff, "barrel (with the meat)",
                                    kBarrel),
                                "\U0001F356"),
                         badged(at(pic(3, 3, kBarrelW, kBarrelH, 0xb9770eff, "barrel (rolling away)",
                                       kBarrel),
                                   60, 0),
                                "\U0001F356")},
               .kids = {{.cls = "Stage30BaruAnim", .y = -60, .from = 2, .to = 2},
                        {.cls = "Stage30BaruFrame3Anim", .y = -60, .from = 3, .to = 3}},
               .on = {{2, {send("ojiMc", 31)}}, {3, {send("ojiMc", 30)}}}},
              // The rolling barrel calls the dog off whatever it was doing: a
              // wrong item dropped on it meanwhile is undone.
              clip("Stage30BaruAnim", 20, "sniff sniff... meat!", "\U0001F356", 0xfdebd0ff,
                   {{20, {sendOver("inuMc", 4), send("baruMc", 3)}}}, 200),
              clip("Stage30BaruFrame3Anim", 20, "the barrel rolls...", kBarrel, 0xfdebd0ff,
                   {{20, {sendOver("inuMc", 4)}}}, 200),
              failureClip("Stage30InuFrame2FailAnim", 30, "the log thrown at the dog: it bites!", 13,
                          {{16, {sound("dogSE")}}}),
              failureClip("Stage30InuFrame3FailAnim", 30, "the megaphone blared: the dog bites!", 13,
                          {{17, {sound("dogSE")}}}),
              clip("Stage30InuClearAnim", 50, "the dog runs after the barrel!", kDog, 0xf7dc6fff,
                   {{1, {sound("dogSE")}},
                    {11, {send("ojiMc", 2)}},
                    {21, {send("redMc", 2)}},
                    {50, {roomPlay("tenkanMc", 2)}}},
                   260),
              finalPickup(kLog),
              finalPickup(kMegaphone),
              finalPickup(kMeat),
          },
      .items =
          {
              finalItem(kLog, "inuMc", 2),
              finalItem(kMegaphone, "inuMc", 3),
              finalItem(kMeat, "baruMc", 2),
          },
  };
  return s;
}

}  // namespace finale
