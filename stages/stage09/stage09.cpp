// Stage 9: the kitten. Given the ball of yarn and touched, the kitten dashes
// off to the first room; the old man turns after it and forgets the door,
// which then lets the player out.
#include "frame/declare.h"
#include "frame/old_man.h"
#include "frame/board.h"
#include "frame/room.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kKitten = "\U0001F408";  // cat
constexpr const char* kYarn = "\U0001F9F6";    // ball of yarn
constexpr const char* kBasket = "\U0001F9FA";  // basket
constexpr double kTamaW = 170, kTamaH = 140;

}  // namespace

const StageDecl& stage09() {
  static const StageDecl s{
      .stage = 9,
      .board =
          {
              .rgba = 0xe2e6d6ff,
              .label = "stage 9",
              .spec = {.flags = "a", .doorStart = 3},
              // The door stands in the first view, where the kitten's dash
              // brings the scene back; the kitten, the old man and the basket
              // share the middle room.
              .parts =
                  {
                      {.name = "dBox", .cls = "DoorProp", .x = 240, .y = 200, .view = 1},
                      {.cls = "Stage9Pickup", .x = 100, .y = 110, .view = 2},
                      {.name = "ojiMc", .cls = "Stage9OjiProp", .x = 420, .y = 120, .view = 2},
                      // What the old man is, said beside him: a touch on him ends the try.
                      {.cls = "Stage9OldManSignMc", .x = 370, .y = 348, .view = 2},
                      {.name = "tamaMc", .cls = "Stage9TamaProp", .x = 230, .y = 760, .view = 2},
                  },
              .clearIf = is("aflag"),
              // Too early: the old man turns to see who tried the door.
              .onDoorFailure = {send("ojiMc", 4)},
              .doorStuck = {{.when = {}, .caption = "shut: the old man was watching it"}},
          },
      .parts =
          {
              {.cls = "Stage9OldManSignMc",
               .looks = {pic(1, 1, 200, 44, 0xf6e7b0ff, "the old man hates a touch: leave him be", "\U0001F92B")},
               .staysPut = true},
              // The kitten: 1 bored, 2 playing with the yarn (its hit area
              // listens once), 3 dashing off, 4 napping.
              {.cls = "Stage9TamaProp",
               .frames = 4,
               .looks = {pic(1, 1, kTamaW, kTamaH, 0xd8b890ff, "kitten (bored)", kKitten),
                         badged(pic(2, 2, kTamaW, kTamaH, 0xe8c8a0ff, "kitten (with the yarn)", kKitten), kYarn),
                         badged(mirrored(pic(3, 3, kTamaW, kTamaH, 0xf0d8b0ff, "kitten (dashing off)",
                                             kKitten)),
                                "\U0001F4A8"),
                         badged(pic(4, 4, kTamaW, kTamaH, 0xc8a880ff, "kitten (napping)", kKitten),
                                "\U0001F4A4")},
               .kids = {{.name = "hMc", .cls = "Stage9TamaHitArea", .x = 10, .y = 10},
                        {.cls = "Stage9TamaAnim", .y = -60, .from = 3}},
               .on = {{2, {listen({arrowsOff(), go(3)}, "hMc")}},
                      {3, {viewNumber(1)}},
                      {4, {arrowsOn(), set("aflag")}}}},
              {.cls = "Stage9TamaHitArea",
               .looks = {hitPic(1, 1, kTamaW - 20, kTamaH - 20)},
               .staysPut = true},
              // The dash: the scene follows the kitten to the first room, the
              // old man turns after it and then lets it be.
              {.cls = "Stage9TamaAnim",
               .frames = 49,
               .plays = true,
               .looks = {pic(1, 49, kTamaW + 40, 56, 0xf8e8c8ff, "the kitten dashes off: the old man turns after it",
                             "\U0001F4A8")},
               .on = {{24, {boardToView(1)}},
                      {30, {sound("donSE")}},
                      {32, {send("ojiMc", 4)}},
                      {37, {send("ojiMc", 3)}},
                      {49, {send("tamaMc", 4)}}}},
              // The basket: opened by one touch, emptied by the next.
              {.cls = "Stage9Pickup",
               .frames = 3,
               .looks = {// Something hides in it until it is opened.
                         badged(pic(1, 1, 160, 140, 0xb08850ff, "basket (something inside)", kBasket),
                                "\u2754"),
                         pic(2, 2, 160, 140, 0xc8a068ff, "basket: ball of yarn", kYarn),
                         pic(3, 3, 160, 140, 0x987040ff, "basket (empty)", kBasket)},
               .pickup = PickupSpec{.item = "item7mc", .kind = PickupKind::TwoTouch}},
          },
      .items =
          {
              {.name = "item7mc",
               .targets = {{.path = "tamaMc", .effects = {send("tamaMc", 2)}}},
               .rgba = 0xd05878ff,
               .label = "ball of yarn",
               .picture = kYarn},
          },
      .hints =
          {
              "In the middle room, touch the basket once to open it and once more to take the "
              "ball of yarn. Do not touch the old man while he is watching.",
              "Drag the ball of yarn onto the kitten, then touch the kitten to send it off "
              "playing.",
              "The kitten dashes off, the old man turns after it and the scene goes back to the "
              "door in the first room. Wait there until the arrows come back, then touch the "
              "door.",
          },
      .classes =
          {
              // The old man of the early stages, without the walk on frame 3.
              {"Stage9OjiProp", [] { return makeOldMan("Stage9OjiProp"); }},
          },
  };
  return s;
}

}  // namespace stages
