// Stage 19: the crying baby. Two presents look alike; the first one opened
// holds a sock that soothes nobody, the other the teddy bear (and the sock
// goes back). The teddy bear given to the baby clears the stage; the door is
// locked for good.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kBaby = "\U0001F476";    // baby
constexpr const char* kCrying = "\U0001F62D";  // loudly crying face
constexpr const char* kGift = "\U0001F381";    // wrapped present
constexpr const char* kBox = "\U0001F4E6";     // package
constexpr const char* kSock = "\U0001F9E6";    // socks
constexpr const char* kBear = "\U0001F9F8";    // teddy bear
constexpr double kBabyW = 160, kBabyH = 220;

}  // namespace

const StageDecl& stage19() {
  static const StageDecl s{
      .stage = 19,
      .board =
          {
              .rgba = 0xf2e4ecff,
              .label = "stage 19",
              .spec = {.doorStart = 1},
              // Everything stands in the first view: after the door has
              // failed, the presents and the baby still answer, and the player
              // can no longer change rooms.
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 440, .y = 120, .view = 1},
                      {.name = "mirvMc", .cls = "Stage19MirvProp", .x = 120, .y = 160, .view = 1},
                      {.cls = "Stage19Pickup", .x = 100, .y = 620, .view = 1},
                      {.cls = "Stage19Pickup", .x = 360, .y = 620, .view = 1},
                      // The other rooms say there is nothing for the baby in them.
                      {.cls = "Stage19EmptyRoomMc", .x = 170, .y = 330, .view = 2},
                      {.cls = "Stage19EmptyRoomMc", .x = 170, .y = 330, .view = 3},
                  },
              // No clearIf: the door always fails.
              .doorStuck = {{.when = {}, .caption = "locked for good: make the baby smile instead"}},
          },
      .parts =
          {
              // The baby: 1 crying, 2 hugging the bear, which ends the attempt.
              {.cls = "Stage19MirvProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, kBabyW, kBabyH, 0xa8c8e8ff, "baby (crying)", kCrying), kBaby),
                         badged(pic(2, 2, kBabyW, kBabyH, 0xf0d8a0ff, "baby (hugging the bear)",
                                    kBaby),
                                kBear)},
               .kids = {{.cls = "Stage19ClearAnim", .y = kBabyH + 10, .from = 2}},
               .on = {{2, {reset()}}}},
              {.cls = "Stage19EmptyRoomMc",
               .looks = {pic(1, 1, 300, 80, 0xe8dce4ff,
                             "an empty room: the baby and the presents are in the first", "\U0001F6CB")},
               .staysPut = true},
              {.cls = "Stage19ClearAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kBabyW, 50, 0xfff2a8ff, "the baby smiles!", "\U0001F60A")},
               .ends = EndingAnim::Shows::Clear,
               .picture = 1},
              // A present: whichever is opened first holds the sock; the
              // other then takes the sock back and holds the teddy bear. Both
              // are one kind, so the label tells what the two hold, true before
              // and after the first is opened.
              {.cls = "Stage19Pickup",
               .frames = 2,
               .looks = {badged(pic(1, 1, 160, 140, 0xe07890ff, "present: one of the two holds a teddy", kGift),
                                "\u2754"),
                         pic(2, 2, 160, 140, 0xd8c0a8ff, "present (opened)", kBox)},
               .on = {{1,
                       {listen({when(is("aflag"), {emptyTray(), give("item23mc", 23)},
                                     {give("item22mc", 22), set("aflag")}),
                                go(2)})}}}},
          },
      .items =
          {
              // The sock fits nobody: it only goes back to its slot.
              {.name = "item22mc",
               .rgba = 0xd0d0e8ff,
               .label = "sock (no use)",
               .picture = kSock},
              {.name = "item23mc",
               .targets = {{.path = "mirvMc", .effects = {send("mirvMc", 2)}}},
               .rgba = 0xc89060ff,
               .label = "teddy bear",
               .picture = kBear},
          },
      .hints =
          {
              "The door is locked for good: never touch it. Open one of the two presents; "
              "it holds only a sock, which is of no use.",
              "Open the other present: the sock goes back into it and you get the teddy bear.",
              "Close the item window and drag the teddy bear onto the crying baby.",
          },
  };
  return s;
}

}  // namespace stages
