// Final scene 1: the door room. The door never opens; the switch beside the
// hero, pressed twice, sends the hero to the old man, who shows the way on.
// The main music stops on the way.
#include "finale/finale.h"
#include "frame/door.h"

namespace finale {

using namespace frame;

const SceneDecl& scene1() {
  static const SceneDecl s{
      .scene = 1,
      .roomClass = "Stage30Room",
      .start = "RoomStartAnim",
      .startView = 1,
      .board =
          {
              .rgba = 0xd9d2c5ff,
              .label = "the last stage: the door room",
              .spec = {.flags = "abc", .door = "dBox", .doorStart = 1},
              .parts =
                  {
                      // Everything stands in the first view: the switch
                      // still answers after a touch on the door, when no
                      // arrow is left, and the walk it starts is seen.
                      {.name = "dBox", .cls = "DoorProp", .x = 390, .y = 220, .view = 1},
                      {.name = "ojiMc", .cls = "Stage30Scene1OjiProp", .x = 25, .y = 300,
                       .view = 1},
                      {.name = "mirvMc", .cls = "Stage30MirvProp", .x = 255, .y = 300, .view = 1},
                      {.name = "trigMc", .cls = "Stage30TriggerProp", .x = 250, .y = 620,
                       .view = 1},
                  },
              // No clearIf: the door always fails here.
              .doorStuck = {{.caption = "locked for good: there must be another way on"}},
          },
      .parts =
          {
              // The switch: the first press ends the controls, the second sends
              // the hero on.
              {.cls = "Stage30TriggerProp",
               .frames = 3,
               .looks = {pic(1, 1, 140, 140, 0xe74c3cff, "big red switch", "\U0001F534"),
                         badged(pic(2, 2, 140, 140, 0xf1948aff, "big red switch (once more!)",
                                    "\U0001F534"),
                                "1\uFE0F\u20E3"),
                         badged(pic(3, 3, 140, 140, 0x95a5a6ff, "big red switch (pressed twice)",
                                    "\u26AB"),
                                "\u2705")},
               .on = {{1, {listen({reset(), go(2)})}},
                      {2, {listen({sendPlay("mirvMc", 2), go(3)}, {}, "onTouch2End")}}}},
              // The hero: at rest, then the walk over to the old man.
              {.cls = "Stage30MirvProp",
               .frames = 51,
               .plays = true,
               .looks = {pic(1, 1, kFigureW, kFigureH, 0x4f86c6ff, "hero", "\U0001F9D2"),
                         at(pic(2, 24, kFigureW, kFigureH, 0x6fa6e6ff, "hero (walking over)",
                                "\U0001F6B6"),
                            -50, 0),
                         mirrored(at(pic(25, 51, kFigureW, kFigureH, 0x6fa6e6ff,
                                         "hero (with the old man)", "\U0001F9D2"),
                                     -110, 0))},
               .on = {{1, {stopHere()}},
                      {47, {send("ojiMc", 3), musicOff("bgmc"), sound("syunSE")}}}},
              // The old man: his frame 3 shows the way on to the next scene.
              oldManFigure("Stage30Scene1OjiProp",
                           {{.cls = "Stage30Scene1WayOnAnim", .y = -70, .from = 3, .to = 3}}, {},
                           {{3, badged(pic(3, 3, kFigureW, kFigureH, 0xe0c29eff,
                                           "old man (this way!)", kOldMan),
                                       "\U0001F449")}}),
              clip("Stage30Scene1WayOnAnim", 40, "a hidden way out!", "\U0001F573\uFE0F",
                   0xf7dc6fff, {{40, {roomPlay("tenkanMc", 2)}}}),
          },
  };
  return s;
}

}  // namespace finale
