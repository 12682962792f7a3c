// Stage 25: the boy in bed has caught a cold. Three things lie about: a cup
// of shaved ice, a chili pepper and a pot of warm soup. The first one given
// to him ends the attempt: the shaved ice chills him, the chili burns his
// mouth, the warm soup makes him well, and the player climbs out of the
// window his sneeze blew open. Whatever he is given, he sneezes the window
// open. The door fails at every moment.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kBoy = "\U0001F927";       // sneezing face
constexpr const char* kIce = "\U0001F367";       // shaved ice
constexpr const char* kChili = "\U0001F336\uFE0F";
constexpr const char* kSoup = "\U0001F372";      // pot of food
constexpr const char* kCoolBox = "\U0001F9CA";   // ice
constexpr const char* kStove = "\U0001F525";     // fire
constexpr double kBedW = 360, kBedH = 260;
constexpr double kCaptionH = 80;  // what happens to him, above his bed

// An item given to the boy: his frame for it, then he sneezes the window open.
ItemTarget toTheBoy(int frame) {
  return {.path = "mirvMc", .effects = {send("mirvMc", frame), send("kazeMc", 2)}};
}

}  // namespace

const StageDecl& stage25() {
  static const StageDecl s{
      .stage = 25,
      .board =
          {
              .rgba = 0xe8e2d8ff,
              .label = "stage 25",
              // The way out is the exit; dBox stands idle.
              .spec = {.flags = "abc", .door = "exitMc", .doorStart = 3},
              .parts =
                  {
                      // View 1: the exit and the wardrobe.
                      {.name = "dBox", .cls = "Stage25WardrobeMc", .x = 90, .y = 160, .view = 1},
                      {.name = "exitMc", .cls = "DoorProp", .x = 380, .y = 140, .view = 1},
                      // View 2: the boy in bed, the window above him and the
                      // spice rack.
                      {.name = "kazeMc", .cls = "Stage25KazeMc", .x = 90, .y = 150, .view = 2},
                      {.name = "mirvMc", .cls = "Stage25MirvProp", .x = 140, .y = 500, .view = 2},
                      {.cls = "Stage25PickupItem33", .x = 360, .y = 150, .view = 2},
                      // View 3: the cool box and the stove with the soup.
                      {.cls = "Stage25PickupItem32", .x = 90, .y = 200, .view = 3},
                      {.cls = "Stage25StoveMc", .x = 320, .y = 560, .view = 3},
                  },
              // No clearIf: the exit fails at every moment.
              .doorStuck = {{.when = {},
                             .caption = "locked: only the boy in bed can let you out"}},
          },
      .parts =
          {
              // --- The boy: 1 waits; 2, 3 and 4 end the attempt, each with the
              // ending of the item he was given.
              {.cls = "Stage25MirvProp",
               .frames = 4,
               .looks = {pic(1, 1, kBedW, kBedH, 0xc8d4e8ff, "boy in bed (has a cold)", kBoy),
                         pic(2, 2, kBedW, kBedH, 0xa8c8f0ff, "boy in bed (shivering)",
                             "\U0001F976"),
                         pic(3, 3, kBedW, kBedH, 0xf0a8a0ff, "boy in bed (mouth on fire)",
                             "\U0001F975"),
                         pic(4, 4, kBedW, kBedH, 0xd8f0c8ff, "boy (well again)", "\U0001F60A")},
               .kids = {{.cls = "Stage25FailAnim", .y = -kCaptionH - 6, .from = 2},
                        {.cls = "Stage25ChiliFailAnim", .y = -kCaptionH - 6, .from = 3},
                        {.cls = "Stage25ClearAnim", .y = -kCaptionH - 6, .from = 4}},
               .on = {{2, {reset()}}, {3, {reset()}}, {4, {reset()}}}},
              {.cls = "Stage25FailAnim",
               .frames = 40,
               .plays = true,
               .looks = {pic(1, 40, kBedW, kCaptionH, 0x9fc5e8ff,
                             "brr! the shaved ice chilled him and he sneezed: a cold wants warmth",
                             kIce)},
               .on = {{26, {sound("donSE")}}},
               .ends = EndingAnim::Shows::Failure,
               .picture = 8},
              {.cls = "Stage25ChiliFailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kBedW, kCaptionH, 0xe06040ff,
                             "too hot! the chili burned his sore throat and he sneezed", kChili)},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              {.cls = "Stage25ClearAnim",
               .frames = 65,
               .plays = true,
               .looks = {pic(1, 65, kBedW, kCaptionH, 0xf9e4a0ff,
                             "the soup made him well: out by the open window!",
                             kSoup)},
               .on = {{40, {sound("truSE")}}},
               .ends = EndingAnim::Shows::Clear,
               .picture = 1},

              // --- The window: his sneeze blows it open once he has been given
              // anything.
              {.cls = "Stage25KazeMc",
               .frames = 2,
               .looks = {pic(1, 1, 260, 180, 0xbcd8e8ff, "window (shut)", "\U0001FA9F"),
                         badged(pic(2, 2, 260, 180, 0xdceef8ff, "window (his sneeze blew it open)",
                                    "\U0001FA9F"),
                                "\U0001F32C\uFE0F")},
               .staysPut = true},
              // dBox: the wardrobe, which this stage never moves or listens to.
              {.cls = "Stage25WardrobeMc",
               .looks = {pic(1, 1, 180, 280, 0x9c7a54ff, "wardrobe (coats)", "\U0001F9E5")},
               .staysPut = true},

              // --- The cool box: the shaved ice inside is taken by a touch on it;
              // then its loose lid clatters once when touched.
              {.cls = "Stage25PickupItem32",
               .frames = 3,
               .looks = {pic(1, 1, 220, 200, 0xd8eef8ff, "cool box (open)", kCoolBox),
                         pic(2, 2, 220, 200, 0xc8dee8ff, "cool box (empty, lid loose)", kCoolBox),
                         pic(3, 3, 220, 200, 0xb8ced8ff, "cool box (lid on)", kCoolBox)},
               .kids = {{.name = "hMc", .cls = "Stage25IcePopMc", .x = 60, .y = 20, .from = 1},
                        {.name = "bakeMC", .cls = "Stage25LidMc", .x = 20, .y = -30, .from = 2}},
               .on = {{2, {listen({sound("kotoSE"), go(3)}, "bakeMC", "onTouch2End")}}},
               .pickup = PickupSpec{.item = "item32mc", .picture = 32, .touchChild = "hMc"}},
              {.cls = "Stage25IcePopMc",
               .looks = {pic(1, 1, 100, 110, 0xa8d8f8ff, "shaved ice", kIce)},
               .staysPut = true},
              {.cls = "Stage25LidMc",
               .looks = {pic(1, 1, 180, 40, 0x98bed8ff, "loose lid", "")},
               .staysPut = true},

              // --- The spice rack: the chili hangs on it.
              {.cls = "Stage25PickupItem33",
               .frames = 2,
               .looks = {pic(1, 1, 240, 200, 0xc89868ff, "spice rack", "\U0001F9C2"),
                         pic(2, 2, 240, 200, 0xb88858ff, "spice rack (a hook empty)",
                             "\U0001F9C2")},
               .kids = {{.name = "hMc", .cls = "Stage25ChiliMc", .x = 130, .y = 30, .from = 1}},
               .pickup = PickupSpec{.item = "item33mc", .picture = 33, .touchChild = "hMc"}},
              {.cls = "Stage25ChiliMc",
               .looks = {pic(1, 1, 100, 120, 0xe04030ff, "chili pepper", kChili)},
               .staysPut = true},

              // --- The stove with the pot of warm soup on it; taken, the stove
              // stands alone.
              {.cls = "Stage25StoveMc",
               .looks = {pic(1, 1, 240, 220, 0x8a8a8aff, "stove", kStove)},
               .kids = {{.cls = "Stage25PickupItem34", .x = 50, .y = -120}},
               .staysPut = true},
              {.cls = "Stage25PickupItem34",
               .frames = 2,
               .looks = {pic(1, 1, 140, 110, 0xf0c890ff, "pot of warm soup", kSoup)},
               .pickup = PickupSpec{.item = "item34mc", .picture = 34}},
          },
      .items =
          {
              {.name = "item32mc",
               .targets = {toTheBoy(2)},
               .rgba = 0xa8d8f8ff,
               .label = "shaved ice",
               .picture = kIce},
              {.name = "item33mc",
               .targets = {toTheBoy(3)},
               .rgba = 0xe04030ff,
               .label = "chili pepper",
               .picture = kChili},
              {.name = "item34mc",
               .targets = {toTheBoy(4)},
               .rgba = 0xf0c890ff,
               .label = "warm soup",
               .picture = kSoup},
          },
      .hints =
          {
              "The boy in bed in the middle room has caught a cold. Whatever you give him first "
              "decides: only one thing helps a cold. Never touch the door.",
              "Go to the last room and take the pot of warm soup from the stove. Leave the shaved "
              "ice in the cool box and the chili pepper on the spice rack.",
              "Drag the pot of warm soup onto the boy in bed and wait: he gets well and lets you "
              "out.",
          },
  };
  return s;
}

}  // namespace stages
