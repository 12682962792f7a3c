// Stage 29: the wishing well, which takes gifts. A coin down the well sets
// out a plate beside it; a dango on the plate brings a key floating up; a
// bell down the well rings a lullaby that puts the red figure to sleep. With
// the figure asleep and the key turned, the door opens. The stone and the
// firecracker are junk the well spits back, the awake red figure must not be
// touched, and the door fails while the figure is awake.
//
// Each of the well's frames holds the clip that plays there; sending the well
// on ends that clip before its last frame, so an item dropped while another
// clip runs can leave the stage without a way forward.
#include <optional>

#include "frame/declare.h"
#include "frame/door.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kRed = "\U0001F479";
constexpr const char* kWell = "\u26F2";          // fountain: the wishing well
constexpr const char* kCoin = "\U0001FA99";
constexpr const char* kDango = "\U0001F361";
constexpr const char* kBell = "\U0001F514";
constexpr const char* kStone = "\U0001FAA8";
constexpr const char* kCracker = "\U0001F9E8";
constexpr const char* kKey = "\U0001F511";
constexpr const char* kPlate = "\U0001F37D";
constexpr const char* kBubbles = "\U0001FAE7";
constexpr const char* kStand = "\U0001FAB5";    // wood: the offering stand
constexpr double kRedW = 190, kRedH = 230;
constexpr double kWellW = 240, kWellH = 280;
constexpr double kCaptionH = 70;  // what the well does, beneath it

// A clip the well plays on one of its frames: while it runs, and (when given)
// what it has done on its last frame, where it stops.
PartDecl wellClip(std::string cls, int frames, std::string label, std::string picture,
                  std::map<int, Acts> on, std::string done = {}, std::string donePicture = {}) {
  PartDecl p{.cls = std::move(cls), .frames = frames, .plays = true, .on = std::move(on)};
  const int last = done.empty() ? frames : frames - 1;
  p.looks.push_back(
      pic(1, last, kWellW, kCaptionH, 0xe0ecf8ff, std::move(label), std::move(picture)));
  if (!done.empty())
    p.looks.push_back(pic(frames, frames, kWellW, kCaptionH, 0xd8f0b0ff, std::move(done),
                          std::move(donePicture)));
  return p;
}

// A one-touch pickup standing on its own; `spent` what is left once it is
// taken (none: nothing).
PartDecl pickup(std::string cls, std::string item, int picture, Pic full,
                std::optional<Pic> spent = {}) {
  std::vector<Pic> looks{std::move(full)};
  if (spent) looks.push_back(std::move(*spent));
  return {.cls = std::move(cls),
          .frames = 2,
          .looks = std::move(looks),
          .pickup = PickupSpec{.item = std::move(item), .picture = picture}};
}

}  // namespace

