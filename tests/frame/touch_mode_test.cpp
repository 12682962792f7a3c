// The album leaves input in gesture mode; whatever comes after it answers
// touches again: the room's play frame and the in-stage menu switch input
// back to touch points.
#include <gtest/gtest.h>

#include <string>

#include "frame/controls.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "testing/game_driver.h"

namespace {

using drive::GameDriver;

// Home, the stage select, the album and back through its own back control:
// the road that leaves gesture mode behind.
void visitAlbum(GameDriver& d) {
  d.toHome();
  d.root().jumpStop("select");
  d.tick();
  d.tap("selectScreen.album");
  ASSERT_EQ(d.rootLabel(), "album");
  ASSERT_EQ(d.engine().mode(), rt::InputMode::Gesture);
  d.tap("albumScreen.ss.backBtn");
  ASSERT_EQ(d.rootLabel(), "select");
}

// Picks stage button k on the select screen and enters it.
void enterFromSelect(GameDriver& d, int k) {
  const std::string b = "selectScreen.st" + std::to_string(k);
  d.tap(b);
  d.tap(b);
}

struct Stage {
  const char* name;
  int stage;
};

void PrintTo(const Stage& s, std::ostream* os) { *os << s.name; }

class AfterTheAlbum : public ::testing::TestWithParam<Stage> {};

TEST_P(AfterTheAlbum, TheRoomsControlsAndTheMenuAnswer) {
  GameDriver d;
  const int k = GetParam().stage;
  d.sim().stores().open("tapdoor").put("stc" + std::to_string(k), true);
  visitAlbum(d);
  enterFromSelect(d, k);
  ASSERT_EQ(d.rootLabel(), "st" + std::to_string(k));
  d.tickUntil([&] { return d.frame("game") == 2; }, 200);
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
  d.tick(2);

  d.tap("game.meBtn");
  ASSERT_EQ(d.frame("me"), 2);
  d.tick();
  d.tap("me.closeBtn");
  EXPECT_EQ(d.frame("me"), 1);
  d.tap("game.meBtn");
  d.tap("me.home");
  EXPECT_EQ(d.rootLabel(), "home");
}

// Stage 2 is built; 3 is not (its menu button acts on a touch end), nor is
// 13 (it acts on a click, and sets no input mode itself).
INSTANTIATE_TEST_SUITE_P(Stages, AfterTheAlbum,
                         ::testing::Values(Stage{"Built", 2}, Stage{"NotBuiltYet", 3},
                                           Stage{"NotBuiltClickMenu", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// A final-scene room: its start animation, then a play frame with the menu
// button only.
class FinalRoom : public frame::Room {
 public:
  FinalRoom() : Room(def(), spec()) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = [] {
      rt::ClipDef c;
      c.className = "Stage30Scene1Room";
      c.frames = 2;
      c.children.push_back(
          shell::place("startMc", 1, 1, 0, 0, 0, rt::maker<frame::RoomStartAnim>()));
      c.children.push_back(shell::place("meBtn", 2, 2, frame::kMenuButtonArea.l,
                                        frame::kMenuButtonArea.t, 1,
                                        rt::maker<frame::RoomMenuButton>()));
      return c;
    }();
    return d;
  }
  static frame::RoomSpec spec() {
    frame::RoomSpec s;
    s.startView = 0;
    s.clearPanel = false;
    s.arrows = false;
    return s;
  }
};

TEST(FinalScene, AfterTheAlbumItsPlayFrameAnswers) {
  shell::Catalog::Override room(shell::catalog(), "Stage30Scene1Room",
                                [] { return rt::make<FinalRoom>(); });
  GameDriver d;
  d.sim().stores().open("tapdoor").put("stc30", true);
  visitAlbum(d);
  enterFromSelect(d, 30);
  ASSERT_EQ(d.rootLabel(), "end1");
  d.tickUntil([&] { return d.frame("game") == 2; }, 200);
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
  d.tap("game.meBtn");
  ASSERT_EQ(d.frame("me"), 2);
  d.tap("me.closeBtn");
  EXPECT_EQ(d.frame("me"), 1);
}

TEST(FinalScene, AfterTheAlbumTheMenuAnswersWhereNoRoomIsBuilt) {
  GameDriver d;
  d.sim().stores().open("tapdoor").put("stc30", true);
  visitAlbum(d);
  enterFromSelect(d, 30);
  ASSERT_EQ(d.rootLabel(), "end1");
  // Opened as a final scene's menu button will open it.
  shell::app(d.root()).me()->jumpStop(2);
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
  d.tick();
  d.tap("me.closeBtn");
  EXPECT_EQ(d.frame("me"), 1);
  shell::app(d.root()).me()->jumpStop(2);
  d.tap("me.home");
  EXPECT_EQ(d.rootLabel(), "home");
}

}  // namespace
