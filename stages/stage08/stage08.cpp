// Stage 8: the hot spring inn. Bath salts in the right spring settle the red
// figure in the steam, and the door lets the player out; the other spring
// boils over, and the red figure must never be touched.
//
// The red figure (Stage8RedProp) and its failure clip are declared here and
// registered by class name for the whole game: stage 18 places the same
// figure, and other stages put the failure clip on figures of their own.
#include "frame/declare.h"
#include "frame/door.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kSpring = "\u2668\uFE0F";    // hot springs
constexpr const char* kRed = "\U0001F479";         // the red figure
constexpr const char* kBasket = "\U0001F9FA";      // basket
constexpr const char* kSalts = "\U0001F9C2";       // bath salts
constexpr const char* kFire = "\U0001F525";        // scalding: a flame
constexpr const char* kWarn = "\u26A0\uFE0F";      // warning
constexpr const char* kMilky = "\U0001F95B";       // milky water: a glass of milk
constexpr double kSpringW = 210, kSpringH = 150;
constexpr double kRedW = 140, kRedH = 200;

const DoorSpec& doorSpec() {
  static const DoorSpec spec{
      .frames = 4, .clearAnim = "Stage8DoorClearAnim", .endMc = "Stage8EndMcProp"};
  return spec;
}

// A spring's water: what the bath salts are dropped on.
Kid springWater() { return {.name = "hMc", .cls = "Stage8OnsenHitArea", .x = 10, .y = 20}; }

}  // namespace

