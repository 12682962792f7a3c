// The driver on the whole game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/settings.h"
#include "testing/driver.h"

namespace frame {
class Board;
class Room;
}  // namespace frame

namespace drive {

// The factory of the real game.
GameFactory theGame(shell::Settings settings = {});

class GameDriver : public Driver {
 public:
  explicit GameDriver(Options opt = {}, shell::Settings settings = {});

  // Runs the start-up to the home screen (the wait, "init", the start clip).
  void toHome();
  // Starts up to "home" when the root is not past it yet, sends the root to
  // stage k as the stage select does, and ticks until the
  // room's play frame stands and the board has run its initialisation.
  void enterStage(int k);
  // Final scene n (1..6): the root to its frame ("end1" and the five after
  // it), then ticks as enterStage does.
  void enterScene(int n);
  // Ticks until the room's play frame stands again after a restart or retry.
  void awaitPlay();
  // Names of the tray's items, left to right.
  std::vector<std::string> trayNames();
  // The current room and its board (DriveError when the root holds none).
  frame::Room& room();
  frame::Board& board();
  // Steps to view n with the arrows, as a person would.
  void toView(int n);
  // Steps the board with the arrows until the part lies on screen (wholly, or
  // for a part wider than the screen its centre), choosing the way from where
  // the board stands now. DriveError when the part draws nothing, or the
  // arrows cannot be tapped or do not move it.
  void bringIntoView(std::string_view path);
  void bringIntoView(rt::Node& part, const std::string& what);
  // The panel or overlay shown on top, by what it is: "hint", "menu",
  // "tutorial", "clear panel", "failure overlay", "item window"; empty when
  // none shows.
  std::string topPanel();
};

}  // namespace drive
