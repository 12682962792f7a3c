#include "testing/roads.h"

#include <string>

#include "frame/board.h"
#include "frame/room.h"
#include "screens/ending.h"
#include "screens/movies.h"
#include "tests/stages/stage01_road.h"
#include "tests/stages/stage02_road.h"
#include "tests/stages/stage03_road.h"
#include "tests/stages/stage04_road.h"
#include "tests/stages/stage05_road.h"
#include "tests/stages/stage06_road.h"
#include "tests/stages/stage07_road.h"
#include "tests/stages/stage08_road.h"
#include "tests/stages/stage09_road.h"
#include "tests/stages/stage10_road.h"
#include "tests/stages/stage11_road.h"
#include "tests/stages/stage12_road.h"
#include "tests/stages/stage13_road.h"
#include "tests/stages/stage14_road.h"
#include "tests/stages/stage15_road.h"
#include "tests/stages/stage16_road.h"
#include "tests/stages/stage17_road.h"
#include "tests/stages/stage18_road.h"
#include "tests/stages/stage19_road.h"
#include "tests/stages/stage20_road.h"
#include "tests/stages/stage21_road.h"
#include "tests/stages/stage22_road.h"
#include "tests/stages/stage23_road.h"
#include "tests/stages/stage24_road.h"
#include "tests/stages/stage25_road.h"
#include "tests/stages/stage26_road.h"
#include "tests/stages/stage27_road.h"
#include "tests/stages/stage28_road.h"
#include "tests/stages/stage29_road.h"