const StageDecl& stage08() {
  static const StageDecl s{
      .stage = 8,
      .board =
          {
              .rgba = 0xe4ddd2ff,
              .label = "stage 8",
              .spec = {.doorStart = 3},
              // Everything that ends the attempt stands in the first view, so
              // every ending can be reached from where the springs are used.
              .parts =
                  {
                      {.name = "dBox", .cls = "Stage8DoorProp", .x = 420, .y = 110, .view = 1},
                      {.name = "redMc", .cls = "Stage8RedProp", .x = 250, .y = 150, .view = 1},
                      {.name = "onsen1Mc", .cls = "Stage8WrongOnsenProp", .x = 90, .y = 600,
                       .view = 1},
                      {.name = "onsen2Mc", .cls = "Stage8RightOnsenProp", .x = 340, .y = 600,
                       .view = 1},
                      {.cls = "Stage8PickupItem21", .x = 230, .y = 380, .view = 3},
                  },
              // The door opens once the right spring's steam has settled the
              // red figure.
              .clearIf = is("aflag"),
          },
      .parts =
          {
              // --- The red figure: a trap on every frame, and a puppet of the
              // other parts. Its touch handler stays until it is touched.
              {.cls = "Stage8RedProp",
               .frames = 6,
               // Every frame it waits on warns: a touch ends the attempt on any of them.
               .looks = {badged(pic(1, 1, kRedW, kRedH, 0xc8403aff, "red figure (do not touch)", kRed), kWarn),
                         badged(pic(2, 2, kRedW, kRedH, 0xa82a24ff, "red figure (furious)", kRed),
                                "\U0001F4A2"),
                         badged(pic(3, 3, kRedW, kRedH, 0xd8605aff, "red figure (pleased: do not touch)", kRed),
                                "\U0001F60A"),
                         badged(pic(4, 4, kRedW, kRedH, 0xe07870ff, "red figure (bathing: do not touch)", kRed),
                                kSpring),
                         badged(pic(5, 5, kRedW, kRedH, 0xd05048ff, "red figure (dancing: do not touch)", kRed),
                                "\U0001F3B6"),
                         badged(pic(6, 6, kRedW, kRedH, 0xb83830ff, "red figure (glaring: do not touch)", kRed),
                                "\U0001F440")},
               .kids = {{.cls = "Stage8RedFailAnim", .y = -60, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}},
                      {3, {set("aflag"), sound("donSE")}}}},
              // The red figure's failure: failure picture 4 at its last frame.
              {.cls = "Stage8RedFailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kRedW, 110, 0xd9534fff, "the red figure hates a touch: it roared at you",
                             "\U0001F4A2")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 4},

              // --- The door: four frames, its own clear and failure.
              {.cls = "Stage8DoorClearAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kDoorW, kDoorH, 0xfff2a8ff, "the door opens", "\U0001F31F")},
               .ends = EndingAnim::Shows::Clear,
               .picture = 3},
              {.cls = "Stage8DoorFailAnim",
               .frames = 30,
               .plays = true,
               // The door fails only before the red figure has gone to bathe.
               .looks = {pic(1, 30, kDoorW, kDoorH, 0xc0392bff,
                             "the red figure guards it until it bathes", "\U0001F4A5")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 4},
              // The door's failure holder: frame 2 sets the red figure glaring
              // while the door's failure plays.
              {.cls = "Stage8EndMcProp",
               .frames = 2,
               .kids = {{.cls = "Stage8DoorFailAnim", .from = 2}},
               .on = {{2, {send("redMc", 6)}}}},

              // --- The springs: each takes the bath salts once.
              {.cls = "Stage8OnsenHitArea",
               .looks = {hitPic(1, 1, kSpringW - 20, kSpringH - 30)},
               .staysPut = true},
              {.cls = "Stage8WrongOnsenProp",
               .frames = 2,
               // Too hot for bath salts: it warns by its colour, badge and label.
               .looks = {badged(pic(1, 1, kSpringW, kSpringH, 0xe8907aff, "hot spring (scalding hot)", kSpring),
                                kFire),
                         badged(pic(2, 2, kSpringW, kSpringH, 0xd8603aff, "hot spring (boiling over)",
                                    kSpring),
                                kFire)},
               .kids = {springWater(), {.cls = "Stage8WrongOnsenAnim", .y = -60, .from = 2}},
               .on = {{2, {reset()}}}},
              {.cls = "Stage8WrongOnsenAnim",
               .frames = 75,
               .plays = true,
               .looks = {pic(1, 75, kSpringW, 56, 0xe0603aff, "the salts in the scalding spring: it boiled over",
                             "\U0001F4A5")},
               .on = {{7, {sound("potySE")}}, {19, {sound("seiSE")}}},
               .ends = EndingAnim::Shows::Failure,
               .picture = 6},
              {.cls = "Stage8RightOnsenProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, kSpringW, kSpringH, 0xd6d0eaff, "hot spring (warm, milky)", kSpring),
                                kMilky),
                         badged(pic(2, 2, kSpringW, kSpringH, 0xe8e4f4ff, "hot spring (steaming)",
                                    kSpring),
                                "\U0001F4A8")},
               .kids = {springWater(), {.cls = "Stage8RightOnsenAnim", .y = -60, .from = 2}},
               .on = {{2, {arrowsOff()}}}},
              // The salts dissolve: the steam settles the red figure, and the
              // door will open.
              {.cls = "Stage8RightOnsenAnim",
               .frames = 65,
               .plays = true,
               // Shown while the salts dissolve; gone once the steam has settled.
               .looks = {pic(1, 64, kSpringW, 56, 0xf8f4ecff, "fizzing... the red figure comes to bathe",
                             "\U0001F4A8")},
               .on = {{7, {sound("potySE")}},
                      {19, {sound("seiSE")}},
                      {65, {set("aflag"), send("redMc", 4), arrowsOn()}}}},

              // --- The basket: opened by one touch, emptied by the next.
              {.cls = "Stage8PickupItem21",
               .frames = 3,
               .looks = {// Something hides in it until it is opened.
                         badged(pic(1, 1, 180, 160, 0xb08850ff, "basket (something inside)", kBasket),
                                "\u2754"),
                         pic(2, 2, 180, 160, 0xc8a068ff, "basket: bath salts", kSalts),
                         pic(3, 3, 180, 160, 0x987040ff, "basket (empty)", kBasket)},
               .pickup = PickupSpec{.item = "item21mc", .kind = PickupKind::TwoTouch}},
          },
      .items =
          {
              // Either spring takes the salts; over both at once, the first
              // one listed does.
              {.name = "item21mc",
               .targets = {{.path = "onsen1Mc.hMc", .effects = {send("onsen1Mc", 2)}},
                           {.path = "onsen2Mc.hMc", .effects = {send("onsen2Mc", 2)}}},
               .firstMatch = true,
               .rgba = 0xf0f0f8ff,
               .label = "bath salts",
               .picture = kSalts},
          },
      .hints =
          {
              "Go to the room on the far right. Touch the basket once to open it and once more "
              "to take the bath salts. Whatever you do, never touch the red figure.",
              "Close the item window, go back to the first room and drag the bath salts into "
              "the warm, milky spring on the right. The scalding one boils over.",
              "Wait until the red figure is bathing in the steam and the arrows come back, then "
              "touch the door. Touching it any earlier fails.",
          },
      .classes =
          {
              {"Stage8DoorProp", [] { return makeDoor("Stage8DoorProp", doorSpec()); }},
          },
  };
  return s;
}

}  // namespace stages
