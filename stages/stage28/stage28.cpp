// Stage 28: the robot in the pond. A two-step switch beside the pond churns
// it and the robot rises; three children each swap a toy for a robot part: two wings and
// an arm. With both wings on and the arm bolted fast, a touch on the robot
// sends it flying off. The door fails whenever it is touched.
#include "frame/declare.h"
#include "frame/door.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kRobot = "\U0001F916";
constexpr const char* kWing = "\U0001FABD";
constexpr const char* kArm = "\U0001F9BE";
constexpr const char* kPond = "\U0001F3DE\uFE0F";   // a still lake
constexpr const char* kWaves = "\U0001F30A";
constexpr const char* kCandy = "\U0001F36C";
constexpr const char* kBall = "\u26BD";
constexpr const char* kBook = "\U0001F4D5";
constexpr double kFigW = 150, kFigH = 200;
// The pond: its water at the foot, the robot standing in it. The robot's body
// takes in its wing mounts and its arm socket, so a part dropped on either
// lands on the robot.
constexpr double kPondW = 460, kPondH = 300, kPondTop = 330;
constexpr double kBodyX = 10, kBodyY = 70, kBodyW = 440, kBodyH = 250;
constexpr double kRiseX = 150, kRiseY = 90, kRiseW = 160, kRiseH = 220;  // the robot rising
constexpr double kMountW = 110, kMountH = 120;

// A child who swaps a toy for a robot part: touched, it shrugs (and, with the
// shrug clip, is back on frame 1 when that clip ends); the toy sends it to
// frame 3, where it hands out its part and stays.
PartDecl figure(std::string cls, std::string item, int picture, std::string who,
                std::string emoji, std::string busy, bool rewinds) {
  PartDecl p{
      .cls = std::move(cls),
      .frames = 3,
      .looks = {pic(1, 1, kFigW, kFigH, 0x6f9fd8ff, who, emoji),
                mirrored(pic(2, 2, kFigW, kFigH, 0x5f8fc8ff, who + " (shrugs)", emoji)),
                badged(pic(3, 3, kFigW, kFigH, 0x8fd0a0ff, who + " (" + busy + ", thanks!)",
                           emoji),
                       "\U0001F496")},
      .on = {{1, {listen({go(2)})}}, {3, {unlisten(), give(std::move(item), picture)}}}};
  if (rewinds) p.kids.push_back({.cls = "Stage28RewindAnim", .y = kFigH + 10, .from = 2});
  return p;
}

// What a child would like, drawn in a bubble above it.
PartDecl wish(std::string cls, std::string label, std::string emoji) {
  // A bubble has no steps, so it only informs. Which toy a child really takes is set by the target
  // path in the items table, and the two must be kept in step by hand: the candy bubble stands at
  // x = 90 above mirv1Mc, and item41mc targets mirv1Mc. At 90 tall from y = 100 it ends at 190, 10
  // above the figure.
  return {.cls = std::move(cls),
          .looks = {pic(1, 1, kFigW, 90, 0xffffffff, std::move(label), std::move(emoji))},
          .staysPut = true};
}

}  // namespace

