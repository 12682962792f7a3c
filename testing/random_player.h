// The random player: plays the whole game through its own hit-testing with
// choices drawn from a start value, and checks after every step that the game
// still stands, that its save file holds, that every key it set has been
// flushed, and that it never locks the player in. A failure names the start value and the shortest sequence of steps
// found, by replay, that leads to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drive {

// What to play.
struct PlayPlan {
  std::uint64_t start = 1;      // the start value of every choice
  int steps = 1000;             // steps to play
  bool everyStageOpen = false;  // begin from a save with every stage open (else a fresh install)
  // Begin on this root frame once the game has started up ("end1": the
  // final stage); empty: wherever the start-up leads.
  std::string startLabel;
  // Ticks without a visible change before the player probes for a lock.
  int stillTicks = 2000;
  // Time allowed for shrinking a failing sequence by replay.
  double shrinkSeconds = 60;
};

// One step, with the numbers that decide it drawn when it was made: the same
// steps on the same plan play the same game.
struct Step {
  enum class Kind : std::uint8_t {
    TapPart,       // a tap on a visible part that listens (chosen by `pick`)
    TapPoint,      // a tap at (x, y)
    Drag,          // a tray item (by `pick`) dragged to a part or to (x, y)
    TwoFingers,    // two touches at (x, y) and (x2, y2), lifted in either order
    Swipe,         // left or right
    Back,          // the Back key
    Away,          // to the background for `n` ticks, then back
    Video,         // an outcome of the video asked for, if one is
    LateVideo,     // a completed-view report, whether or not its owner stands
    Wait,          // `n` ticks
    Relaunch,      // the program ends and starts again on the same save file
    CrashInFlush,  // the program dies at file step `n` from now, inside a flush
    Probe,         // the lock probe: still for a while, then every part tapped and Back
  };
  Kind kind = Kind::Wait;
  std::uint64_t pick = 0;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  int n = 0;
};

std::string describe(const Step& s);

struct PlayReport {
  bool failed = false;
  std::string failure;            // what went wrong, and where the game stood
  std::vector<Step> steps;        // up to the failing one: as played, then shrunk
  std::vector<std::string> done;  // what each of those steps did, in words
  int played = 0;                 // steps played before the failure (or all)
  int replays = 0;                // replays spent shrinking
  std::string text() const;       // the failure and the steps, for a test message
};

// Plays the plan; on a failure shrinks the steps by replay.
PlayReport playRandomly(const PlayPlan& plan);

// Plays the given steps on the plan's start (no new steps are drawn).
PlayReport replaySteps(const PlayPlan& plan, const std::vector<Step>& steps);

}  // namespace drive
