// From a fresh install, every stage cleared in order through the stage
// select, each by its road; each clear opens the next stage, and the last one
// the final stage.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "frame/declare.h"
#include "screens/movies.h"
#include "testing/game_driver.h"

#if __has_include("stage01_road.h")
#include "stage01_road.h"
// Defined only when the header was found, so roads() can test for the macro and name the function
// without failing to compile where the header is absent. Each stage below repeats this pair.
#define TAPDOOR_ROAD01 road01
#endif
#if __has_include("stage02_road.h")
#include "stage02_road.h"
#define TAPDOOR_ROAD02 road02
#endif
#if __has_include("stage03_road.h")
#include "stage03_road.h"
#define TAPDOOR_ROAD03 road03
#endif
#if __has_include("stage04_road.h")
#include "stage04_road.h"
#define TAPDOOR_ROAD04 road04
#endif
#if __has_include("stage05_road.h")
#include "stage05_road.h"
#define TAPDOOR_ROAD05 road05
#endif
#if __has_include("stage06_road.h")
#include "stage06_road.h"
#define TAPDOOR_ROAD06 road06
#endif
#if __has_include("stage07_road.h")
#include "stage07_road.h"
#define TAPDOOR_ROAD07 road07
#endif
#if __has_include("stage08_road.h")
#include "stage08_road.h"
#define TAPDOOR_ROAD08 road08
#endif
#if __has_include("stage09_road.h")
#include "stage09_road.h"
#define TAPDOOR_ROAD09 road09
#endif
#if __has_include("stage10_road.h")
#include "stage10_road.h"
#define TAPDOOR_ROAD10 road10
#endif
#if __has_include("stage11_road.h")
#include "stage11_road.h"
#define TAPDOOR_ROAD11 road11
#endif
#if __has_include("stage12_road.h")
#include "stage12_road.h"
#define TAPDOOR_ROAD12 road12
#endif
#if __has_include("stage13_road.h")
#include "stage13_road.h"
#define TAPDOOR_ROAD13 road13
#endif
#if __has_include("stage14_road.h")
#include "stage14_road.h"
#define TAPDOOR_ROAD14 road14
#endif
#if __has_include("stage15_road.h")
#include "stage15_road.h"
#define TAPDOOR_ROAD15 road15
#endif
#if __has_include("stage16_road.h")
#include "stage16_road.h"
#define TAPDOOR_ROAD16 road16
#endif
#if __has_include("stage17_road.h")
#include "stage17_road.h"
#define TAPDOOR_ROAD17 road17
#endif
#if __has_include("stage18_road.h")
#include "stage18_road.h"
#define TAPDOOR_ROAD18 road18
#endif
#if __has_include("stage19_road.h")
#include "stage19_road.h"
#define TAPDOOR_ROAD19 road19
#endif
#if __has_include("stage20_road.h")
#include "stage20_road.h"
#define TAPDOOR_ROAD20 road20
#endif
#if __has_include("stage21_road.h")
#include "stage21_road.h"
#define TAPDOOR_ROAD21 road21
#endif
#if __has_include("stage22_road.h")
#include "stage22_road.h"
#define TAPDOOR_ROAD22 road22
#endif
#if __has_include("stage23_road.h")
#include "stage23_road.h"
#define TAPDOOR_ROAD23 road23
#endif
#if __has_include("stage24_road.h")
#include "stage24_road.h"
#define TAPDOOR_ROAD24 road24
#endif
#if __has_include("stage25_road.h")
#include "stage25_road.h"
#define TAPDOOR_ROAD25 road25
#endif
#if __has_include("stage26_road.h")
#include "stage26_road.h"
#define TAPDOOR_ROAD26 road26
#endif
#if __has_include("stage27_road.h")
#include "stage27_road.h"
#define TAPDOOR_ROAD27 road27
#endif
#if __has_include("stage28_road.h")
#include "stage28_road.h"
#define TAPDOOR_ROAD28 road28
#endif
#if __has_include("stage29_road.h")
#include "stage29_road.h"
#define TAPDOOR_ROAD29 road29
#endif

