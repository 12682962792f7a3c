// Stage 22: the red figure's orchard. Rice wine makes the red figure cheerful,
// its mallet given back then grows a big fruit on the bare branch, and the
// boy's ball knocks the fruit down: it splits and holds the key. The red
// figure must never be touched (what is dragged onto it is no touch), nor the
// fruit while it hangs; the ball thrown before the fruit has grown is lost.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kRed = "\U0001F479";     // the red figure
constexpr const char* kWine = "\U0001F376";    // rice wine
constexpr const char* kMallet = "\U0001F528";  // mallet
constexpr const char* kBall = "\u26BE";        // ball
constexpr const char* kFruit = "\U0001F351";   // the big fruit
constexpr const char* kBoy = "\U0001F466";
constexpr const char* kBasket = "\U0001F9FA";
constexpr const char* kDont = "\U0001F6AB";    // no entry: a part not to touch
constexpr double kRedW = 170, kRedH = 230;
constexpr double kFruitW = 160, kFruitH = 150;
constexpr double kBoyW = 160, kBoyH = 230;
// The words under a part that come and go with it.
constexpr double kNoteW = 220, kNoteH = 64;

// The middle view: the tree's branch, the tire swing and the boy who throws at
// the branch, so the whole throw plays in the view it is started from.
constexpr double kTireX = 110, kTireY = 420, kFruitX = 330, kFruitY = 140;
constexpr double kBoyX = 380, kBoyY = 560;
// The first view: the red figure, with what it is above it; below it, the
// clips it holds and, once it has swung its mallet, the fruit's note.
constexpr double kRedX = 340, kRedY = 200;
constexpr double kGrowX = 130, kGrowY = 566;

// The red figure's look on frame f, with a badge that says what it holds or
// that it is not to be touched.
Pic redLook(int f, std::uint32_t rgba, std::string label, std::string badge) {
  return badged(pic(f, f, kRedW, kRedH, rgba, std::move(label), kRed), std::move(badge));
}

// The boy's throw: 31 frames; at frame 10 the middle view shows where the ball
// flies, the tire swing swinging as it whizzes past; at 31 all is as before.
PartDecl throwAnim(std::string cls, std::string label, std::map<int, Acts> more) {
  std::map<int, Acts> on = std::move(more);
  on[10].insert(on[10].begin(), {boardToView(2), send("taiyaMc", 2)});
  on[31] = {send("taiyaMc", 1), arrowsOn(), send("mirvMc", 1)};
  return {.cls = std::move(cls),
          .frames = 31,
          .plays = true,
          .looks = {pic(1, 31, kNoteW, kNoteH, 0xf4e9c8ff, std::move(label), kBall)},
          .on = std::move(on)};
}

}  // namespace

