// Stage 3: left through the tunnel, not the door. Three buckets of hot water
// fill the dry spring; the wooden hammer that floats up knocks the boulder
// aside, and then the tunnel can be entered. The door, the old man and the
// monkey are traps.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

constexpr const char* kSpring = "\u2668\uFE0F";   // hot springs
constexpr const char* kBucket = "\U0001FAA3";     // bucket
constexpr const char* kJar = "\U0001FAD9";        // jar
constexpr const char* kPoured = "\U0001FAD7";     // poured out
constexpr const char* kTap = "\U0001F6B0";        // potable water
constexpr const char* kMallet = "\U0001F528";     // hammer
constexpr const char* kDrop = "\U0001F4A7";       // droplet
constexpr const char* kDone = "\u2714\uFE0F";     // check mark
constexpr const char* kRock = "\U0001FAA8";       // rock
constexpr const char* kHole = "\U0001F573\uFE0F"; // hole
constexpr const char* kMonkey = "\U0001F412";     // monkey
constexpr const char* kWarn = "\u26A0\uFE0F";     // warning

// The spring's frames 4 to 43 play through: each plays on from where it
// arrived (frame 15 also steams).
std::map<int, Acts> springSteps() {
  std::map<int, Acts> on{
      {1, {stopHere()}},
      {2, {stopHere(), sound("potySE")}},
      {3, {stopHere(), sound("potySE")}},
      {4, {stopHere(), sound("potySE"), goPlay(5)}},
      {15, {sound("seiSE")}},
  };
  return on;
}

}  // namespace

