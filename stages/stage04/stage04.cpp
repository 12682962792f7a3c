// Stage 4: the door stands shut and opens only once the hero has played
// his guitar. The guitar lies in one of two rustling bushes (the lone bush);
// the other, by the door, hides a wasps' nest. The old man is a trap throughout.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kGuitar = "\U0001F3B8";  // guitar
constexpr const char* kBush = "\U0001F33F";    // herb
constexpr const char* kBee = "\U0001F41D";     // bee
constexpr const char* kHero = "\U0001F9D1";    // person
constexpr const char* kSinger = "\U0001F9D1\u200D\U0001F3A4";  // singer

}  // namespace

const StageDecl& stage04() {
  static const StageDecl s{
      .stage = 4,
      .board =
          {
              .rgba = 0xdbe7d4ff,
              .label = "stage 4",
              .spec = {.flags = "abc", .doorStart = 3},
              .parts =
                  {
                      // View 1: the lone bush.
                      {.cls = "Stage4RustleProp", .x = 220, .y = 560, .view = 1},
                      // View 2: the hero and the old man.
                      {.name = "mirvMc", .cls = "Stage4MirvProp", .x = 150, .y = 330, .view = 2},
                      {.name = "ojiMc", .cls = "OjiProp", .x = 400, .y = 380, .view = 2},
                      // What the old man is, said beside him: a touch on him ends the try.
                      {.cls = "Stage4OldManSignMc", .x = 340, .y = 330, .view = 2},
                      // View 3: the door and the bush by it.
                      {.name = "dBox", .cls = "DoorProp", .x = 130, .y = 240, .view = 3},
                      {.cls = "Stage4FailProp", .x = 330, .y = 560, .view = 3},
                  },
              // The door opens once the hero has played.
              .clearIf = is("aflag"),
              .doorStuck = {{.when = frameIs("mirvMc", 2),
                             .caption = "shut: the hero has his guitar but has not played"},
                            {.when = {},
                             .caption = "shut: the old man watches it till he hears music"}},
          },
      .parts =
          {
              {.cls = "Stage4OldManSignMc",
               .looks = {pic(1, 1, 200, 44, 0xf6e7b0ff, "the old man hates a touch: leave him be", "\U0001F92B")},
               .staysPut = true},
              // The hero: 1 waits for the guitar on his hands; 2 holds it and
              // plays at a touch of his hands; 3 plays, and the old man turns.
              {.cls = "Stage4MirvProp",
               .frames = 3,
               .looks = {pic(1, 1, 170, 280, 0x4f86c6ff, "hero (wants his guitar)", kHero),
                         pic(2, 2, 170, 280, 0x5f96d6ff, "hero (has his guitar: touch him to play)", kHero),
                         pic(3, 3, 170, 280, 0x7fb6f6ff, "hero (playing)", kSinger)},
               // The guitar at his side; the hero above his label takes it and
              // a touch.
               .kids = {{.name = "gyanMc", .cls = "Stage4GyanMc", .x = 100, .y = 6, .from = 2,
                         .to = 3},
                        {.name = "hMc", .cls = "Stage4MirvHit", .x = 10, .y = 6},
                        // What the music does out of sight: the door in the last room.
                        {.cls = "Stage4MusicNoteMc", .x = -35, .y = 290, .from = 3}},
               .on = {{2, {listen({set("aflag"), go(3)}, "hMc")}},
                      {3, {send("ojiMc", 4), sound("gitarSE")}}}},
              {.cls = "Stage4MusicNoteMc",
               .looks = {pic(1, 1, 240, 64, 0xfff3b0ff, "music! the old man turns to listen, and the door unlocks",
                             "\U0001F3B6")},
               .staysPut = true},
              {.cls = "Stage4GyanMc",
               .looks = {pic(1, 1, 66, 86, 0xc98a4bff, "guitar", kGuitar)},
               .staysPut = true},
              // The hero's body: where the guitar goes and where he is touched.
              {.cls = "Stage4MirvHit", .looks = {hitPic(1, 1, 150, 236)}, .staysPut = true},
              // The lone bush: it parts and shows the guitar (above its label).
              {.cls = "Stage4RustleProp",
               .frames = 2,
               .looks = {pic(1, 1, 200, 200, 0x5f9f4fff, "lone bush", kBush),
                         mirrored(pic(2, 2, 200, 200, 0x8fbf7fff, "lone bush (parted)", kBush))},
               .kids = {{.cls = "Stage4PickupItem4", .x = 50, .y = 60, .from = 2}},
               .on = {{1, {listen({sound("gasaSE"), go(2)})}}}},
              // The bush by the door: it rustles the same, and the attempt ends.
              {.cls = "Stage4FailProp",
               .frames = 2,
               // A careful look finds a bee at its top.
               .looks = {badged(pic(1, 1, 200, 200, 0x5f9f4fff, "bush by the door (buzzing)", kBush), kBee),
                         pic(2, 2, 200, 200, 0x9f8f4fff, "bush by the door (wasps!)",
                             "\U0001F41D")},
               .kids = {{.cls = "Stage4FailAnim", .y = -40, .from = 2}},
               .on = {{1, {listen({sound("gasaSE"), reset(), go(2)})}}, {2, {sound("haSE")}}}},
              {.cls = "Stage4FailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, 200, 56, 0xd9534fff, "wasps nested in the buzzing bush: they stung you",
                             "\U0001F4A2")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              // The guitar in the parted bush: one touch takes it.
              {.cls = "Stage4PickupItem4",
               .frames = 2,
               .looks = {pic(1, 1, 100, 70, 0xc98a4bff, "guitar", kGuitar)},
               .pickup = PickupSpec{.item = "item4mc", .picture = 4}},
          },
      .items =
          {
              // On the hero's hands: he takes it (frame 2).
              {.name = "item4mc",
               .targets = {{.path = "mirvMc.hMc", .effects = {send("mirvMc", 2)}}},
               .rgba = 0xc98a4bff,
               .label = "guitar",
               .picture = kGuitar},
          },
      .hints =
          {
              "Two bushes rustle, but only one hides something: touch the lone bush in the "
              "first room and take the guitar from it. Leave the bush by the door alone.",
              "In the middle room, drag the guitar onto the hero, then touch the hero so that "
              "he plays. Do not touch the old man, not even while the hero plays.",
              "Once the hero has played, go to the last room and touch the door.",
          },
  };
  return s;
}

}  // namespace stages
