// Stage 14: an exchange. The glasses go to the old man and the rice ball to
// the boy; each gives a present back. The first present fits nowhere, the
// second is a flower, and the flower given to the sad girl clears the stage.
// The door always fails, and so does the cupboard.
#include <map>
#include <string>

#include "frame/declare.h"
#include "frame/room.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kGift = "\U0001F381";
constexpr const char* kOldMan = "\U0001F474";

// A present handed out at the end of a gift: the first to end gives its
// decoy, the second takes the decoy back and gives the flower.
Acts present(const char* decoy, int picture) {
  return {when(is("aflag"), {emptyTray(), give("item14mc", 14)},
               {give(decoy, picture), set("aflag")})};
}

// What a gift says while it runs: frame 1 as the first present, frame 2
// once the other present is in the tray, to be swapped for the flower.
PartDecl giftNote(std::string cls, double w, std::string first, std::string swap) {
  return {.cls = std::move(cls),
          .frames = 2,
          .looks = {pic(1, 1, w, 84, 0xf2c14eff, std::move(first), kGift),
                    pic(2, 2, w, 84, 0xf4a6c0ff, std::move(swap), "\U0001F337")}};
}

// A gift's frames: each until the last turns its note (`note`, a board path)
// to the swap once the first present is out; the last hands out `last`.
std::map<int, Acts> giftSteps(const std::string& note, Acts last) {
  std::map<int, Acts> on;
  for (int f = 1; f < 20; ++f) on[f] = {when(is("aflag"), {send(note, 2)})};
  on[20] = std::move(last);
  return on;
}

