// Stage 16: a frozen lake to cross. The ice charm from the ice box freezes the
// lake, the snow on the roof must come down first, and then the walk across
// decides. The door is only a trap here.
#include "frame/declare.h"
#include "frame/door.h"
#include "stages/stages.h"

namespace stages {

using namespace frame;

namespace {

// The lake's two looks share this size, so freezing swaps the picture without moving an edge.
// Other boxes are worked out from it: the hit area is 80 smaller each way, 360 by 180, and is
// placed at 40, 40, which leaves a margin of 40 on every side. The freezing note starts at kLakeH
// + 10 = 270, just under the lake. A new size carries through to these, but not to the lake's own
// place on the board.
constexpr double kLakeW = 440, kLakeH = 260;

// The three endings of the walk: each shows the middle view at its frame 10.
PartDecl walkEnding(std::string cls, int frames, std::map<int, Acts> on, std::string label,
                    std::string picture, EndingAnim::Shows shows, int shown) {
  // Indexing makes an empty list for frame 10 if the caller gave none, and inserting at the front
  // keeps whatever the caller did put there, with the view change ahead of it. The sinking ending
  // passes only frame 21, so it ends up with frames 10 and 21. The map is a by-value copy, so the
  // caller's own is untouched. An ending needs at least 10 frames to reach this step; the ones
  // here have 40, 50 and 55.
  on[10].insert(on[10].begin(), boardToView(2));
  // The count `frames` serves as both the length and the last frame of the look, so the label
  // stays up for the whole ending. Clear gets the pale yellow box, and any other outcome falls to
  // the red one.
  return {.cls = std::move(cls),
          .frames = frames,
          .plays = true,
          .looks = {pic(1, frames, 240, 60, shows == EndingAnim::Shows::Clear ? 0xfff2a8ff : 0xc0392bff,
                        std::move(label), std::move(picture))},
          .on = std::move(on),
          .ends = shows,
          .picture = shown};
}

}  // namespace

// Three flags tie the parts together. The first clump touched sets aflag, whichever it is; the
// other then finds it set and moves the roof to frame 2, which sets bflag. The lake's cflag comes
// only at frame 20 of the freezing, so a walk begun while it still runs counts as unfrozen. The
// walk tests cflag first: with neither job done you sink (frame 2), with the lake frozen and one
// clump down the snow falls (frame 4), and with both done you cross (frame 3).
const StageDecl& stage16() {
  // Built once, on the first call. The parts find each other by strings the compiler can't check:
  // a `.cls` must match a declaration in `.parts` or `.classes`, and a path such as "komenMc.hMc"
  // must match the `.name` of the lake and of its child. Rename one and its users must follow.
  static const StageDecl s{
      .stage = 16,
      .board =
          {
              .rgba = 0xe4eef5ff,
              .label = "stage 16",
              .spec = {.doorStart = 3},
              .parts =
                  {
                      {.name = "dBox", .cls = "Stage16DoorProp", .x = 110, .y = 180, .view = 1},
                      {.cls = "Stage16CoverProp", .x = 330, .y = 560, .view = 1},
                      {.name = "komenMc", .cls = "Stage16KomenProp", .x = 100, .y = 520, .view = 2},
                      {.cls = "Stage16CrossProp", .x = 220, .y = 160, .view = 2},
                      {.cls = "Stage16SnowProp", .x = 120, .y = 120, .view = 3},
                  },
              // No clearIf: the door always fails here.
              .doorStuck = {{.when = {}, .caption = "frozen shut: cross the lake instead"}},
          },
      .parts =
          {
              // The ice box: one touch opens it and shows the ice charm.
              {.cls = "Stage16CoverProp",
               .frames = 2,
               .looks = {pic(1, 1, 220, 200, 0x5b8fb9ff, "ice box (closed)", "\U0001F9CA"),
                         badged(pic(2, 2, 220, 200, 0x8bbfe9ff, "ice box (open)", "\U0001F9CA"), "\U0001F513")},
               .kids = {{.cls = "Stage16Pickup", .x = 60, .y = 10, .from = 2}},
               .on = {{1, {listen({sound("katyaSE"), go(2)})}}}},
              {.cls = "Stage16Pickup",
               .frames = 2,
               .looks = {pic(1, 1, 100, 100, 0xd6f0ffff, "ice charm", "\u2744\uFE0F")},
               .pickup = PickupSpec{.item = "item19mc", .picture = 19}},
              // The lake: frame 2 freezes it.
              {.cls = "Stage16KomenProp",
               .frames = 2,
               .looks = {pic(1, 1, kLakeW, kLakeH, 0x3d7ea6ff, "lake (not frozen: too deep to wade)", "\U0001F30A"),
                         pic(2, 2, kLakeW, kLakeH, 0xcfe8f5ff, "lake (frozen)", "\u26F8\uFE0F")},
               .kids = {{.name = "hMc", .cls = "Stage16KomenHit", .x = 40, .y = 40},
                        {.cls = "Stage16FreezeAnim", .x = 120, .y = kLakeH + 10, .from = 2}},
               .staysPut = true},
              {.cls = "Stage16KomenHit",
               .looks = {hitPic(1, 1, kLakeW - 80, kLakeH - 80)},
               .staysPut = true},
              {.cls = "Stage16FreezeAnim",
               .frames = 20,
               .plays = true,
               .looks = {pic(1, 19, 200, 50, 0xe0f4ffff, "freezing...", "\u2744\uFE0F"),
                         pic(20, 20, 200, 50, 0xc0e4f8ff, "frozen solid", "\u2744\uFE0F")},
               .on = {{1, {arrowsOff()}}, {20, {arrowsOn(), set("cflag"), sound("iceSE")}}}},
              // The snow on the roof: two clumps; the second brings it all down.
              {.cls = "Stage16SnowProp",
               .frames = 2,
               .looks = {badged(pic(1, 1, 400, 160, 0x9a6b4fff, "roof (snow about to slide off)", "\U0001F3E0"),
                                "\u2744\uFE0F"),
                         pic(2, 2, 400, 160, 0x9a6b4fff, "roof (snow down)", "\U0001F3E0")},
               .kids = {{.name = "snow1Mc", .cls = "Stage16SnowMassProp", .x = 30, .y = 200, .from = 1},
                        {.name = "snow2Mc", .cls = "Stage16SnowMassProp", .x = 230, .y = 200, .from = 1}},
               .on = {{2, {set("bflag"), sound("dosaSE")}}}},
              {.cls = "Stage16SnowMassProp",
               .frames = 2,
               .looks = {pic(1, 1, 140, 120, 0xf4f8ffff, "snow clump (knock it down)", "\U0001F328\uFE0F"),
                         pic(2, 2, 140, 60, 0xdde6eeff, "snow (fallen)", "\u2744\uFE0F")},
               .on = {{1, {listen({when(is("aflag"), {holderTo(2)}, {go(2), set("aflag")})})}},
                      {2, {sound("dosaSE")}}}},
              // The walk across: one touch ends the attempt; the flags decide how.
              {.cls = "Stage16CrossProp",
               .frames = 4,
               .looks = {pic(1, 1, 200, 180, 0xb0c4d4ff, "walk across the lake (once it is safe)", "\U0001F6B6"),
                         pic(2, 4, 200, 180, 0xb0c4d4ff, "walking...", "\U0001F6B6")},
               .kids = {{.cls = "Stage16SinkAnim", .y = 190, .from = 2},
                        {.cls = "Stage16ClearAnim", .y = 190, .from = 3},
                        {.cls = "Stage16SnowFailAnim", .y = 190, .from = 4}},
               .on = {{1, {listen({reset(), when(isNot("cflag"), {go(2)},
                                                 {when(isNot("bflag"), {go(4)}, {go(3)})})})}}}},
              walkEnding("Stage16SinkAnim", 40, {{21, {sound("zabaSE")}}}, "the lake was not frozen: you fell in",
                         "\U0001F4A6", EndingAnim::Shows::Failure, 5),
              walkEnding("Stage16SnowFailAnim", 50,
                         {{20, {sound("donSE")}}, {31, {sound("zabaSE")}}}, "the snow was still on the roof: it fell on you",
                         "\U0001F328\uFE0F", EndingAnim::Shows::Failure, 5),
              walkEnding("Stage16ClearAnim", 55, {{25, {sound("truSE")}}}, "you crossed the lake",
                         "\U0001F3C1", EndingAnim::Shows::Clear, 1),
          },
      .items =
          {
              {.name = "item19mc",
               .targets = {{.path = "komenMc.hMc", .effects = {send("komenMc", 2)}}},
               .rgba = 0xd6f0ffff,
               .label = "ice charm",
               .picture = "\u2744\uFE0F"},
          },
      .hints =
          {
              "Open the ice box beside the door and take the ice charm. Drag it onto the lake in "
              "the middle room: the lake freezes. Do not touch the door.",
              "The snow on the roof in the room on the right would fall on you: touch both "
              "clumps of snow until the snow is all down.",
              "With the lake frozen and the snow down, touch \"walk across the lake\".",
          },
      .classes =
          {
              // The silent door: no sound, nothing when it opens.
              {"Stage16DoorProp",
               [] { return makeDoor("Stage16DoorProp", DoorSpec{.sounds = false, .clearAnim = ""}); }},
          },
  };
  // The reference stays good until the program ends, since the declaration is a static local. It
  // is const and shared by every caller, so nothing that changes during an attempt can be kept in
  // it.
  return s;
}

}  // namespace stages
