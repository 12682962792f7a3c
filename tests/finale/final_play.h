// The final stage played through the driver: entering a scene, taking and
// giving its items, waiting for the next scene.
#pragma once

#include <string>

#include "../stages/stage_play.h"
#include "frame/board.h"
#include "frame/room.h"
#include "testing/game_driver.h"

namespace finalplay {

class FinalStage : public stageplay::StagePlay {
 public:
  int sceneFrame(int scene) { return d.root().def().labelFrame("end1") + scene - 1; }
  void enter(int scene) {
    d.toHome();
    d.enterScene(scene);
    settle();
  }
  // The scene's opening clips have played (the board stands where they leave it).
  void settle() { d.tick(45); }
  void awaitScene(int scene) {
    d.tickUntil(
        [&] {
          auto* room = dynamic_cast<frame::Room*>(d.find("game"));
          return d.rootFrame() == sceneFrame(scene) && room && room->frame() == 2 &&
                 room->bg() && room->bg()->frame() >= 2;
        },
        600);
    ASSERT_EQ(d.rootFrame(), sceneFrame(scene));
    settle();
  }
  // A part of the board brought into view (a room of one view needs none).
  void show(const std::string& part) {
    if (room().spec().arrows) d.bringIntoView("game.bg." + part);
  }
  void take(const std::string& pickup) {
    show(pickup);
    d.tap("game.bg." + pickup);
    d.tap("game.itWin.closeBtn");
  }
  void give(int item, const std::string& target) {
    show(target);
    d.drag("game.item" + std::to_string(item) + "mc", "game.bg." + target);
  }
  void takeAndGive(int item, const std::string& target) {
    take("pk" + std::to_string(item));
    give(item, target);
  }
  int part(const std::string& name) { return d.frame("game.bg." + name); }
  // The attempt has ended: tray emptied, the bar ended, the menu button
  // hidden, and the arrows ended where the room has them.
  void expectEnded() {
    EXPECT_TRUE(d.trayNames().empty());
    if (d.exists("game.leftBtn")) {
      EXPECT_EQ(d.frame("game.leftBtn"), 2);
      EXPECT_EQ(d.frame("game.rightBtn"), 2);
    }
    EXPECT_EQ(d.frame("game.botmb"), 2);
    EXPECT_FALSE(d.visible("game.meBtn"));
  }
  bool playing(const std::string& track) {
    for (const std::string& f : d.musicPlaying())
      if (f == track) return true;
    return false;
  }
};

}  // namespace finalplay