Acts then(Acts a, const Acts& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const StageDecl& stage14() {
  static const StageDecl s{
      .stage = 14,
      .board =
          {
              .rgba = 0xe8e0d0ff,
              .label = "stage 14",
              .spec = {.flags = "a", .door = "dBox", .doorStart = 1},
              .parts =
                  {
                      // View 1: the door and the glasses on the shelf.
                      {.name = "dBox", .cls = "DoorProp", .x = 100, .y = 300, .view = 1},
                      {.cls = "Stage14PickupItem11", .x = 340, .y = 580, .view = 1},
                      // View 2: the old man, the balloon and the boy.
                      {.name = "ojiMc", .cls = "Stage14OjiProp", .x = 100, .y = 400, .view = 2},
                      // His balloon, tied just above him.
                      {.name = "husenMc", .cls = "Stage14HusenMc", .x = 110, .y = 230, .view = 2},
                      {.name = "mirvMc", .cls = "Stage14MirvProp", .x = 400, .y = 400, .view = 2},
                      // View 3: the girl, the lunch box and the cupboard.
                      {.name = "mirv2Mc", .cls = "Stage14Mirv2Prop", .x = 250, .y = 360,
                       .view = 3},
                      {.cls = "Stage14PickupItem15", .x = 100, .y = 700, .view = 3},
                      {.cls = "Stage14TrapProp", .x = 420, .y = 640, .view = 3},
                  },
              .doorStuck = {{.when = {}, .caption = "locked for good: the girl knows another way out"}},
          },
      .parts =
          {
              // The old man waits for his glasses; with them (frame 3) he reads
              // and gives a present. He is no trap here.
              {.cls = "Stage14OjiProp",
               .frames = 3,
               .looks = {pic(1, 2, 120, 220, 0x7a7aa8ff, "old man (squinting: lost his glasses)", kOldMan),
                         badged(pic(3, 3, 120, 220, 0x7aa87aff, "old man (reading)", kOldMan),
                                "\U0001F453")},
               .kids = {{.name = "giftMc", .cls = "Stage14GiftAnimA", .x = -20, .y = 230, .from = 3}}},
              // The gift draws nothing of its own: its note says what it does
              // while it runs, and is gone once the present is in the tray.
              {.cls = "Stage14GiftAnimA",
               .frames = 20,
               .plays = true,
               .kids = {{.name = "noteMc", .cls = "Stage14GiftNoteA", .from = 1, .to = 19}},
               .on = giftSteps("ojiMc.giftMc.noteMc",
                               then(present("item13mc", 13), {send("husenMc", 2), send("ojiMc", 3)}))},
              // Given second (the boy's present already in the tray), he swaps it.
              giftNote("Stage14GiftNoteA", 200, "the old man lets go of his balloon to hand you a present",
                       "the old man takes back the toy car and hands you a flower"),
              // The boy waits for his rice ball; eating it (frame 2), he gives a
              // present and waits again.
              {.cls = "Stage14MirvProp",
               .frames = 2,
               .looks = {// Frame 1 before and after he has eaten one: true both times.
                         pic(1, 1, 130, 220, 0x4f86c6ff, "boy (fond of rice balls)", "\U0001F9D2"),
                         pic(2, 2, 130, 220, 0x6fa6e6ff, "boy (eating)", "\U0001F60B")},
               .kids = {{.name = "giftMc", .cls = "Stage14GiftAnimB", .x = -15, .y = 230, .from = 2}}},
              {.cls = "Stage14GiftAnimB",
               .frames = 20,
               .plays = true,
               .kids = {{.name = "noteMc", .cls = "Stage14GiftNoteB", .from = 1, .to = 19}},
               .on = giftSteps("mirvMc.giftMc.noteMc", then(present("item12mc", 12), {send("mirvMc", 1)}))},
              giftNote("Stage14GiftNoteB", 170, "the boy hands you a present for the rice ball",
                       "the boy takes back the pebble and hands you a flower"),
              // The balloon the old man lets go.
              {.cls = "Stage14HusenMc",
               .frames = 2,
               .looks = {pic(1, 1, 100, 140, 0xe06666ff, "the old man's balloon", "\U0001F388"),
                         [] {
                           Pic p = badged(pic(2, 2, 100, 140, 0xf09999ff, "balloon (flying away)",
                                              "\U0001F388"),
                                          "\U0001F4A8");
                           p.y = -90;
                           return p;
                         }()},
               .staysPut = true},
              // The sad girl: a touch makes her sniff and wait again; the flower
              // (frame 3) ends the attempt in the clear.
              {.cls = "Stage14Mirv2Prop",
               .frames = 3,
               .looks = {pic(1, 1, 130, 220, 0xb48ac9ff, "girl (sad: wants a flower)", "\U0001F61E"),
                         pic(2, 2, 130, 220, 0xa07ab5ff, "girl (sniffing)", "\U0001F622"),
                         pic(3, 3, 130, 220, 0xe0b0f0ff, "girl (happy)", "\U0001F60A")},
               .kids = {{.cls = "Stage14ReactionAnim", .y = 230, .from = 2},
                        {.cls = "Stage14ClearAnim", .y = 230, .from = 3}},
               .on = {{1, {listen({go(2)})}}, {3, {reset()}}}},
              {.cls = "Stage14ReactionAnim",
               .frames = 15,
               .plays = true,
               .looks = {pic(1, 15, 130, 40, 0x9fc5e8ff, "sniff...", "\U0001F4A7")},
               .on = {{15, {send("mirv2Mc", 1)}}}},
              {.cls = "Stage14ClearAnim",
               .frames = 61,
               .plays = true,
               // No door: the girl, happy again, shows the way out.
               .looks = {at(pic(1, 61, 200, 40, 0xf9cb9cff, "the girl smiles and shows you out",
                                "\U0001F337"),
                            -35, 0)},
               .on = {{30, {sound("truSE")}}},
               .ends = EndingAnim::Shows::Clear,
               .picture = 4},
              // The cupboard: a touch ends the attempt, and it says so.
              {.cls = "Stage14TrapProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, 140, 200, 0x9c7a54ff, "cupboard (overfull: do not open)", "\U0001F5C4"),
                                "\u26A0\uFE0F"),
                         badged(pic(2, 2, 140, 200, 0xbc9a74ff, "cupboard (open)", "\U0001F5C4"), "\U0001F4A5")},
               .kids = {{.cls = "Stage14TrapFailAnim", .y = 210, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}}, {2, {sound("haSE")}}}},
              {.cls = "Stage14TrapFailAnim",
               .frames = 30,
               .plays = true,
               .looks = {at(pic(1, 30, 200, 56, 0xd9534fff, "the overfull cupboard burst open: pots fell on you",
                                "\U0001F4A5"),
                            -30, 0)},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              // The glasses on the shelf: one touch.
              {.cls = "Stage14PickupItem11",
               .frames = 2,
               .looks = {pic(1, 1, 200, 150, 0x8fb3c9ff, "glasses (on the shelf)", "\U0001F453"),
                         pic(2, 2, 200, 150, 0xc9c2b5ff, "shelf (empty)", "")},
               .pickup = PickupSpec{.item = "item11mc", .picture = 11}},
              // The lunch box: the first touch opens it, the second takes the
              // rice ball.
              {.cls = "Stage14PickupItem15",
               .frames = 3,
               .looks = {pic(1, 1, 160, 120, 0xc0504dff, "lunch box (closed)", "\U0001F371"),
                         pic(2, 2, 160, 120, 0xe0a09dff, "lunch box: rice ball", "\U0001F359"),
                         pic(3, 3, 160, 120, 0xd9c9b9ff, "lunch box (empty)", "\U0001F37D\uFE0F")},
               .pickup = PickupSpec{.item = "item15mc", .kind = PickupKind::TwoTouch}},
          },
      .items =
          {
              {.name = "item11mc",
               .targets = {{.path = "ojiMc", .effects = {send("ojiMc", 3)}}},
               .rgba = 0x8fb3c9ff,
               .label = "glasses",
               .picture = "\U0001F453"},
              {.name = "item15mc",
               .targets = {{.path = "mirvMc", .effects = {send("mirvMc", 2)}}},
               .rgba = 0xf3f3f3ff,
               .label = "rice ball",
               .picture = "\U0001F359"},
              {.name = "item14mc",
               .targets = {{.path = "mirv2Mc", .effects = {send("mirv2Mc", 3)}}},
               .rgba = 0xf4a6c0ff,
               .label = "flower",
               .picture = "\U0001F337"},
              // The first presents fit nowhere.
              {.name = "item12mc", .rgba = 0xd05050ff, .label = "toy car (a keepsake)", .picture = "\U0001F697"},
              {.name = "item13mc", .rgba = 0x9a9a9aff, .label = "pebble (a keepsake)", .picture = "\U0001FAA8"},
          },
      .hints =
          {
              "Take the glasses from the shelf in the first room. In the last room, touch the "
              "lunch box once to open it and again to take the rice ball. Leave the door and "
              "the cupboard alone.",
              "In the middle room, drag the glasses onto the old man and the rice ball onto the "
              "boy. Each hands you a present: the first one is only a keepsake, and the second "
              "takes it back and gives you a flower.",
              "Drag the flower onto the sad girl in the last room: she shows you the way out.",
          },
  };
  return s;
}

}  // namespace stages