const StageDecl& stage03() {
  static const StageDecl s{
      .stage = 3,
      .board =
          {
              .rgba = 0xe3e0d2ff,
              .label = "stage 3",
              .spec = {.flags = "a", .doorStart = 1},
              .parts =
                  {
                      // View 1: the door and the two water jars side by side.
                      {.name = "dBox", .cls = "DoorProp", .x = 110, .y = 260, .view = 1},
                      {.cls = "Stage3PickupItem5A", .x = 200, .y = 620, .view = 1},
                      {.cls = "Stage3PickupItem5A", .x = 360, .y = 620, .view = 1},
                      // View 2: the spring, the tap and the monkey.
                      {.name = "onsenMc", .cls = "Stage3OnsenProp", .x = 140, .y = 380, .view = 2},
                      {.cls = "Stage3PickupItem5B", .x = 150, .y = 120, .view = 2},
                      {.cls = "Stage3FailProp", .x = 380, .y = 680, .view = 2},
                      // View 3: the boulder by the tunnel and the old man.
                      {.name = "iwaMc", .cls = "Stage3IwaProp", .x = 120, .y = 330, .view = 3},
                      {.name = "anaMc", .cls = "Stage3AnaMc", .x = 350, .y = 400, .view = 3},
                      {.name = "ojiMc", .cls = "OjiProp", .x = 260, .y = 640, .view = 3},
                      // What the old man is, said beside him: a touch on him ends the try.
                      {.cls = "Stage3OldManSignMc", .x = 220, .y = 590, .view = 3},
                  },
              // No clearIf: the door fails at every moment.
              .doorStuck = {{.when = {}, .caption = "locked for good: the way out is the tunnel"}},
              .listens =
                  {
                      // The tunnel opens only once the boulder has rolled aside;
                      // before that a touch does nothing and the tunnel stays armed.
                      {.path = "anaMc",
                       .name = "anaMcTouchEnd",
                       .acts = {when(is("aflag"), {send("anaMc", 2), reset()})}},
                  },
          },
      .parts =
          {
              {.cls = "Stage3OldManSignMc",
               .looks = {pic(1, 1, 200, 44, 0xf6e7b0ff, "the old man hates a touch: leave him be", "\U0001F92B")},
               .staysPut = true},
              // The spring counts the pours by its frame: 1 dry, 2 and 3 after
              // the first and second bucket, 4 the third, from where it fills
              // up to frame 44 and lets the hammer float up.
              {.cls = "Stage3OnsenProp",
               .frames = 44,
               .plays = true,
               // Its label counts the buckets still wanted.
               .looks = {pic(1, 1, 360, 240, 0xc8b48cff, "hot spring (dry: wants 3 buckets of hot water)",
                             kSpring),
                         // The water rising: a drop, a wave, then steam.
                         badged(pic(2, 2, 360, 240, 0xa9c4cfff, "hot spring (1 bucket in: 2 more)", kSpring),
                                kDrop),
                         badged(pic(3, 3, 360, 240, 0x8fb8d0ff, "hot spring (2 buckets in: 1 more)", kSpring),
                                "\U0001F30A"),
                         badged(pic(4, 43, 360, 240, 0x7aaed6ff, "hot spring (filling up, steaming)",
                                    kSpring),
                                "\U0001F4A8"),
                         pic(44, 44, 360, 240, 0x5d9fd8ff, "hot spring (full)", kSpring)},
               .kids = {{.name = "hMc", .cls = "Stage3OnsenHit", .x = 20, .y = 20},
                        {.cls = "Stage3PickupItem6", .x = 240, .y = 16, .from = 44}},
               .on = springSteps()},
              // The water surface the buckets are poured on.
              {.cls = "Stage3OnsenHit", .looks = {hitPic(1, 1, 320, 200)}, .staysPut = true},
              // The boulder: 1 in place; 2 rolls aside (arrows hidden meanwhile).
              {.cls = "Stage3IwaProp",
               .frames = 2,
               .looks = {pic(1, 1, 220, 200, 0x8d8d8dff, "boulder (blocking the tunnel)", kRock),
                         at(pic(2, 2, 220, 200, 0xa5a5a5ff, "boulder (rolled aside)", kRock), -30, -150)},
               .kids = {{.cls = "Stage3IwaAnim", .y = 60, .from = 2}},
               .on = {{2, {arrowsOff()}}}},
              {.cls = "Stage3IwaAnim",
               .frames = 40,
               .plays = true,
               // Shown while it rolls; gone once it rests.
               .looks = {pic(1, 39, 220, 40, 0xd6c08aff, "rolling aside...", "\U0001F4A8")},
               .on = {{23, {sound("gogoSE")}}, {40, {set("aflag"), arrowsOn()}}}},
              // The tunnel: rests on frame 1; frame 2 is the way out.
              {.cls = "Stage3AnaMc",
               .frames = 2,
               // A sandstone mouth, so its label reads dark on light.
               .looks = {pic(1, 1, 200, 150, 0xb09a78ff, "tunnel", kHole),
                         pic(2, 2, 200, 150, 0xc8b490ff, "tunnel (climbing in)", kHole)},
               .kids = {{.cls = "Stage3AnaClearAnim", .y = -40, .from = 2}}},
              {.cls = "Stage3AnaClearAnim",
               .frames = 30,
               .plays = true,
               .looks = {at(pic(1, 30, 200, 36, 0xf4e27aff, "out through the tunnel", "\u2728"), -20, 0)},
               .ends = EndingAnim::Shows::Clear,
               .picture = 2},
              // The monkey: a touch ends the attempt, and it says so.
              {.cls = "Stage3FailProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, 150, 150, 0xb08a68ff, "snow monkey (grumpy: do not touch)", kMonkey),
                                kWarn),
                         pic(2, 2, 130, 150, 0xc0705aff, "snow monkey (angry)", "\U0001F64A")},
               .kids = {{.cls = "Stage3FailAnim", .y = -40, .from = 2}},
               .on = {{1, {listen({reset(), go(2)})}}}},
              {.cls = "Stage3FailAnim",
               .frames = 30,
               .plays = true,
               .looks = {at(pic(1, 30, 220, 56, 0xd9534fff, "you touched the grumpy monkey: it shrieked you away",
                                "\U0001F4A2"),
                            -35, 0)},
               .ends = EndingAnim::Shows::Failure,
               .picture = 1},
              // The buckets of hot water: a first touch opens, a second fills one.
              // The jar stands twice, side by side.
              {.cls = "Stage3PickupItem5A",
               .frames = 3,
               .looks = {badged(pic(1, 1, 130, 150, 0x9fb3c8ff, "water jar (lid on)", kJar), kDrop),
                         badged(pic(2, 2, 130, 150, 0x7fa3d8ff, "water jar (open: fill a bucket)", kJar),
                                kBucket),
                         pic(3, 3, 130, 150, 0xc4ccd4ff, "water jar (empty)", kPoured)},
               .pickup = PickupSpec{.item = "item5mc", .kind = PickupKind::TwoTouch}},
              {.cls = "Stage3PickupItem5B",
               .frames = 3,
               .looks = {badged(pic(1, 1, 130, 150, 0xa8b8a0ff, "hot-water tap (off)", kTap), kDrop),
                         badged(pic(2, 2, 130, 150, 0x88b8d8ff, "hot-water tap (on: fill a bucket)", kTap),
                                kBucket),
                         badged(pic(3, 3, 130, 150, 0xc8ccc4ff, "hot-water tap (used)", kTap), kDone)},
               .pickup = PickupSpec{.item = "item5mc", .kind = PickupKind::TwoTouch}},
              // The hammer floating on the full spring: one touch takes it.
              {.cls = "Stage3PickupItem6",
               .frames = 2,
               .looks = {pic(1, 1, 110, 100, 0xc79a5bff, "hammer", kMallet)},
               .pickup = PickupSpec{.item = "item6mc", .picture = 6}},
          },
      .items =
          {
              // Poured on the spring's water: the spring moves one frame on.
              {.name = "item5mc",
               .targets = {{.path = "onsenMc.hMc", .effects = {sendStep("onsenMc")}}},
               .rgba = 0x6fb7e6ff,
               .label = "bucket of hot water",
               .picture = kBucket},
              // On the boulder: it rolls aside.
              {.name = "item6mc",
               .targets = {{.path = "iwaMc", .effects = {send("iwaMc", 2)}}},
               .rgba = 0xc79a5bff,
               .label = "hammer",
               .picture = kMallet},
          },
      .hints =
          {
              "The hot spring in the middle room is dry and wants three buckets of hot water. "
              "The two water jars in the first room and the tap by the spring give one each: "
              "touch one once to open it and once more to fill a bucket, then drag the bucket "
              "onto the spring. Leave the door, the old man and the monkey alone.",
              "When the spring is full, a hammer floats up in it: take it and drag it onto the "
              "boulder in the last room. Wait until the boulder has rolled aside and the arrows "
              "are back, then touch the tunnel.",
          },
  };
  return s;
}

}  // namespace stages
