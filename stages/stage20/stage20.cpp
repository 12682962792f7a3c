// Stage 20: the princess in the bamboo. The axe from the woodshed cuts the
// glowing bamboo open, the feather robe from the bush goes to the princess
// who steps out, and her moon ship waits for one more touch before it takes
// her away; the scene follows the ship across the rooms. The door always
// fails, and the old man watching the bamboo is the trap.
#include "frame/declare.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kShip = "\U0001F6F8";
constexpr const char* kPrincess = "\U0001F478";
constexpr const char* kBamboo = "\U0001F38B";
constexpr const char* kRobe = "\U0001F458";     // kimono: the feather robe
constexpr const char* kFeather = "\U0001FAB6";
constexpr const char* kOldMan = "\U0001F474";
constexpr double kBambooW = 220, kBambooH = 300;
constexpr double kShipW = 240, kShipH = 120;
// The moon in view 2, and how far the ship flying in the sky lies from it.
constexpr double kSkyX = 330, kSkyY = 40;
constexpr double kSkyToShip = 290 - kSkyX, kSkyToShipY = 160 - kSkyY;

// The moon ship's look on frames from..to.
Pic ship(int from, int to, std::uint32_t rgba, std::string label, std::string picture) {
  return pic(from, to, kShipW, kShipH, rgba, std::move(label), std::move(picture));
}

}  // namespace

