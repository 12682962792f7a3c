#include "testing/game_driver.h"

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/room.h"
#include "game/game.h"

namespace drive {

GameFactory theGame(shell::Settings settings) {
  return [settings](const platform::Services& s) { return game::makeRoot(s, settings); };
}

GameDriver::GameDriver(Options opt, shell::Settings settings)
    : Driver(theGame(std::move(settings)), std::move(opt)) {
  setTrayQuery([this] { return trayNames(); });
}

void GameDriver::toHome() {
  tickUntil([this] { return rootLabel() == "home"; });
}

void GameDriver::awaitPlay() {
  tickUntil([this] {
    auto* room = dynamic_cast<frame::Room*>(find("game"));
    auto* board = room ? room->bg() : nullptr;
    return room && room->frame() == 2 && board && board->frame() >= 2;
  });
}

void GameDriver::enterStage(int k) {
  // Before "home" the start-up wait is still to come and would take the root
  // away from the stage: start up first, as a player always does.
  if (root().frame() < root().def().labelFrame("home")) toHome();
  root().jumpStop("st" + std::to_string(k));
  awaitPlay();
}

std::vector<std::string> GameDriver::trayNames() {
  std::vector<std::string> out;
  auto* room = dynamic_cast<frame::Room*>(find("game"));
  if (!room) return out;
  for (auto& r : room->itemMcList)
    if (frame::DragItem* it = r.get()) out.push_back(it->kind().name);
  return out;
}

frame::Room& GameDriver::room() {
  auto* r = dynamic_cast<frame::Room*>(&get("game"));
  if (!r) throw DriveError("the root's 'game' is not a room");
  return *r;
}

frame::Board& GameDriver::board() {
  frame::Board* b = room().bg();
  if (!b) throw DriveError("the room holds no board on frame " + std::to_string(room().frame()));
  return *b;
}

void GameDriver::toView(int n) {
  for (int guard = 0; room().stflag < n && guard < 3; ++guard) tap("game.rightBtn");
  for (int guard = 0; room().stflag > n && guard < 3; ++guard) tap("game.leftBtn");
  if (room().stflag != n) throw DriveError("could not step to view " + std::to_string(n));
}

}  // namespace drive
