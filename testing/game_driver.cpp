/*
 * Steers the complete game from a test: it starts the program, sends the root to a stage or scene,
 * and ticks until play can begin. The wait looks the room up by its path on each try, so it holds
 * while the root swaps one room for another. On top of the base driver's taps it steps the board
 * sideways with the two arrows, and it reports the tray's items and the panel lying on top. A view
 * or part that the arrows cannot bring up ends in a DriveError.
 */
#include "testing/game_driver.h"

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/room.h"
#include "game/game.h"

namespace drive {

GameFactory theGame(shell::Settings settings) {
  // The settings are captured by value, so the factory can be called after the caller's own copy
  // is gone.
  return [settings](const platform::Services& s) { return game::makeRoot(s, settings); };
}

GameDriver::GameDriver(Options opt, shell::Settings settings)
    : Driver(theGame(std::move(settings)), std::move(opt)) {
  // The query holds this object's address, so the driver must stay where it was built.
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

void GameDriver::enterScene(int n) {
  if (root().frame() < root().def().labelFrame("home")) toHome();
  // The scenes stand on consecutive frames: n = 1 gives the frame of "end1" itself, n = 3 the
  // second one after it.
  root().jumpStop(root().def().labelFrame("end1") + n - 1);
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
  // At most three taps each way, so an arrow that does nothing ends in the DriveError below
  // instead of an endless loop.
  for (int guard = 0; room().stflag < n && guard < 3; ++guard) tap("game.rightBtn");
  for (int guard = 0; room().stflag > n && guard < 3; ++guard) tap("game.leftBtn");
  if (room().stflag != n) throw DriveError("could not step to view " + std::to_string(n));
}

void GameDriver::bringIntoView(std::string_view path) { bringIntoView(get(path), std::string(path)); }

void GameDriver::bringIntoView(rt::Node& part, const std::string& what) {
  const double w = 640;
  rt::Ref<rt::Node> keep(&part);
  for (int step = 0;; ++step) {
    if (!keep) throw DriveError("'" + what + "' left the display while stepping to it", Reach::Missing);
    rt::Rect b = part.screenBounds();
    if (b.empty())
      throw DriveError("'" + what + "' draws nothing and cannot be brought into view", Reach::DrawsNothing);
    const double cx = (b.l + b.r) / 2;
    const bool fits = b.r - b.l <= w;
    // A part from 600 to 700 fits the width but sticks out, so the board steps; one from -100 to
    // 700 is too wide, and its centre at 300 is enough.
    if (fits ? (b.l >= 0 && b.r <= w) : (cx >= 0 && cx < w)) return;
    // Tested after the bounds, so the place reached by the third tap still counts.
    if (step == 3) throw DriveError("'" + what + "' is still off screen after three steps", Reach::OffScreen);
    // Left of the screen: the board has to move right, which the left arrow does.
    const bool left = fits ? b.l < 0 : cx < 0;
    const char* arrow = left ? "game.leftBtn" : "game.rightBtn";
    try {
      tap(arrow);
    } catch (const DriveError& e) {
      throw DriveError("'" + what + "' is off screen and the arrow cannot be tapped: " + e.what(),
                       Reach::OffScreen);
    }
    rt::Rect after = part.screenBounds();
    if (after.l == b.l)
      throw DriveError("'" + what + "' is off screen and " + arrow + " does not move it", Reach::OffScreen);
  }
}

std::string GameDriver::topPanel() {
  struct Panel {
    const char* path;
    const char* what;
  };
  static constexpr Panel kPanels[] = {{"game.itWin", "item window"}, {"game.gover", "failure overlay"},
                                      {"game.sc", "clear panel"},    {"game.tyu", "tutorial"},
                                      {"me", "menu"},                {"hint", "hint"}};
  std::vector<std::pair<rt::Node*, const char*>> open;
  for (const Panel& p : kPanels) {
    // A missing path gives a null cast and is passed over; a panel on frame 1 counts as closed.
    auto* c = dynamic_cast<rt::Clip*>(find(p.path));
    if (c && c->frame() >= 2 && visible(p.path) && !c->screenBounds().empty()) open.emplace_back(c, p.what);
  }
  // The last one met in display order lies on top.
  std::string top;
  root().forEach([&](rt::Node& n) {
    for (auto& [node, what] : open)
      if (node == &n) top = what;
  });
  return top;
}

}  // namespace drive
