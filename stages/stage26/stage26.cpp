// Stage 26: peaches drift down the river. The small one waits at the bank;
// once it is taken the river flows on, a boy splashes out of the pool and a
// big peach drifts down. The old man by the river only nibbles the small
// peach (and then watches again); the big one pleases him and he unlocks the
// door. The stick in the rustling bush is a trap: given to the boy, he swings
// it. Touching the old man while he watches fails, and so does the door
// before he has unlocked it.
#include "frame/declare.h"
#include "frame/old_man.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kPeach = "\U0001F351";
constexpr const char* kOldMan = "\U0001F474";
constexpr const char* kRiver = "\U0001F30A";   // water wave: the flowing river
constexpr const char* kBubbles = "\U0001FAE7";  // bubbles: the calm pool, someone under it
constexpr const char* kBoy = "\U0001F466";
constexpr const char* kBush = "\U0001F33F";    // herb
constexpr const char* kStick = "\U0001F9AF";   // a walking stick
// The river runs along the foot of the view, below where the item window
// opens, so what drifts in it is seen while a peach is announced.
constexpr double kRiverW = 560, kRiverH = 205;
constexpr double kPoolW = 260, kPoolH = 240;
constexpr double kOjiW = 200, kOjiH = 220;
constexpr double kCaptionW = 220, kCaptionH = 80;  // what the old man does, beneath his note

// Where the small peach drifts: three stretches of the river, the last at
// the bank where it waits.
std::vector<Kid> peachKids() {
  return {
      {.cls = "Stage26PickupItem35", .x = 440, .y = 112, .from = 1, .to = 59},
      {.cls = "Stage26PickupItem35", .x = 250, .y = 112, .from = 60, .to = 119},
      {.cls = "Stage26PickupItem35", .x = 30, .y = 112, .from = 120, .to = 150},
      {.cls = "Stage26PickupItem36", .x = 30, .y = 10, .from = 240, .to = 300},
  };
}

}  // namespace