const StageDecl& stage20() {
  static const StageDecl s{
      .stage = 20,
      .board =
          {
              .rgba = 0xdfe8d5ff,
              .label = "stage 20",
              .spec = {.flags = "abc", .door = "dBox", .doorStart = 1},
              .parts =
                  {
                      // View 1: the old man and the bush beside him.
                      {.name = "ojiMc", .cls = "Stage20OjiProp", .x = 110, .y = 560, .view = 1},
                      {.cls = "Stage20TapPropA", .x = 300, .y = 560, .view = 1},
                      // View 2: the door, the glowing bamboo and the moon above it.
                      {.name = "dBox", .cls = "DoorProp", .x = 110, .y = 200, .view = 2},
                      {.name = "skyMc", .cls = "Stage20SkyMc", .x = kSkyX, .y = kSkyY, .view = 2},
                      {.name = "takeMc", .cls = "Stage20TakeMc", .x = 300, .y = 300, .view = 2},
                      // View 3: the woodshed.
                      {.cls = "Stage20TapPropB", .x = 200, .y = 300, .view = 3},
                  },
              // No clearIf: the door always fails, and the old man turns round.
              .beforeDoorFailure = {send("ojiMc", 4)},
              .doorStuck = {{.when = {},
                             .caption = "it never opens: help the princess home instead"}},
          },
      .parts =
          {
              // The old man: armed on frame 1 and in his pose on frame 4, when
              // a noise has made him look round. He keeps watch over the
              // bamboo and will not be touched: his failure says so.
              {.cls = "Stage20OjiProp",
               .looks = {badged(pic(1, 1, kOldManW, kOldManH, 0x7a7aa8ff,
                                    "old man (on watch: don't touch)", kOldMan),
                                "\U0001F6AB"),
                         badged(mirrored(pic(4, 4, kOldManW, kOldManH, 0x8a8ab8ff,
                                             "old man (turned round: don't touch)", kOldMan)),
                                "\U0001F6AB")},
               .kids = {{.cls = "Stage20OjiFailAnim", .from = 2}},
               .oldMan = true},
              oldManFailure("Stage20OjiFailAnim", "the old man keeping watch hates a touch: he chased you off"),
              // The bush: a touch parts it and something turns up in it.
              {.cls = "Stage20TapPropA",
               .frames = 2,
               .looks = {pic(1, 1, 240, 200, 0x4f8a3bff, "bush", "\U0001F33F"),
                         pic(2, 2, 240, 200, 0x7aa85fff, "bush (parted)", "\U0001F33F")},
               .kids = {{.cls = "Stage20RevealAnim", .x = 20, .y = -80, .from = 2}},
               .on = {{1, {listen({go(2)})}}, {2, {arrowsOff(), sound("gasaSE")}}}},
              {.cls = "Stage20RevealAnim",
               .frames = 31,
               .plays = true,
               .looks = {pic(1, 30, 200, 60, 0xc8e0b0ff, "rustle, rustle...", "\U0001F343")},
               .kids = {{.cls = "Stage20PickupItem24", .x = 40, .y = -40, .from = 31}},
               .on = {{16, {send("ojiMc", 4)}}, {31, {arrowsOn()}}}},
              {.cls = "Stage20PickupItem24",
               .frames = 2,
               .looks = {badged(pic(1, 1, 120, 110, 0xf4f0ffff, "feather robe", kRobe), kFeather)},
               .kids = {{.name = "hMc", .cls = "Stage20RobeHit", .from = 1}},
               .pickup = PickupSpec{.item = "item24mc", .picture = 24, .touchChild = "hMc"}},
              {.cls = "Stage20RobeHit", .looks = {hitPic(1, 1, 120, 110)}, .staysPut = true},
              // The woodshed: a touch opens it and shows the axe.
              {.cls = "Stage20TapPropB",
               .frames = 2,
               .looks = {pic(1, 1, 260, 240, 0x8b6b4aff, "woodshed (shut)", "\U0001F6D6"),
                         badged(pic(2, 2, 260, 240, 0xab8b6aff, "woodshed (open)", "\U0001F6D6"),
                                "\U0001F513")},
               .kids = {{.cls = "Stage20PickupItem25", .x = 70, .y = 260, .from = 2}},
               .on = {{1, {listen({go(2)})}}, {2, {sound("gasaSE")}}}},
              {.cls = "Stage20PickupItem25",
               .frames = 2,
               .looks = {pic(1, 1, 120, 110, 0xb0b8c0ff, "axe", "\U0001FA93")},
               .pickup = PickupSpec{.item = "item25mc", .picture = 25}},
              // The bamboo: the axe cuts it open (frame 2) and the princess steps
              // out; with her robe on (frame 3) her ship comes.
              {.cls = "Stage20TakeMc",
               .frames = 3,
               .looks = {pic(1, 1, kBambooW, kBambooH, 0x9fd17aff, "bamboo (glowing)", kBamboo),
                         badged(pic(2, 2, kBambooW, kBambooH, 0x7fa15aff, "bamboo (cut open)", kBamboo),
                                "\U0001FA93"),
                         badged(pic(3, 3, kBambooW, kBambooH, 0x7fa15aff,
                                    "princess in her feather robe", kPrincess),
                                kRobe)},
               .kids = {{.name = "hMc", .cls = "Stage20BambooHit", .x = 10, .y = 10, .from = 1},
                        // The princess steps out below the cut bamboo.
                        {.name = "kagu", .cls = "Stage20KaguProp", .x = -10, .y = kBambooH + 10, .from = 2},
                        {.cls = "Stage20ClearAnim", .x = -10, .y = -140, .from = 3}},
               .staysPut = true},
              {.cls = "Stage20BambooHit",
               .looks = {hitPic(1, 1, kBambooW - 20, kBambooH - 20)},
               .staysPut = true},
              {.cls = "Stage20KaguProp",
               .frames = 26,
               .plays = true,
               .looks = {pic(1, 25, 240, 220, 0xf7d6e6ff, "a princess steps out...", kPrincess),
                         badged(pic(26, 26, 240, 220, 0xe6c6f6ff, "princess (shivering)",
                                    "\U0001F976"),
                                kPrincess)},
               .kids = {{.name = "hMc", .cls = "Stage20PrincessHit", .x = 20, .y = 20}},
               .on = {{1, {arrowsOff()}},
                      {7, {sound("syunSE")}},
                      {26, {set("aflag"), arrowsOn()}}}},
              {.cls = "Stage20PrincessHit", .looks = {hitPic(1, 1, 200, 180)}, .staysPut = true},
              // The sky: the moon over the bamboo, still there while the ship
              // flies off (frame 2); on frame 3 the ship is drawn home in it,
              // in the view the scene has moved to.
              {.cls = "Stage20SkyMc",
               .frames = 3,
               .looks = {pic(1, 2, 110, 100, 0xfff6c8ff, "the moon", "\U0001F315"),
                         at(ship(3, 3, 0xfff2a8ff, "...home to the moon!", "\U0001F315"),
                            kSkyToShip + kViewX[1] - kViewX[2], kSkyToShipY)},
               .staysPut = true},
              // The moon ship: it comes down, waits at frame 40 for a touch,
              // then takes the princess away; the scene follows it. Its last
              // look names the clear picture.
              {.cls = "Stage20ClearAnim",
               .frames = 170,
               .looks = {ship(1, 39, 0xc8d0f0ff, "a moon ship comes down...", kShip),
                         ship(40, 40, 0xa8c0ffff, "moon ship (waiting: touch it)", kShip),
                         ship(41, 121, 0xc8d0f0ff, "the princess goes aboard...", kShip),
                         ship(122, 170, 0xc8d0f0ff, "the princess flies home to the moon", kShip)},
               .on = {{1, {arrowsOff()}},
                      {25, {sound("ufo2SE")}},
                      {40, {stopHere(), arrowsOn(), listen({reset(), playOn()})}},
                      {45, {sound("ufoSE")}},
                      {122, {sound("ufo2SE"), boardToView(2), send("skyMc", 2)}},
                      {133, {boardToView(3), send("skyMc", 3)}}},
               .ends = EndingAnim::Shows::Clear,
               .picture = 5},
          },
      .items =
          {
              // The robe reaches the princess only once she stands still.
              {.name = "item24mc",
               .targets = {{.path = "takeMc.kagu.hMc",
                            .gate = is("aflag"),
                            .effects = {send("takeMc", 3)}}},
               .rgba = 0xf4f0ffff,
               .label = "feather robe",
               .picture = kRobe},
              {.name = "item25mc",
               .targets = {{.path = "takeMc.hMc", .effects = {send("takeMc", 2)}}},
               .rgba = 0xb0b8c0ff,
               .label = "axe",
               .picture = "\U0001FA93"},
          },
      .hints =
          {
              "In the first room, touch the bush beside the old man and take the feather robe "
              "that turns up in it. In the last room, open the woodshed and take the axe. Never "
              "touch the old man or the door: the door never opens.",
              "In the middle room, drag the axe onto the glowing bamboo: a princess steps out. "
              "Once she stands shivering, drag the feather robe onto her.",
              "A moon ship comes down for the princess. When it says \"waiting: touch it\", "
              "touch the moon ship.",
          },
  };
  return s;
}

}  // namespace stages