const StageDecl& stage22() {
  static const StageDecl s{
      .stage = 22,
      .board =
          {
              .rgba = 0xe2ecd6ff,
              .label = "stage 22",
              .spec = {.flags = "abc", .door = "dBox", .doorStart = 1},
              .parts =
                  {
                      // View 1: the door, the red figure, the basket and the mallet.
                      {.name = "dBox", .cls = "DoorProp", .x = 100, .y = 220, .view = 1},
                      {.name = "redMc", .cls = "Stage22RedProp", .x = kRedX, .y = kRedY, .view = 1},
                      {.cls = "Stage22RedSign", .x = kRedX - 40, .y = kRedY - 76, .view = 1},
                      {.cls = "Stage22PickupItem29", .x = 100, .y = 650, .view = 1},
                      {.cls = "Stage22PickupItem27", .x = 340, .y = 650, .view = 1},
                      // View 2: the tree's branch, the tire swing, the boy and his ball.
                      {.name = "taiyaMc", .cls = "Stage22TaiyaMc", .x = kTireX, .y = kTireY, .view = 2},
                      {.name = "mirvMc", .cls = "Stage22MirvProp", .x = kBoyX, .y = kBoyY, .view = 2},
                      // After the boy: the split fruit's cheering boy lies over him.
                      {.name = "miMc", .cls = "Stage22MiProp", .x = kFruitX, .y = kFruitY, .view = 2},
                      {.cls = "Stage22PickupItem28", .x = 110, .y = 680, .view = 2},
                      // View 3: the orchard's edge, so the empty room says it is empty.
                      {.cls = "Stage22EdgeMc", .x = 220, .y = 330, .view = 3},
                  },
              // The key turned in the key hole opens the door.
              .clearIf = eq("dflag", 2),
              .doorStuck =
                  {
                      {.when = frameIs("miMc", 4),
                       .caption = "locked: the key isn't in its key hole yet"},
                      {.when = frameIs("miMc", 2),
                       .caption = "locked: its key is in the fruit still hanging"},
                      {.when = {}, .caption = "locked: its key is in a fruit not yet grown"},
                  },
          },
      .parts =
          {
              // --- The red figure: a trap at every frame, and each look says so,
              // and that what is dragged onto it is taken: items go to its hands.
              {.cls = "Stage22RedProp",
               .frames = 6,
               .looks = {redLook(1, 0xc8403aff, "red figure (thirsty: don't touch)", kDont),
                         redLook(2, 0xa82a24ff, "red figure (furious: you touched it)", "\U0001F4A2"),
                         redLook(3, 0xd8605aff, "red figure (had a drink: don't touch)", kWine),
                         redLook(4, 0xe07870ff, "red figure (mallet swung: don't touch)", kMallet),
                         redLook(5, 0xd05048ff, "red figure (dozing: don't touch)", kDont),
                         redLook(6, 0xb83830ff, "red figure (glaring: don't touch)", kDont)},
               .kids = {{.name = "hMc", .cls = "Stage22RedHands", .x = 15, .y = 50},
                        {.cls = "Stage8RedFailAnim", .x = 15, .y = kRedH + 10, .from = 2},
                        {.cls = "Stage22SolveAnim", .x = -20, .y = kRedH + 10, .from = 3}},
               .on = {{1, {listen({reset(), go(2)})}}}},
              // Above the figure, what is true of it all along.
              {.cls = "Stage22RedSign",
               .looks = {pic(1, 1, kNoteW + 30, 60, 0xf6e7b0ff,
                             "never touch it, but drag gifts onto it", "\U0001F381")},
               .staysPut = true},
              {.cls = "Stage22RedHands",
               .looks = {hitPic(1, 1, kRedW - 30, kRedH - 80)},
               .staysPut = true},
              // The rice wine goes down: the figure turns cheerful and asks for
              // its mallet.
              {.cls = "Stage22SolveAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 29, kRedW, kNoteH, 0xf3d9a4ff, "glug, glug...", kWine),
                         pic(30, 30, kNoteW, kNoteH, 0xf9c2c2ff,
                             "hic! cheerful now: it wants its mallet back", "\U0001F60A")},
               .on = {{30, {set("aflag")}}}},

              // --- The branch: bare (its leaves gone), then the big fruit a trap
              // while it hangs, fallen on the player's head, or knocked down and
              // split. While it hangs, a note in the first room, where the
              // mallet was given, says it grew; once split, the boy cheers.
              {.cls = "Stage22MiProp",
               .frames = 4,
               .looks = {pic(1, 1, kFruitW, kFruitH, 0x8a6a3aff,
                             "bare branch (no fruit on it yet)", "\U0001F342"),
                         badged(pic(2, 2, kFruitW, kFruitH, 0xf5a37aff,
                                    "big fruit (hanging loose) don't touch it", kFruit),
                                kDont),
                         at(pic(3, 3, kFruitW, kFruitH, 0xd07850ff, "big fruit (fell on you)", kFruit),
                            0, 40),
                         at(badged(pic(4, 4, kFruitW, kFruitH, 0xf8c8a8ff, "big fruit (split open)",
                                       kFruit),
                                   "\U0001F511"),
                            0, 40)},
               .kids = {{.name = "hMc", .cls = "Stage22FruitHit", .x = 20, .y = 15},
                        {.cls = "Stage22GrowNote",
                         .x = kGrowX - kFruitX + kViewX[1],
                         .y = kGrowY - kFruitY,
                         .from = 2},
                        {.cls = "Stage22MiFailAnim", .x = -10, .y = kFruitH + 50, .from = 3},
                        {.cls = "Stage22DonAnim", .x = 0, .y = kFruitH + 50, .from = 4},
                        {.cls = "Stage1PickupItem1", .x = 25, .y = kFruitH + 110, .from = 4},
                        {.cls = "Stage22BoyCheers", .x = kBoyX - kFruitX, .y = kBoyY - kFruitY,
                         .from = 4}},
               .on = {{2, {set("bflag"), listen({reset(), go(3)}, "hMc")}},
                      {4, {unlisten("hMc")}}}},
              {.cls = "Stage22FruitHit",
               .looks = {hitPic(1, 1, kFruitW - 40, kFruitH - 30)},
               .staysPut = true},
              // It shows a moment after the fruit, so the fruit's change counts as
              // one out of sight and the arrow toward the middle room says so.
              {.cls = "Stage22GrowNote",
               .frames = 6,
               .plays = true,
               .looks = {pic(6, 6, 380, 70, 0xf9d8c0ff,
                             "swish! it swung its mallet: a big fruit grew in the middle room",
                             kFruit)}},
              // The boy over his own look once the fruit is down.
              {.cls = "Stage22BoyCheers",
               .looks = {badged(pic(1, 1, kBoyW, kBoyH, 0x6fb6e6ff,
                                    "boy (cheering: he hit the fruit)", kBoy),
                                "\U0001F389")},
               .staysPut = true},
              {.cls = "Stage22MiFailAnim",
               .frames = 30,
               .plays = true,
               .looks = {pic(1, 30, kNoteW, kNoteH, 0xd9534fff,
                             "you touched the loose fruit: it fell on your head!", "\U0001F4A5")},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              {.cls = "Stage22DonAnim",
               .frames = 14,
               .plays = true,
               .looks = {pic(1, 14, kFruitW, 50, 0xfff2a8ff, "thunk! the key fell out", "\U0001F4A5")},
               .on = {{5, {sound("donSE")}}}},

              // The tire swing: still, or swinging as the ball whizzes past above it.
              {.cls = "Stage22TaiyaMc",
               .frames = 2,
               .looks = {pic(1, 1, 150, 200, 0x5a5a5aff, "tire swing", "\U0001F6DE"),
                         at(mirrored(pic(2, 2, 150, 200, 0x6a6a6aff, "tire swing (swinging)",
                                         "\U0001F6DE")),
                            30, 0)},
               // The ball flies up past the tire swing toward the branch.
               .kids = {{.cls = "Stage22BallMc", .x = 60, .y = -170, .from = 2}},
               .staysPut = true},
              {.cls = "Stage22BallMc",
               .looks = {pic(1, 1, kFruitW, 50, 0xf8f8f8ff, "whoosh! the ball flies up", kBall)},
               .staysPut = true},
              {.cls = "Stage22EdgeMc",
               .looks = {pic(1, 1, 200, 200, 0xc8d8b8ff, "the orchard's edge: nothing more this way",
                             "\U0001F333")},
               .staysPut = true},

              // --- The boy under the tree: the ball in his hands, a look at the
              // branch, and the throw that hits the fruit or finds the branch
              // bare (the ball is lost then).
              {.cls = "Stage22MirvProp",
               .frames = 4,
               .looks = {pic(1, 1, kBoyW, kBoyH, 0x4f86c6ff, "boy (give him his ball to throw)", kBoy),
                         badged(pic(2, 2, kBoyW, kBoyH, 0x5f96d6ff, "boy (taking aim)", kBoy), kBall),
                         pic(3, 3, kBoyW, kBoyH, 0x4f76a6ff, "boy (throwing at the branch)", kBoy),
                         mirrored(pic(4, 4, kBoyW, kBoyH, 0x6fa6e6ff, "boy (throwing at the fruit)",
                                      kBoy))},
               .kids = {{.cls = "Stage22MirvCheckAnim", .x = -20, .y = kBoyH + 10, .from = 2},
                        {.cls = "Stage22MirvMissAnim", .x = -20, .y = kBoyH + 10, .from = 3},
                        {.cls = "Stage22MirvHitAnim", .x = -20, .y = kBoyH + 10, .from = 4}},
               .on = {{2, {arrowsOff()}}}},
              {.cls = "Stage22MirvCheckAnim",
               .frames = 10,
               .plays = true,
               .looks = {pic(1, 10, kNoteW, 50, 0xe0ecf8ff, "aiming...", "\U0001F3AF")},
               .on = {{10, {when(is("bflag"), {send("mirvMc", 4)}, {send("mirvMc", 3)})}}}},
              throwAnim("Stage22MirvMissAnim", "no fruit to hit yet: the ball flew off, lost", {}),
              throwAnim("Stage22MirvHitAnim", "whoosh... the ball hits the big fruit!",
                        {{16, {send("miMc", 4)}}}),

              // --- The pickups.
              {.cls = "Stage22PickupItem29",
               .frames = 3,
               .looks = {badged(pic(1, 1, 180, 150, 0x8a5a3aff, "basket (something inside)", kBasket),
                                "\u2754"),
                         pic(2, 2, 180, 150, 0xaa7a5aff, "basket: rice wine", kWine),
                         pic(3, 3, 180, 150, 0x7a5a4aff, "basket (empty)", kBasket)},
               .pickup = PickupSpec{.item = "item29mc", .kind = PickupKind::TwoTouch}},
              {.cls = "Stage22PickupItem27",
               .frames = 2,
               .looks = {pic(1, 1, 180, 140, 0x9a7a5aff, "red figure's mallet (on a stump)", kMallet),
                         pic(2, 2, 180, 140, 0x8a6a4aff, "tree stump", "\U0001FAB5")},
               .pickup = PickupSpec{.item = "item27mc", .picture = 27}},
              {.cls = "Stage22PickupItem28",
               .frames = 2,
               .looks = {pic(1, 1, 180, 140, 0xf0f0f0ff, "boy's ball (one throw: wait for a fruit)", kBall),
                         pic(2, 2, 180, 140, 0x9ac47aff, "grass", "\U0001F33E")},
               .pickup = PickupSpec{.item = "item28mc", .picture = 28}},
          },
      .items =
          {
              {.name = "item29mc",
               .targets = {{.path = "redMc.hMc", .effects = {send("redMc", 3)}}},
               .rgba = 0xf4ead0ff,
               .label = "rice wine",
               .picture = kWine},
              // Only a cheerful red figure takes the mallet.
              {.name = "item27mc",
               .targets = {{.path = "redMc.hMc",
                            .condition = is("aflag"),
                            .effects = {send("redMc", 4), send("miMc", 2)}}},
               .rgba = 0xb08a5aff,
               .label = "mallet",
               .picture = kMallet},
              {.name = "item28mc",
               .targets = {{.path = "mirvMc", .effects = {send("mirvMc", 2)}}},
               .rgba = 0xf8f8f8ff,
               .label = "ball",
               .picture = kBall},
          },
      .hints =
          {
              "Dragging something onto the red figure is no touch: it takes what you give it. "
              "Give it the rice wine from the basket (touch the basket twice), and once it says "
              "\"hic!\", give it back its mallet from the stump.",
              "The mallet grows a big fruit on the branch in the middle room: don't touch the "
              "fruit. Only now take the boy's ball and drag it onto the boy: he knocks the fruit "
              "down.",
              "Take the key below the split fruit, drag it onto the door's key hole, then touch "
              "the door. The whole way: rice wine, then mallet, to the red figure; the ball to "
              "the boy; the key to the door.",
          },
  };
  return s;
}

}  // namespace stages
