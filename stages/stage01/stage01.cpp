// Stage 1: a door, an old man, a mailbox that hides the key, and the key.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

const StageDecl& stage01() {
  static const StageDecl s{
      .stage = 1,
      .room = {.cls = "Stage1Room", .menu = MenuEvent::Click, .tutorial = true},
      .board =
          {
              .rgba = 0xdfe6d8ff,
              .label = "stage 1",
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 110, .y = 260, .view = 1},
                      {.cls = "OjiProp", .x = 400, .y = 420, .view = 1},
                      // What the old man is, said beside him: a touch on him ends the try.
                      {.cls = "Stage1OldManSignMc", .x = 340, .y = 370, .view = 1},
                      {.cls = "Stage1RevealProp", .x = 190, .y = 430, .view = 3},
                  },
              // The key turned in the key hole opens the door.
              .clearIf = eq("dflag", 2),
              .doorStuck = {{.when = {}, .caption = "locked: turn the key in its lock first"}},
          },
      .parts =
          {
              {.cls = "Stage1OldManSignMc",
               .looks = {pic(1, 1, 200, 44, 0xf6e7b0ff, "the old man hates a touch: leave him be", "\U0001F92B")},
               .staysPut = true},
              // The mailbox: touched once, it opens and shows the key.
              {.cls = "Stage1RevealProp",
               .frames = 2,
               .looks = {pic(1, 1, 260, 200, 0x9c6b3fff, "mailbox (closed)", "\U0001F4EB"),
                         pic(2, 2, 260, 200, 0xc9a27aff, "mailbox (open)", "\U0001F4ED")},
               .kids = {{.cls = "Stage1PickupItem1", .x = 75, .y = 40, .from = 2}},
               .on = {{1, {listen({go(2)})}}}},
              // The key inside the open mailbox: one touch on `keyMc` hands out item1mc.
              {.cls = "Stage1PickupItem1",
               .frames = 2,
               .kids = {{.name = "keyMc", .cls = "Stage1KeyMc", .from = 1}},
               .pickup = PickupSpec{.item = "item1mc", .picture = 1, .touchChild = "keyMc"}},
              {.cls = "Stage1KeyMc",
               .looks = {pic(1, 1, 110, 100, 0xe8c547ff, "key", "\U0001F511")},
               .staysPut = true},
          },
      .hints =
          {
              "The mailbox in the room on the far right opens when you touch it. Take the key "
              "from it, go back to the door, drag the key from the tray onto the lock drawn "
              "on the door, then touch the door. Leave the old man "
              "alone.",
          },
  };
  return s;
}

}  // namespace stages
