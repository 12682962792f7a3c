// The whole game as a person plays it through: from a fresh install home,
// the opening and the tutorial; stages 1 to 29 in order through the stage
// select, each by its road; the six final scenes; the ending movie and the
// last screen back home. Each step fails with a DriveError naming what it
// could not do. The journey test and the whole-game benchmark play these.
#pragma once

#include <functional>
#include <map>

#include "testing/game_driver.h"

namespace drive {

using Road = std::function<void(GameDriver&)>;

// Each stage's road from its play frame to its clear panel, by stage.
const std::map<int, Road>& stageRoads();

// From launch on a fresh install: home, its start button, the opening, and
// the tutorial over stage 1 closed; stands at stage 1's play frame.
void freshStart(GameDriver& d);
// From a clear panel: its next button, then stage k's button in the stage
// select chosen and entered (30: the final stage); stands at the play frame.
void nextStageFromTheSelect(GameDriver& d, int k);
// From the first final scene's play frame through the six scenes to the
// ending movie at "end7".
void finalScenes(GameDriver& d);
// The ending movie watched to its end, a touch on it, and the last screen's
// home button; stands at "home".
void endingToHome(GameDriver& d);

// What the whole game shows on the way, for a caller to check; each is
// optional.
struct JourneySteps {
  std::function<void(int stage)> cleared;  // stage k's clear panel shows
  std::function<void()> finalStage;        // the final stage entered
  std::function<void()> ending;            // the ending movie reached
};
// All of the above in order, from launch on a fresh install to home after
// the ending.
void playWholeGame(GameDriver& d, const JourneySteps& steps = {});

}  // namespace drive