const StageDecl& stage29() {
  static const StageDecl s{
      .stage = 29,
      .board =
          {
              .rgba = 0xe4e6dcff,
              .label = "stage 29",
              .spec = {.flags = "abck", .doorStart = 1},
              .parts =
                  {
                      // View 1: the door and the dango.
                      {.name = "dBox", .cls = "DoorProp", .x = 100, .y = 150, .view = 1},
                      {.cls = "Stage29PickupItem49", .x = 360, .y = 620, .view = 1},
                      // View 2: the well, its plate and the red figure, with the
                      // piggy bank and the bell: whatever the well's clips do
                      // can be watched, and answered, from here.
                      {.name = "redMc", .cls = "Stage29RedProp", .x = 90, .y = 100, .view = 2},
                      // What the awake figure means for the door, said beneath it.
                      {.name = "redNoteMc", .cls = "Stage29RedNoteMc", .x = 90, .y = 338,
                       .view = 2},
                      {.name = "idoMc", .cls = "Stage29IdoProp", .x = 300, .y = 90, .view = 2},
                      {.name = "saraMc", .cls = "Stage29SaraProp", .x = 320, .y = 450, .view = 2},
                      {.cls = "Stage29PickupItem50", .x = 90, .y = 620, .view = 2},
                      {.cls = "Stage29ShelfProp", .x = 330, .y = 600, .view = 2},
                      // View 3: the stone and the basket with the firecracker.
                      {.cls = "Stage29PickupItem51", .x = 100, .y = 250, .view = 3},
                      {.cls = "Stage29BasketProp", .x = 330, .y = 230, .view = 3},
                  },
              // The door: fails while the red figure is awake, opens once the
              // figure sleeps and the key has turned, and otherwise stays shut
              // and keeps listening.
              .clearIf = allOf({is("aflag"), eq("dflag", 2)}),
              .ignoreIf = allOf({is("aflag"), ne("dflag", 2)}),
              .doorStuck = {{.when = {},
                             .caption = "the red figure keeps it shut: lull it to sleep"}},
          },
      .parts =
          {
              // --- The red figure: a trap until the lullaby puts it to sleep.
              {.cls = "Stage29RedProp",
               .frames = 6,
               .looks = {badged(pic(1, 1, kRedW, kRedH, 0xc8403aff,
                                    "red figure (awake: don't touch!)", kRed),
                                "\u26A0\uFE0F"),
                         pic(2, 2, kRedW, kRedH, 0xa82a24ff,
                             "red figure (furious: you touched it awake)", kRed),
                         badged(pic(3, 3, kRedW, kRedH, 0x8a6a8aff, "red figure (fast asleep)",
                                    kRed),
                                "\U0001F4A4"),
                         pic(4, 5, kRedW, kRedH, 0xd05048ff, "red figure (yawning)", kRed),
                         pic(6, 6, kRedW, kRedH, 0xb83830ff, "red figure (glaring)", kRed)},
               .kids = {{.cls = "Stage8RedFailAnim", .y = -60, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}},
                      {3, {unlisten(), set("aflag"), send("redNoteMc", 2)}}}},
              // Its note says what its sleep changes.
              {.cls = "Stage29RedNoteMc",
               .frames = 2,
               .looks = {pic(1, 1, kRedW, 64, 0xf6e7b0ff, "awake, it keeps the door shut",
                             "\U0001F441\uFE0F"),
                         pic(2, 2, kRedW, 64, 0xd8e8d0ff, "asleep: the door is free",
                             "\U0001F4A4")}},

              // --- The well: each frame holds the clip an item plays in it.
              {.cls = "Stage29IdoProp",
               .frames = 5,
               .looks = {pic(1, 1, kWellW, kWellH, 0x8c9aa8ff, "wishing well (gifts, not junk)",
                             kWell),
                         badged(pic(2, 2, kWellW, kWellH, 0x8c9aa8ff, "wishing well (a coin in it)",
                                    kWell),
                                kCoin),
                         badged(pic(3, 3, kWellW, kWellH, 0x7c9ab8ff,
                                    "wishing well (a key floats in it)", kWell),
                                kBubbles),
                         badged(pic(4, 4, kWellW, kWellH, 0x9c8ab8ff,
                                    "wishing well (the bell rings)", kWell),
                                kBell),
                         badged(pic(5, 5, kWellW, kWellH, 0xb86a5aff, "wishing well (spitting!)",
                                    kWell),
                                "\U0001F4A2")},
               .kids = {{.name = "hMc", .cls = "Stage29IdoHitArea", .x = 20, .y = 20},
                        {.cls = "Stage29Item50Anim", .y = kWellH + 5, .from = 2},
                        {.cls = "Stage29Item49Anim", .y = kWellH + 5, .from = 3},
                        {.cls = "Stage29KeyHolder", .x = 55, .y = 15, .from = 3},
                        {.cls = "Stage29Item48Anim", .y = kWellH + 5, .from = 4},
                        {.cls = "Stage29FailAnim", .y = kWellH + 5, .from = 5}},
               .on = {{2, {arrowsOff()}}, {3, {arrowsOff()}}, {4, {arrowsOff()}}, {5, {reset()}}}},
              {.cls = "Stage29IdoHitArea",
               .looks = {hitPic(1, 1, kWellW - 40, kWellH - 60)},
               .staysPut = true},
              wellClip("Stage29Item50Anim", 27, "the coin sinks... wait", kCoin,
                       {{16, {sound("subeSE")}}, {27, {send("saraMc", 2), arrowsOn()}}},
                       "thanks for the coin! a plate is set out for a treat", kPlate),
              wellClip("Stage29Item49Anim", 21, "the well takes the dango... wait", kBubbles,
                       {{21, {send("saraMc", 2), arrowsOn(), set("kflag")}}},
                       "for the dango, a key floats up: take it", kKey),
              wellClip("Stage29Item48Anim", 66,
                       "the bell rings a lullaby... the red figure nods off", "\U0001F3B6",
                       {{66, {arrowsOn(), send("redMc", 3), send("idoMc", 1)}}}),
              {.cls = "Stage29FailAnim",
               .frames = 45,
               .plays = true,
               .looks = {pic(1, 45, kWellW, kCaptionH, 0xc0392bff,
                             "the well spat it back: it takes gifts, not junk", "\U0001F4A2")},
               .on = {{16, {sound("haSE")}}},
               .ends = EndingAnim::Shows::Failure,
               .picture = 2},
              // The key floats in the well while the well stands on frame 3;
              // taking it sends the well back to rest.
              {.cls = "Stage29KeyHolder", .kids = {{.cls = "Stage29PickupItem1"}}, .staysPut = true},
              {.cls = "Stage29PickupItem1",
               .looks = {pic(1, 1, 130, 120, 0xe8c547ff, "key (take it)", kKey)},
               .on = {{1, {listen({give("item1mc", 1), unset("kflag"), send("idoMc", 1)})}}}},

              // --- The plate: set out on its stand by the coin's thanks, it
              // takes the dango.
              {.cls = "Stage29SaraProp",
               .frames = 3,
               .looks = {pic(1, 1, 200, 120, 0xc8a878ff, "offering stand (empty)", kStand),
                         badged(pic(2, 2, 200, 120, 0xf0ece0ff, "offering plate",
                                    kPlate),
                                "\u2728"),
                         badged(pic(3, 3, 200, 120, 0xf0ece0ff, "the dango on the plate", kDango),
                                kPlate)},
               .on = {{2, {set("bflag")}}}},

              // --- The pickups.
              // The piggy bank: the first touch rattles it, the second shakes
              // out the coin.
              {.cls = "Stage29PickupItem50",
               .frames = 3,
               .looks = {pic(1, 1, 170, 150, 0xf4a6c0ff, "piggy bank (shake it)", "\U0001F437"),
                         mirrored(pic(2, 2, 170, 150, 0xf4b6d0ff,
                                      "piggy bank (rattling: shake again)", "\U0001F437")),
                         pic(3, 3, 170, 150, 0xd9c9c9ff, "piggy bank (empty)", "\U0001F437")},
               .kids = {{.name = "hMc", .cls = "Stage29PiggyHitArea", .x = 10, .y = 10, .from = 1,
                         .to = 2}},
               .on = {{1, {listen({sound("potySE"), go(2)}, "hMc")}},
                      {2, {listen({give("item50mc", 50), go(3)}, "hMc", "onTouch2End")}}}},
              {.cls = "Stage29PiggyHitArea",
               .looks = {hitPic(1, 1, 150, 130)},
               .staysPut = true},
              pickup("Stage29PickupItem49", "item49mc", 49,
                     pic(1, 1, 170, 140, 0xe8d8c0ff, "dango (a treat)", kDango),
                     at(pic(2, 2, 150, 60, 0xe0d8ccff, "dish (dango taken)", "\U0001F963"), 10,
                        80)),
              pickup("Stage29PickupItem51", "item51mc", 51,
                     pic(1, 1, 170, 140, 0xa0a0a0ff, "stone (junk)", kStone)),
              // The little shrine holds the bell, the basket the firecracker.
              {.cls = "Stage29ShelfProp",
               .looks = {pic(1, 1, 230, 170, 0xc8725aff, "little shrine", "\u26E9\uFE0F")},
               .kids = {{.cls = "Stage29PickupItem48", .x = 120, .y = 8}},
               .staysPut = true},
              // Taken, the bell and the firecracker leave their holders bare.
              {.cls = "Stage29PickupItem48",
               .frames = 2,
               .looks = {pic(1, 1, 105, 120, 0xf0d060ff, "lullaby bell (ring it in the well)", kBell)},
               .pickup = PickupSpec{.item = "item48mc", .picture = 48}},
              {.cls = "Stage29BasketProp",
               .looks = {pic(1, 1, 230, 190, 0xc8a068ff, "basket", "\U0001F9FA")},
               .kids = {{.cls = "Stage29PickupItem52", .x = 65, .y = -30}},
               .staysPut = true},
              {.cls = "Stage29PickupItem52",
               .frames = 2,
               .looks = {pic(1, 1, 100, 100, 0xd05040ff, "firecracker (dangerous!)", kCracker)},
               .pickup = PickupSpec{.item = "item52mc", .picture = 52}},
          },
      .items =
          {
              {.name = "item50mc",
               .targets = {{.path = "idoMc.hMc", .effects = {send("idoMc", 2)}}},
               .rgba = 0xe8c547ff,
               .label = "coin",
               .picture = kCoin},
              // The plate takes the dango once it is turned up.
              {.name = "item49mc",
               .targets = {{.path = "saraMc",
                            .condition = is("bflag"),
                            .effects = {send("saraMc", 3), send("idoMc", 3)}}},
               .rgba = 0xe8d8c0ff,
               .label = "dango",
               .picture = kDango},
              // The well takes nothing more while the key floats in it.
              {.name = "item48mc",
               .targets = {{.path = "idoMc.hMc",
                            .condition = isNot("kflag"),
                            .effects = {send("idoMc", 4)}}},
               .rgba = 0xf0d060ff,
               .label = "bell",
               .picture = kBell},
              {.name = "item51mc",
               .targets = {{.path = "idoMc.hMc",
                            .condition = isNot("kflag"),
                            .effects = {send("idoMc", 5)}}},
               .rgba = 0xa0a0a0ff,
               .label = "stone",
               .picture = kStone},
              {.name = "item52mc",
               .targets = {{.path = "idoMc.hMc",
                            .condition = isNot("kflag"),
                            .effects = {send("idoMc", 5)}}},
               .rgba = 0xd05040ff,
               .label = "firecracker",
               .picture = kCracker},
          },
      .hints =
          {
              "The door stays shut while the red figure is awake, and a touch on it ends the "
              "try. Put it to sleep: drop the bell from the little shrine into the wishing well "
              "and let its lullaby play to the end.",
              "The key comes from the well: shake the piggy bank twice, drop the coin into the "
              "well, put the dango from the first room on the plate it sets out, and take the "
              "key that floats up.",
              "Drop the bell in only while no key floats in the well, and never the stone or the "
              "firecracker. With the red figure asleep, drag the key onto the lock of the door "
              "in the first room and touch the door.",
              "The whole way: coin into the well, dango on the plate, take the key, bell into "
              "the well. Once the red figure sleeps, drag the key onto the lock of the door in "
              "the first room, then touch the door.",
          },
  };
  return s;
}

}  // namespace stages