const StageDecl& stage26() {
  static const StageDecl s{
      .stage = 26,
      .board =
          {
              .rgba = 0xdfe8d8ff,
              .label = "stage 26",
              .spec = {.flags = "abc", .doorStart = 3},
              .parts =
                  {
                      // View 1: the pool the boy splashes out of.
                      {.name = "momotaroMc", .cls = "Stage26MomotaroProp", .x = 190, .y = 420,
                       .view = 1},
                      // View 2: the door, the old man and the river with the
                      // peaches.
                      {.name = "dBox", .cls = "DoorProp", .x = 400, .y = 120, .view = 2},
                      {.name = "ojiMc", .cls = "Stage26OjiProp", .x = 110, .y = 130, .view = 2},
                      // What he would unlock the door for, said beneath him.
                      {.cls = "Stage26OjiNoteMc", .x = 110, .y = 358, .view = 2},
                      {.name = "kawaMc", .cls = "Stage26PeachAnim", .x = 40, .y = 722, .view = 2},
                      // View 3: the rustling bush.
                      {.cls = "Stage26RustleProp", .x = 200, .y = 420, .view = 3},
                  },
              // The door opens once the old man has unlocked it.
              .clearIf = is("bflag"),
              .doorStuck = {{.when = frameIs("ojiMc", 4),
                             .caption = "the door is stuck: he is still unlocking it"},
                            {.when = {},
                             .caption = "locked: the old man by the river has the key"}},
          },
      .parts =
          {
              // --- The river: the small peach drifts to the bank and waits
              // (frame 150); taken, the river flows on, the boy splashes out
              // of the pool (200) and the big peach drifts down (240 on).
              {.cls = "Stage26PeachAnim",
               .frames = 300,
               .plays = true,
               .looks = {pic(1, 149, kRiverW, kRiverH, 0x7fb8e0ff, "river (a peach drifts)",
                             kRiver),
                         pic(150, 150, kRiverW, kRiverH, 0x7fb8e0ff,
                             "river (peach at the bank)", kRiver),
                         pic(151, 300, kRiverW, kRiverH, 0x6fa8d8ff, "river (flowing on)",
                             kRiver)},
               .kids = peachKids(),
               .on = {{150, {stopHere()}}, {200, {send("momotaroMc", 2)}}}},
              {.cls = "Stage26SmallPeachMc",
               .looks = {pic(1, 1, 90, 90, 0xfde4e0ff, "small peach", kPeach)},
               .staysPut = true},
              {.cls = "Stage26BigPeachMc",
               .looks = {badged(pic(1, 1, 170, 170, 0xf08a4bff, "big peach", kPeach), "\u2728")},
               .staysPut = true},
              // The small peach: taken, the river flows on from frame 151
              // (and the peach's stretch of the river is gone with it).
              {.cls = "Stage26PickupItem35",
               .frames = 2,
               .kids = {{.name = "momoMc", .cls = "Stage26SmallPeachMc", .from = 1}},
               .on = {{2, {sendPlay("kawaMc", 151)}}},
               .pickup = PickupSpec{.item = "item35mc", .picture = 35, .touchChild = "momoMc"}},
              {.cls = "Stage26PickupItem36",
               .frames = 2,
               .kids = {{.name = "momoMc", .cls = "Stage26BigPeachMc", .from = 1}},
               .pickup = PickupSpec{.item = "item36mc", .picture = 36, .touchChild = "momoMc"}},

              // --- The boy in the pool: 1 calm water; 2 he splashes out; 3
              // the stick given, he swings it; 4 the attempt ends.
              {.cls = "Stage26MomotaroProp",
               .frames = 4,
               .looks = {pic(1, 1, kPoolW, kPoolH, 0x8fc8e8ff, "pool (calm, a few bubbles)",
                             kBubbles),
                         badged(pic(2, 2, kPoolW, kPoolH, 0xa8d8f0ff,
                                    "boy (out of the pool, wild: he hits with anything)", kBoy),
                                "\u26A0\uFE0F"),
                         pic(3, 3, kPoolW, kPoolH, 0xc8c0a0ff, "boy (swinging the stick)", kBoy),
                         pic(4, 4, kPoolW, kPoolH, 0xe0a090ff, "boy (bonked you!)", "\U0001F624")},
               .kids = {{.cls = "Stage26SplashAnim", .y = -kCaptionH - 6, .from = 2},
                        {.cls = "Stage26SwishAnim", .y = -kCaptionH - 6, .from = 3},
                        {.cls = "Stage26FailAnim", .y = -kCaptionH - 6, .from = 4}},
               .on = {{4, {reset(), sound("haSE")}}}},
              // The splash's caption goes when it is over: the boy's own look
              // says he is out.
              {.cls = "Stage26SplashAnim",
               .frames = 31,
               .plays = true,
               .looks = {pic(1, 30, kPoolW, kCaptionH, 0xbfe4f8ff,
                             "splash! a boy jumps out of the pool", "\U0001F4A6")},
               .on = {{6, {sound("zabaSE")}}, {31, {set("aflag")}}}},
              {.cls = "Stage26SwishAnim",
               .frames = 14,
               .plays = true,
               .looks = {pic(1, 14, kPoolW, kCaptionH, 0xe8d8a0ff, "swish! he swings the stick",
                             "\U0001F4A8")},
               .on = {{4, {sound("syunSE")}}, {14, {holderTo(4)}}}},
              {.cls = "Stage26FailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kPoolW, kCaptionH, 0xd9534fff,
                             "bonk! the wild boy hit you with the stick you gave him",
                             "\U0001F4A5")},
               .on = {{1, {sound("haSE")}}},
               .ends = EndingAnim::Shows::Failure,
               .picture = 2},

              // --- The old man: watches on frame 1 (a touch fails: a failure
              // of this stage's own on frame 2); 3 nibbles the small peach and
              // watches again; 4 unlocks the door. Neither 3 nor 4 listens.
              {.cls = "Stage26OjiProp",
               .frames = 4,
               .looks = {badged(pic(1, 1, kOjiW, kOjiH, 0x7a7aa8ff,
                                    "old man (watching: don't touch!)", kOldMan),
                                "\U0001F440"),
                         // His failure clip stands over him whole.
                         pic(2, 2, kOldManW, kOldManH, 0xa85a5aff, "old man (startled)",
                             "\U0001F620"),
                         pic(3, 3, kOjiW, kOjiH, 0x9a8ab8ff, "old man (nibbling the small peach)",
                             kOldMan),
                         // Pleased, he steps over to the door with his key.
                         at(badged(pic(4, 4, kOjiW, kOjiH, 0x7aa87aff,
                                       "old man (pleased: at the door)", "\U0001F60A"),
                                   "\U0001F511"),
                            70, 0)},
               .kids = {{.cls = "Stage26OjiFailAnim", .from = 2},
                        {.cls = "Stage26RewindAnim", .x = -10, .y = kOjiH + 70, .from = 3},
                        {.cls = "Stage26UnlockAnim", .x = -10, .y = kOjiH + 70, .from = 4}},
               .on = {{4, {unlisten()}}},
               .oldMan = true},
              oldManFailure("Stage26OjiFailAnim", "your touch startled the old man watching the river"),
              {.cls = "Stage26OjiNoteMc",
               .looks = {pic(1, 1, kOjiW, 56, 0xf6e7b0ff, "he'd open the door for a big peach",
                             "\U0001F4AD")},
               .staysPut = true},
              {.cls = "Stage26RewindAnim",
               .frames = 31,
               .plays = true,
               .looks = {pic(1, 31, kCaptionW, kCaptionH, 0xd8c8e8ff,
                             "too small! he eats it and watches the river again", kPeach)},
               .on = {{31, {holderTo(1)}}}},
              {.cls = "Stage26UnlockAnim",
               .frames = 63,
               .plays = true,
               .looks = {pic(1, 62, kCaptionW, kCaptionH, 0xb8d98cff,
                             "a big one! he unlocks the door... wait", "\U0001F511")},
               .on = {{63, {set("bflag")}}}},

              // --- The rustling bush: a touch parts it and shows the stick.
              {.cls = "Stage26RustleProp",
               .frames = 2,
               .looks = {pic(1, 1, 240, 200, 0x6fa860ff, "bush (rustling)", kBush),
                         pic(2, 2, 240, 200, 0x8fc880ff, "bush (parted)", kBush)},
               .kids = {{.cls = "Stage26PickupItem37", .x = 70, .y = -90, .from = 2}},
               .on = {{1, {listen({sound("gasaSE"), go(2)})}}}},
              {.cls = "Stage26PickupItem37",
               .frames = 2,
               .looks = {pic(1, 1, 110, 100, 0xa07850ff, "walking stick", kStick)},
               .pickup = PickupSpec{.item = "item37mc", .picture = 25}},
          },
      .items =
          {
              {.name = "item35mc",
               .targets = {{.path = "ojiMc", .effects = {send("ojiMc", 3)}}},
               .rgba = 0xfde4e0ff,
               .label = "small peach",
               .picture = kPeach},
              {.name = "item36mc",
               .targets = {{.path = "ojiMc", .effects = {send("ojiMc", 4)}}},
               .rgba = 0xf08a4bff,
               .label = "big peach",
               .picture = kPeach},
              // Only once the boy is out of the pool; before, it comes back.
              {.name = "item37mc",
               .targets = {{.path = "momotaroMc",
                            .condition = is("aflag"),
                            .effects = {send("momotaroMc", 3)}}},
               .rgba = 0xa07850ff,
               .label = "walking stick",
               .picture = kStick},
          },
      .hints =
          {
              "In the middle room, take the small peach from the river. Never touch the old man "
              "while he watches the river.",
              "Once the small peach is taken the river flows on: wait for the big peach to drift "
              "to the bank and take it. The small peach does not please the old man.",
              "Drag the big peach onto the old man and wait until the door reads unlocked, then "
              "touch the door. Keep the walking stick from the bush away from the boy.",
          },
  };
  return s;
}

}  // namespace stages
