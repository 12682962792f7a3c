// What stands over the failure overlay: a hint bought from it shows its text
// and its close button above the overlay's row of buttons, which stay clear.
#include <gtest/gtest.h>

#include <string>

#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

TEST(PanelLayout, HintOverTheFailureOverlayLeavesItsButtonsClear) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(2);
  // What a failure animation does at its last frame, the overlay's entrance,
  // then what a completed hint video does.
  dynamic_cast<rt::Clip&>(d.get("game.gover")).jumpStop(2);
  d.tick(60);
  shell::app(d.root()).hint()->jumpStop(2);
  ASSERT_EQ(d.frame("hint"), 2);
  for (const char* b : {"beBtn", "reBtn", "hintBtn"}) {
    const std::string path = std::string("game.gover.gmc.") + b;
    const rt::Rect button = d.get(path).screenBounds();
    ASSERT_FALSE(button.empty()) << path;
    EXPECT_FALSE(d.get("hint.closeBtn").screenBounds().overlaps(button)) << path;
    EXPECT_FALSE(d.get("hint.bun").screenBounds().overlaps(button)) << path;
  }
  // The hint closes, and the overlay's buttons answer again.
  d.tap("hint.closeBtn");
  EXPECT_EQ(d.frame("hint"), 1);
  d.tap("game.gover.gmc.reBtn");
  EXPECT_EQ(d.frame("game"), 1) << "retry starts the attempt again";
}

}  // namespace