namespace {

// The roads written so far, by stage.
std::map<int, std::function<void(drive::GameDriver&)>> roads() {
  // A stage whose macro is undefined gets no key at all, rather than an empty function, so
  // contains() is enough to tell whether it can be played.
  std::map<int, std::function<void(drive::GameDriver&)>> r;
#ifdef TAPDOOR_ROAD01
  r[1] = TAPDOOR_ROAD01;
#endif
#ifdef TAPDOOR_ROAD02
  r[2] = TAPDOOR_ROAD02;
#endif
#ifdef TAPDOOR_ROAD03
  r[3] = TAPDOOR_ROAD03;
#endif
#ifdef TAPDOOR_ROAD04
  r[4] = TAPDOOR_ROAD04;
#endif
#ifdef TAPDOOR_ROAD05
  r[5] = TAPDOOR_ROAD05;
#endif
#ifdef TAPDOOR_ROAD06
  r[6] = TAPDOOR_ROAD06;
#endif
#ifdef TAPDOOR_ROAD07
  r[7] = TAPDOOR_ROAD07;
#endif
#ifdef TAPDOOR_ROAD08
  r[8] = TAPDOOR_ROAD08;
#endif
#ifdef TAPDOOR_ROAD09
  r[9] = TAPDOOR_ROAD09;
#endif
#ifdef TAPDOOR_ROAD10
  r[10] = TAPDOOR_ROAD10;
#endif
#ifdef TAPDOOR_ROAD11
  r[11] = TAPDOOR_ROAD11;
#endif
#ifdef TAPDOOR_ROAD12
  r[12] = TAPDOOR_ROAD12;
#endif
#ifdef TAPDOOR_ROAD13
  r[13] = TAPDOOR_ROAD13;
#endif
#ifdef TAPDOOR_ROAD14
  r[14] = TAPDOOR_ROAD14;
#endif
#ifdef TAPDOOR_ROAD15
  r[15] = TAPDOOR_ROAD15;
#endif
#ifdef TAPDOOR_ROAD16
  r[16] = TAPDOOR_ROAD16;
#endif
#ifdef TAPDOOR_ROAD17
  r[17] = TAPDOOR_ROAD17;
#endif
#ifdef TAPDOOR_ROAD18
  r[18] = TAPDOOR_ROAD18;
#endif
#ifdef TAPDOOR_ROAD19
  r[19] = TAPDOOR_ROAD19;
#endif
#ifdef TAPDOOR_ROAD20
  r[20] = TAPDOOR_ROAD20;
#endif
#ifdef TAPDOOR_ROAD21
  r[21] = TAPDOOR_ROAD21;
#endif
#ifdef TAPDOOR_ROAD22
  r[22] = TAPDOOR_ROAD22;
#endif
#ifdef TAPDOOR_ROAD23
  r[23] = TAPDOOR_ROAD23;
#endif
#ifdef TAPDOOR_ROAD24
  r[24] = TAPDOOR_ROAD24;
#endif
#ifdef TAPDOOR_ROAD25
  r[25] = TAPDOOR_ROAD25;
#endif
#ifdef TAPDOOR_ROAD26
  r[26] = TAPDOOR_ROAD26;
#endif
#ifdef TAPDOOR_ROAD27
  r[27] = TAPDOOR_ROAD27;
#endif
#ifdef TAPDOOR_ROAD28
  r[28] = TAPDOOR_ROAD28;
#endif
#ifdef TAPDOOR_ROAD29
  r[29] = TAPDOOR_ROAD29;
#endif
  return r;
}

// One driver plays the whole journey, so the save flags set by each clear carry over and open the
// next button. The stages therefore can't be reordered or split into separate tests without
// setting those flags first.
TEST(Journey, EveryStageClearedInOrderThroughTheStageSelectOpensTheFinalStage) {
  drive::GameDriver d;
  d.tickUntil([&] { return d.rootLabel() == "home" && d.frame("homeScreen") == 2; }, 400);
  d.tap("homeScreen.stBtn");
  // A fixed count instead of a wait: the movie must have handed over to stage 1 by the end of
  // these ticks, so a longer one fails on the next line.
  d.tick(screens::OpeningMovieAnim::kFrames - 1);
  ASSERT_EQ(d.rootLabel(), "st1");
  // On a fresh save the tutorial lies over the room and takes the touches, so it has to be closed
  // before the road can tap anything.
  d.tickUntil([&] { return d.exists("game.tyu.tutoMc.closeBtn"); }, 400);
  d.tap("game.tyu.tutoMc.closeBtn");
  d.awaitPlay();

  const auto all = roads();
  int cleared = 0;
  // The loop ends quietly at the first stage lacking a road or a declaration. With no road for
  // stage 7, it stops at k = 7 with cleared at 6, and the check after the loop reports it.
  for (int k = 1; k <= 29 && all.contains(k) && frame::declaredStage(k); ++k) {
    SCOPED_TRACE("stage " + std::to_string(k));
    // Stage 1 was already entered through the opening movie; later stages start from the select
    // screen, where the previous round's nextBtn led.
    if (k > 1) {
      ASSERT_EQ(d.rootLabel(), "select");
      d.tick();
      ASSERT_EQ(d.frame("selectScreen.st" + std::to_string(k)), 2) << "stage " << k << " is open";
      d.tap("selectScreen.st" + std::to_string(k));  // chosen
      d.tap("selectScreen.st" + std::to_string(k));  // and entered
      ASSERT_EQ(d.rootLabel(), "st" + std::to_string(k));
      d.awaitPlay();
    }
    // The road must itself wait for the clear, as road01 does with its tickUntil, because the
    // panel is checked right after it returns.
    all.at(k)(d);
    ASSERT_EQ(d.frame("game.sc"), 2) << "the clear panel shows";
    // The flag belongs to the stage being opened, not the one cleared: stage 1 sets stc2, and
    // stage 29 sets stc30 for the final button.
    EXPECT_TRUE(d.flag("stc" + std::to_string(k + 1)));
    // The panel reaches frame 2 before its button can be seen, so the tap has to wait.
    d.tickUntil([&] { return d.visible("game.sc.nextBtn"); }, 200);
    d.tap("game.sc.nextBtn");
    // Reached only when every ASSERT of this round held, since a failed one leaves the test at
    // once.
    cleared = k;
  }
  std::printf("journey: stages 1 to %d cleared in order\n", cleared);
  // Without this, a run cut short by a missing stage would go on to the final button and fail
  // there with a misleading message.
  ASSERT_EQ(cleared, 29) << "every stage is written and cleared";

  // The last clear opens button 30, which leads into the final stage.
  ASSERT_EQ(d.rootLabel(), "select");
  d.tick();
  ASSERT_EQ(d.frame("selectScreen.st30"), 2) << "the final stage is open";
  d.tap("selectScreen.st30");
  d.tap("selectScreen.st30");
  // Checked with no tick between, so the second tap itself must make the jump.
  EXPECT_EQ(d.rootLabel(), "end1");
}

}  // namespace
