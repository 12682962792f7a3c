// Final scene 6: the balloon. The pump given to the old man fills the
// balloon, and his bag then holds a pin; the pin given to the red figure sends
// it after the thief, who takes off with the balloon until it bursts. The
// feather from the bag only makes the red figure furious.
#include "finale/finale.h"

namespace finale {

using namespace frame;

namespace {

constexpr const char* kBalloon = "\U0001F388";
constexpr const char* kBag = "\U0001F45C";
constexpr double kBalloonW = 140, kBalloonH = 200;


// The items of the scene.
constexpr Thing kPump{64, "air pump (for balloons)", "\u26FD", 0x5d6d7eff};
constexpr Thing kFeather{65, "feather", "\U0001FAB6", 0xfdfefeff};
constexpr Thing kPin{66, "pin", "\U0001F4CD", 0xe74c3cff};

}  // namespace

const SceneDecl& scene6() {
  static const SceneDecl s{
      .scene = 6,
      .roomClass = "Stage30MidViewRoom",
      .startView = 2,
      .board =
          {
              .rgba = 0xd6eaf8ff,
              .label = "the last stage: the balloon",
              .spec = {.flags = "abc", .door = "", .touchMode = false, .endsWithBtnOn = true},
              .parts =
                  {
                      {.name = "pk64", .cls = "Stage30PickupItem64", .x = 260, .y = 560, .view = 1},
                      {.name = "introMc", .cls = "Stage30Scene6IntroAnim", .x = 170, .y = 380,
                       .view = 1},
                      {.name = "ojiMc", .cls = "Stage30Scene6OjiProp", .x = 100, .y = 330,
                       .view = 2},
                      {.name = "ojimirvMc", .cls = "Stage30OjimirvPickup", .x = 105, .y = 620,
                       .view = 2},
                      {.name = "kikyuuMc", .cls = "Stage30KikyuuProp", .x = 250, .y = 110,
                       .view = 2},
                      {.name = "redMc", .cls = "Stage30Scene6RedProp", .x = 420, .y = 330,
                       .view = 2},
                      {.name = "redIntroMc", .cls = "Stage30Scene6RedIntroAnim", .x = 380,
                       .y = 560, .view = 2},
                      {.name = "kaitouMc", .cls = "Stage30Scene6KaitouProp", .x = 240, .y = 420,
                       .view = 3},
                  },
              // The opening: the old man asleep, the red figure asleep.
              .on = {{2, {send("ojiMc", 3), send("redMc", 4)}}},
          },
      .parts =
          {
              // The opening clips: the board to the middle view, the figures wake.
              {.cls = "Stage30Scene6IntroAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 19, 300, 70, 0xfdf2d0ff, "a windy hilltop...", "\U0001F32C\uFE0F")},
               .on = {{20, {boardToView(2)}}, {30, {send("ojiMc", 1)}}}},
              {.cls = "Stage30Scene6RedIntroAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 29, 220, 56, 0xfdf2d0ff, "waking up...", "\u23F0")},
               .on = {{30, {send("redMc", 1)}}}},

              // The figures: the old man pumps on 2; the red figure is furious
              // on 2 and gives chase on 3; the thief takes off on 2.
              oldManFigure("Stage30Scene6OjiProp",
                           {{.cls = "Stage30OjiAnim", .y = -70, .from = 2, .to = 2}}, {},
                           {{1, badged(pic(1, 1, kFigureW, kFigureH, 0xc9a27eff,
                                           "old man (his balloon is flat)", kOldMan),
                                       kBalloon)},
                            {2, badged(pic(2, 2, kFigureW, kFigureH, 0xe0c29eff,
                                           "old man (with the pump)", kOldMan),
                                       "\U0001F388")}}),
              clip("Stage30OjiAnim", 28, "pump pump...", kBalloon, 0xfdebd0ff,
                   {{21, {sound("syunSE")}}, {28, {send("kikyuuMc", 2)}}}, 140),
              redFigure("Stage30Scene6RedProp",
                        {{.cls = "Stage30RedFailAnim", .x = -20, .y = -70, .from = 2, .to = 2},
                         {.cls = "Stage30RedChaseAnim", .x = -20, .y = -70, .from = 3, .to = 3}},
                        {},
                        {{1, pic(1, 1, kFigureW, kFigureH, 0xc8403aff,
                                 "red figure (wants something sharp)", kRed)},
                         {2, badged(pic(2, 2, kFigureW, kFigureH, 0xa82a24ff,
                                        "red figure (furious)", kRed),
                                    "\U0001F4A2")}}),
              failureClip("Stage30RedFailAnim", 30,
                          "a feather is not sharp: the tickled red figure turned on you!", 14,
                          {{6, {sound("syunSE")}}}, 160),
              clip("Stage30RedChaseAnim", 30, "after the thief!", "\U0001F4CD", 0xf7dc6fff,
                   {{6, {sound("syunSE")}}, {11, {boardToView(3)}}, {30, {send("kaitouMc", 2)}}},
                   160),
              thiefFigure("Stage30Scene6KaitouProp",
                          {{.cls = "Stage30KaitouAnim", .y = -70, .from = 2, .to = 2},
                           {.cls = "Stage30KaitouKuuAnim", .y = 215, .from = 2, .to = 2}},
                          {},
                          {{2, at(pic(2, 2, kFigureW, kFigureH, 0x4a4e69ff,
                                      "thief (grabbing the balloon)", kThief),
                                  0, -40)}}),
              clip("Stage30KaitouAnim", 20, "the thief grabs the balloon!", kBalloon, 0xfdebd0ff,
                   {{20, {send("kikyuuMc", 3)}}}),
              clip("Stage30KaitouKuuAnim", 25, "up, up and away...", "\U0001F4A8", 0xfdebd0ff,
                   {{10, {sound("kuuSE")}}, {25, {send("kikyuuMc", 4)}}}),

              // The balloon: filled by the old man, carried off by the thief
              // (it floats over to him, in the last view), and burst.
              {.cls = "Stage30KikyuuProp",
               .frames = 4,
               .looks = {at(pic(1, 1, kBalloonW * 0.8, kBalloonH * 0.6, 0xf1948aff,
                                "his balloon (flat: he has no pump)", kBalloon),
                            kBalloonW * 0.1, kBalloonH * 0.4),
                         pic(2, 2, kBalloonW, kBalloonH, 0xe74c3cff, "his balloon (blown up)",
                             kBalloon),
                         at(pic(3, 3, kBalloonW, kBalloonH, 0xe74c3cff, "balloon (carried off)",
                                kBalloon),
                            624, -50),
                         at(badged(pic(4, 4, kBalloonW, kBalloonH, 0xe74c3cff, "balloon (bursting)",
                                       kBalloon),
                                   "\U0001F4CD"),
                            624, -50)},
               .kids = {{.cls = "Stage30KikyuuFrame2Anim", .y = -60, .from = 2, .to = 2},
                        {.cls = "Stage30KikyuuFrame3Anim", .x = 624, .y = -60, .from = 3, .to = 3},
                        {.cls = "Stage30ExplosionAnim", .x = 524, .y = 152, .from = 4, .to = 4}},
               .on = {{4, {musicOff("bgmc2")}}}},
              clip("Stage30KikyuuFrame2Anim", 30, "the balloon swells...", kBalloon, 0xfdebd0ff,
                   {{30, {send("ojimirvMc", 2)}}}, 200, 56, "full! and a pin turned up in his bag"),
              clip("Stage30KikyuuFrame3Anim", 30, "floating away...", kBalloon, 0xfdebd0ff, {}, 200),
              clip("Stage30ExplosionAnim", 65, "BANG!", "\U0001F4A5", 0xf5b041ff,
                   {{1, {sound("bomSE")}}, {15, {sound("truSE")}}, {65, {rootTo("end7")}}}, 340,
                   150),

              // The old man's bag: a feather at first; once the balloon is
              // filled, a pin (even when the feather was taken).
              {.cls = "Stage30OjimirvPickup",
               .frames = 3,
               .looks = {pic(1, 1, 110, 110, 0xa04000ff, "old man's bag", kBag),
                         badged(pic(2, 2, 110, 110, 0xc0601aff, "bag (a pin inside!)",
                                    kBag),
                                "\u2728"),
                         pic(3, 3, 110, 110, 0x7b7d7dff, "old man's bag (empty)", kBag)},
               .on = {{1, {listen({give("item65mc", 65), go(3)})}},
                      {2, {unlisten(), listen({give("item66mc", 66), go(3)}, {}, "onTouch2End")}}}},
              finalPickup(kPump),
          },
      .items =
          {
              // The pump goes to the old man; play goes on.
              finalItem(kPump, "ojiMc", 2, false),
              finalItem(kFeather, "redMc", 2),
              finalItem(kPin, "redMc", 3),
          },
  };
  return s;
}

}  // namespace finale