namespace drive {

namespace {

// Runs a part of the journey; a step it cannot take is named with the part.
template <class F>
void within(const std::string& where, F&& steps) {
  try {
    steps();
  } catch (const DriveError& e) {
    throw DriveError(where + ": " + e.what(), e.kind());
  }
}

void expectRoot(GameDriver& d, const std::string& label, const std::string& after) {
  if (d.rootLabel() != label)
    throw DriveError(after + " shows \"" + d.rootLabel() + "\", not \"" + label + "\"");
}

// --- The final scenes' steps

int sceneFrame(GameDriver& d, int scene) { return d.root().def().labelFrame("end1") + scene - 1; }

// Waits for scene n's play frame, then for its opening clips to have played
// (the board stands where they leave it).
void awaitScene(GameDriver& d, int scene) {
  within("scene " + std::to_string(scene - 1) + " leads into scene " + std::to_string(scene), [&] {
    d.tickUntil(
        [&] {
          auto* room = dynamic_cast<frame::Room*>(d.find("game"));
          return d.rootFrame() == sceneFrame(d, scene) && room && room->frame() == 2 &&
                 room->bg() && room->bg()->frame() >= 2;
        },
        600);
  });
  d.tick(45);
}

// A part of the board brought into view (a room of one view needs none).
void show(GameDriver& d, const std::string& part) {
  if (d.room().spec().arrows) d.bringIntoView("game.bg." + part);
}

void take(GameDriver& d, const std::string& pickup) {
  show(d, pickup);
  d.tap("game.bg." + pickup);
  d.tap("game.itWin.closeBtn");
}

void give(GameDriver& d, int item, const std::string& target) {
  show(d, target);
  d.drag("game.item" + std::to_string(item) + "mc", "game.bg." + target);
}

void takeAndGive(GameDriver& d, int item, const std::string& target) {
  take(d, "pk" + std::to_string(item));
  give(d, item, target);
}

}  // namespace

const std::map<int, Road>& stageRoads() {
  static const std::map<int, Road> roads = {
      {1, road01}, {2, road02}, {3, road03}, {4, road04}, {5, road05}, {6, road06}, {7, road07},
      {8, road08}, {9, road09}, {10, road10}, {11, road11}, {12, road12}, {13, road13},
      {14, road14}, {15, road15}, {16, road16}, {17, road17}, {18, road18}, {19, road19},
      {20, road20}, {21, road21}, {22, road22}, {23, road23}, {24, road24}, {25, road25},
      {26, road26}, {27, road27}, {28, road28}, {29, road29},
  };
  return roads;
}

void freshStart(GameDriver& d) {
  d.tickUntil([&] { return d.rootLabel() == "home" && d.frame("homeScreen") == 2; }, 400);
  d.tap("homeScreen.stBtn");
  expectRoot(d, "op", "the home screen's start");
  d.tickUntil([&] { return d.rootLabel() != "op"; }, screens::OpeningMovieAnim::kFrames + 10);
  expectRoot(d, "st1", "the opening");
  d.tickUntil([&] { return d.exists("game.tyu.tutoMc.closeBtn"); }, 400);
  d.tap("game.tyu.tutoMc.closeBtn");
  d.awaitPlay();
}

void nextStageFromTheSelect(GameDriver& d, int k) {
  d.tickUntil([&] { return d.visible("game.sc.nextBtn"); }, 200);
  d.tap("game.sc.nextBtn");
  expectRoot(d, "select", "the clear panel's next");
  d.tick();
  const std::string button = "selectScreen.st" + std::to_string(k);
  if (d.frame(button) != 2)
    throw DriveError("stage " + std::to_string(k) + " is not open in the stage select");
  d.tap(button);  // chosen
  d.tap(button);  // and entered
  expectRoot(d, k <= 29 ? "st" + std::to_string(k) : "end1",
             "the stage select's button " + std::to_string(k));
  d.awaitPlay();
}

void finalScenes(GameDriver& d) {
  // Scene 1: the switch, pressed twice; the hero walks on and the old man
  // shows the way.
  within("scene 1", [&] {
    d.tap("game.bg.trigMc");
    d.tap("game.bg.trigMc");
  });
  // Scene 2: the pickaxe on the sand; 3: the extinguisher on the fire; 4:
  // the wind-up boat on the water; 5: the meat in the barrel.
  const struct {
    int item;
    const char* target;
  } oneItem[] = {{54, "sunaMc"}, {55, "honouMc"}, {59, "mizuMc"}, {63, "baruMc"}};
  int scene = 2;
  for (const auto& s : oneItem) {
    awaitScene(d, scene);
    within("scene " + std::to_string(scene), [&] { takeAndGive(d, s.item, s.target); });
    ++scene;
  }
  // Scene 6: the pump to the old man fills the balloon; his bag then holds
  // the pin, and the pin sends the red figure after the thief.
  awaitScene(d, 6);
  within("scene 6", [&] {
    takeAndGive(d, 64, "ojiMc");
    d.tickUntil([&] { return d.frame("game.bg.ojimirvMc") == 2; }, 100);
    take(d, "ojimirvMc");
    give(d, 66, "redMc");
    d.tickUntil([&] { return d.rootLabel() == "end7"; }, 300);
  });
}

void endingToHome(GameDriver& d) {
  using screens::EndingMovieAnim;
  d.tickUntil([&] { return d.frame("endMovie") == EndingMovieAnim::kFrames; },
              EndingMovieAnim::kFrames + 10);
  d.tap("endMovie");
  expectRoot(d, "reb", "a touch on the ending's last frame");
  d.press("endScreen.homeBtn");
  expectRoot(d, "home", "the last screen's home button");
}

void playWholeGame(GameDriver& d, const JourneySteps& steps) {
  within("the way in", [&] { freshStart(d); });
  for (int k = 1; k <= 29; ++k) {
    within("stage " + std::to_string(k), [&] {
      if (k > 1) nextStageFromTheSelect(d, k);
      auto road = stageRoads().find(k);
      if (road == stageRoads().end()) throw DriveError("no road written");
      road->second(d);
      if (d.frame("game.sc") != 2) throw DriveError("the road ends without the clear panel");
    });
    if (steps.cleared) steps.cleared(k);
  }
  within("the way into the final stage", [&] { nextStageFromTheSelect(d, 30); });
  if (steps.finalStage) steps.finalStage();
  within("the final scenes", [&] { finalScenes(d); });
  if (steps.ending) steps.ending();
  within("the ending", [&] { endingToHome(d); });
}

}  // namespace drive