const StageDecl& stage28() {
  static const StageDecl s{
      .stage = 28,
      .board =
          {
              .rgba = 0xdfeae0ff,
              .label = "stage 28",
              .spec = {.flags = "abcef", .doorStart = 1},
              .parts =
                  {
                      // View 1: the door, the candy jar and the ball.
                      {.name = "dBox", .cls = "DoorProp", .x = 90, .y = 130, .view = 1},
                      {.cls = "Stage28PickupItem41", .x = 90, .y = 620, .view = 1},
                      {.cls = "Stage28PickupItem45", .x = 350, .y = 620, .view = 1},
                      // View 2: the pond, and the switch that raises the robot
                      // from it beneath, so the two are seen together.
                      {.name = "ikeMc", .cls = "Stage28IkeProp", .x = 90, .y = 100, .view = 2},
                      {.cls = "Stage28SwitchProp", .x = 140, .y = 740, .view = 2},
                      // View 3: the three children, each under its wish, and the book.
                      {.cls = "Stage28CandyWish", .x = 80, .y = 100, .view = 3},
                      {.cls = "Stage28BallWish", .x = 245, .y = 100, .view = 3},
                      {.cls = "Stage28BookWish", .x = 410, .y = 100, .view = 3},
                      {.name = "mirv1Mc", .cls = "Stage28PickupItem47", .x = 80, .y = 200,
                       .view = 3},
                      {.name = "mirv2Mc", .cls = "Stage28PickupItem47", .x = 245, .y = 200,
                       .view = 3},
                      {.name = "mirv3Mc", .cls = "Stage28PickupItem44", .x = 410, .y = 200,
                       .view = 3},
                      {.cls = "Stage28PickupItem46", .x = 240, .y = 640, .view = 3},
                  },
              // No clearIf: the door always fails here.
              .doorStuck = {{.when = {},
                             .caption = "locked for good: look for another way"}},
          },
      .parts =
          {
              // --- The switch: the safety catch first, then the button.
              {.cls = "Stage28SwitchProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, 360, 185, 0x9aa4b0ff, "pond switch (catch on)",
                                    "\U0001F39B"),
                                "\U0001F512"),
                         badged(pic(2, 2, 360, 185, 0xbac4d0ff, "pond switch (catch off)",
                                    "\U0001F39B"),
                                "\U0001F513")},
               .kids = {{.name = "take", .cls = "Stage28SwitchCatch", .x = 20, .y = 8, .from = 1,
                         .to = 1},
                        {.name = "swMc", .cls = "Stage28SwitchButton", .x = 190, .y = 8}},
               .on = {{1, {listen({sound("hipSE"), go(2)}, "take")}},
                      {2,
                       {listen({sound("switSE"), arrowsOff(), boardToView(2),
                                sendPlay("ikeMc.mizuMc", 2)},
                               "swMc")}}}},
              {.cls = "Stage28SwitchCatch",
               .looks = {pic(1, 1, 150, 140, 0xe8c547ff, "safety catch (off first)",
                             "\U0001F512")},
               .staysPut = true},
              {.cls = "Stage28SwitchButton",
               .looks = {pic(1, 1, 150, 140, 0xd9534fff, "button (stirs the pond)",
                             "\U0001F534")},
               .staysPut = true},

              // --- The pond and the robot in it.
              {.cls = "Stage28IkeProp",
               .frames = 3,
               .looks = {at(pic(1, 1, kPondW, kPondH, 0x5b9bd5ff,
                                "pond (a robot lies at the bottom)", kPond),
                            0, kPondTop),
                         at(pic(2, 2, kPondW, kPondH, 0x5b9bd5ff, "pond (the robot stands in it)",
                                kPond),
                            0, kPondTop),
                         at(pic(3, 3, kPondW, kPondH, 0x7bbbf5ff, "pond (the robot has flown)",
                                kPond),
                            0, kPondTop)},
               .kids = {{.name = "mizuMc", .cls = "Stage28WaterAnim", .x = 110, .y = kPondTop + 20},
                        {.name = "roboMc", .cls = "Stage28RoboAnim", .x = kRiseX, .y = kRiseY},
                        {.name = "bodyMc", .cls = "Stage28BodyProp", .x = kBodyX, .y = kBodyY,
                         .from = 2, .to = 2},
                        {.name = "wingMc", .cls = "Stage28WingProp", .x = kBodyX + 5,
                         .y = kBodyY + 20, .from = 2, .to = 2},
                        {.name = "armMc", .cls = "Stage28ArmProp",
                         .x = kBodyX + kBodyW - 5 - kMountW, .y = kBodyY + 20, .from = 2, .to = 2},
                        {.name = "hMc", .cls = "Stage28RobotHitArea", .x = kBodyX, .y = kBodyY,
                         .from = 2, .to = 2},
                        {.cls = "Stage28ClearAnim", .x = 130, .y = kRiseY - 80, .from = 3}},
               .on = {{2,
                       {set("cflag"),
                        listenKeep({when(allOf({is("fflag"), is("eflag")}),
                                         {unlisten("hMc"), reset(), go(3)})},
                                   "hMc")}}}},
              {.cls = "Stage28WaterAnim",
               .frames = 31,
               .plays = true,
               .looks = {pic(2, 30, 240, 70, 0x9fd0f0ff, "the water churns...", kWaves)},
               .on = {{1, {stopHere()}},
                      {13, {sound("zabaSE")}},
                      {31, {sendPlay("ikeMc.roboMc", 2)}}}},
              {.cls = "Stage28RoboAnim",
               .frames = 15,
               .plays = true,
               .looks = {pic(2, 14, kRiseW, kRiseH, 0xc0c8d0ff, "a robot rises!", kRobot)},
               .on = {{1, {stopHere()}},
                      {2, {sound("uinSE")}},
                      {15, {arrowsOn(), send("ikeMc", 2), sound("gatyaSE")}}}},
              // The robot's body: what its parts are dropped on, its wing
              // mounts and arm socket with it. Frame 2 once the arm is bolted
              // fast.
              {.cls = "Stage28BodyProp",
               .frames = 2,
               .looks = {pic(1, 1, kBodyW, kBodyH, 0xc0c8d0ff, "robot (drop its parts on it)",
                             kRobot),
                         badged(pic(2, 2, kBodyW, kBodyH, 0xd0d8e0ff, "robot (arm on: with both wings, touch it)",
                                    kRobot),
                                kArm)},
               .staysPut = true},
              {.cls = "Stage28RobotHitArea",
               .looks = {hitPic(1, 1, kBodyW, kBodyH)},
               .staysPut = true},
              {.cls = "Stage28WingProp",
               .frames = 3,
               .looks = {pic(1, 1, kMountW, kMountH, 0xe4e8ecff, "wing mounts (empty)", "\U0001F529"),
                         pic(2, 2, kMountW, kMountH, 0xf4f4f4ff, "one wing on", kWing),
                         badged(pic(3, 3, kMountW, kMountH, 0xffffffff, "both wings on", kWing),
                                kWing)},
               .on = {{2, {sound("gatyaSE")}}, {3, {set("eflag"), sound("gatyaSE")}}}},
              {.cls = "Stage28ArmProp",
               .frames = 2,
               .looks = {pic(2, 2, kMountW, kMountH, 0xd0d8e0ff, "arm (being bolted on)", kArm)},
               .kids = {{.cls = "Stage28FlagAnim", .y = kMountH + 5, .from = 2}},
               .on = {{2, {sound("gatyaSE")}}}},
              {.cls = "Stage28FlagAnim",
               .frames = 20,
               .plays = true,
               .looks = {pic(1, 20, 110, 40, 0xe8e0c0ff, "bolting...", "\U0001F529")},
               .on = {{20, {set("fflag"), send("ikeMc.bodyMc", 2), send("ikeMc.armMc", 1)}}}},
              {.cls = "Stage28ClearAnim",
               .frames = 60,
               .plays = true,
               .looks = {pic(1, 60, 200, 200, 0xfff2a8ff, "the robot flies off!", "\U0001F680")},
               .on = {{1, {sound("fierSE")}}},
               .ends = EndingAnim::Shows::Clear,
               .picture = 8},

              // --- The children and what they would like.
              figure("Stage28PickupItem47", "item47mc", 47, "child", "\U0001F9D2", "playing", true),
              figure("Stage28PickupItem44", "item44mc", 44, "grandpa", "\U0001F474", "reading",
                     false),
              {.cls = "Stage28RewindAnim",
               .frames = 20,
               .plays = true,
               .looks = {pic(1, 20, kFigW, 40, 0xe0e0e0ff, "hmm...", "\U0001F914")},
               .on = {{20, {holderTo(1)}}}},
              wish("Stage28CandyWish", "wants: candy", kCandy),
              wish("Stage28BallWish", "wants: a ball", kBall),
              wish("Stage28BookWish", "wants: a book", kBook),

              // --- The toys.
              {.cls = "Stage28PickupItem41",
               .frames = 2,
               .looks = {pic(1, 1, 170, 140, 0xf4a6c0ff, "candy jar", kCandy),
                         pic(2, 2, 170, 140, 0xd9c9b9ff, "candy jar (empty)", "\U0001FAD9")},
               .pickup = PickupSpec{.item = "item41mc", .picture = 28}},
              {.cls = "Stage28PickupItem45",
               .frames = 2,
               .looks = {pic(1, 1, 170, 140, 0x8fc98fff, "ball (on the grass)", kBall),
                         pic(2, 2, 170, 140, 0x9fc99fff, "grass", "\U0001F33F")},
               .pickup = PickupSpec{.item = "item45mc", .picture = 45}},
              {.cls = "Stage28PickupItem46",
               .frames = 2,
               .looks = {pic(1, 1, 170, 130, 0xc9a46bff, "book (on the stool)", kBook),
                         pic(2, 2, 170, 130, 0xb9946bff, "stool", "\U0001FA91")},
               .pickup = PickupSpec{.item = "item46mc", .picture = 46}},
          },
      .items =
          {
              {.name = "item41mc",
               .targets = {{.path = "mirv1Mc", .effects = {send("mirv1Mc", 3)}}},
               .rgba = 0xf4a6c0ff,
               .label = "candy",
               .picture = kCandy},
              {.name = "item45mc",
               .targets = {{.path = "mirv2Mc", .effects = {send("mirv2Mc", 3)}}},
               .rgba = 0x8fc98fff,
               .label = "ball",
               .picture = kBall},
              {.name = "item46mc",
               .targets = {{.path = "mirv3Mc", .effects = {send("mirv3Mc", 3)}}},
               .rgba = 0xc9a46bff,
               .label = "book",
               .picture = kBook},
              // The robot's parts fit only once it stands in the pond.
              {.name = "item47mc",
               .targets = {{.path = "ikeMc.bodyMc",
                            .gate = is("cflag"),
                            .effects = {sendStep("ikeMc.wingMc")}}},
               .rgba = 0xf4f4f4ff,
               .label = "robot wing",
               .picture = kWing},
              {.name = "item44mc",
               .targets = {{.path = "ikeMc.bodyMc",
                            .gate = is("cflag"),
                            .effects = {send("ikeMc.armMc", 2)}}},
               .rgba = 0xd0d8e0ff,
               .label = "robot arm",
               .picture = kArm},
          },
      .hints =
          {
              "The robot parts the children give go on a robot at the bottom of the pond in the "
              "middle room. Take the safety catch off the pond switch, then press its button: "
              "the robot rises.",
              "Take the candy and the ball in the first room and the book in the last room. "
              "Give each child and grandpa what is shown above them (\"wants: ...\"): each "
              "gives you a robot part back.",
              "Drag both robot wings and the robot arm onto the robot in the pond. Wait until "
              "the arm is bolted on, then touch the robot. The door never opens.",
          },
  };
  return s;
}

}  // namespace stages
