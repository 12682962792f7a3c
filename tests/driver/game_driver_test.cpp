// The driver on the whole game, on a board of three parts, one in each view:
// bringing a part into view from where the board really stands, naming the
// panel on top, sliding off a press button, and telling why a part cannot
// be tapped.
#include "testing/game_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/board.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace {

using drive::DriveError;
using drive::GameDriver;
using drive::Reach;

const rt::ClipDef& partDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::boxDef("ViewPart", 1, 120, 120, 0x6a994eff, "part");
    c.staysPut = true;
    return c;
  }();
  return d;
}

// Parts "near", "mid" and "far" in views 1, 2 and 3, each counting its taps;
// "quiet" beside "near" takes touches but nobody listens on it.
class ViewsBoard : public frame::Board {
 public:
  ViewsBoard() : Board(def(), spec()) {}
  int taps = 0;

  static const rt::ClipDef& def() {
    static const rt::ClipDef d = [] {
      rt::ClipDef c;
      c.className = "Stage2Board";
      c.frames = 2;
      auto part = [] { return std::make_shared<rt::Clip>(partDef()); };
      c.children.push_back(shell::place("near", 1, 2, 200, 500, 1, part));
      c.children.push_back(shell::place("mid", 1, 2, 624 + 200, 500, 2, part));
      c.children.push_back(shell::place("far", 1, 2, 1250 + 200, 500, 3, part));
      c.children.push_back(shell::place("quiet", 1, 2, 200, 700, 4, part));
      return c;
    }();
    return d;
  }
  static frame::BoardSpec spec() {
    frame::BoardSpec s;
    s.door.clear();
    return s;
  }

 protected:
  void listenOwn() override {
    for (const char* p : {"near", "mid", "far"})
      listen(child(p), std::string(p) + "TouchEnd", [this](const rt::Touch&) { ++taps; });
  }
};

class OnTheGame : public ::testing::Test {
 protected:
  void SetUp() override {
    d.toHome();
    d.enterStage(2);
  }
  ViewsBoard& board() { return dynamic_cast<ViewsBoard&>(d.board()); }
  double boardX() { return d.get("game.bg").x; }

  shell::Catalog::Override board_{shell::catalog(), "Stage2Board",
                                  [] { return rt::make<ViewsBoard>(); }};
  GameDriver d;
};

TEST_F(OnTheGame, BringsAPartIntoViewFromWhereTheBoardStands) {
  EXPECT_EQ(d.reach("game.bg.far"), Reach::OffScreen);
  d.bringIntoView("game.bg.far");
  EXPECT_EQ(boardX(), -1250);
  d.tap("game.bg.far");
  EXPECT_EQ(board().taps, 1);
  d.bringIntoView("game.bg.near");
  EXPECT_EQ(boardX(), 0);
  d.bringIntoView("game.bg.near");  // already there: no step
  EXPECT_EQ(d.room().stflag, 1);

  // A scene moved the board without the view number: one step, not two.
  d.get("game.bg").x = -624;
  board().btnOn();
  d.bringIntoView("game.bg.far");
  EXPECT_EQ(boardX(), -1250);
  EXPECT_EQ(d.room().stflag, 3);
}

TEST_F(OnTheGame, BringingIntoViewFailsWhenTheArrowsAreGone) {
  board().Reset();  // the arrows end with the attempt
  try {
    d.bringIntoView("game.bg.mid");
    ADD_FAILURE() << "brought into view without arrows";
  } catch (const DriveError& e) {
    EXPECT_EQ(e.kind(), Reach::OffScreen);
    EXPECT_NE(std::string(e.what()).find("game.rightBtn"), std::string::npos) << e.what();
  }
  EXPECT_EQ(boardX(), 0);
}

TEST_F(OnTheGame, NamesThePanelOnTop) {
  auto open = [&](const char* path) { dynamic_cast<rt::Clip&>(d.get(path)).jumpStop(2); };
  EXPECT_EQ(d.topPanel(), "");
  open("game.itWin");
  EXPECT_EQ(d.topPanel(), "item window");
  open("game.gover");
  EXPECT_EQ(d.topPanel(), "failure overlay");
  open("game.sc");
  EXPECT_EQ(d.topPanel(), "clear panel");
  open("me");
  EXPECT_EQ(d.topPanel(), "menu");
  open("hint");
  EXPECT_EQ(d.topPanel(), "hint");
  d.tick();
  d.tap("hint.closeBtn");
  EXPECT_EQ(d.topPanel(), "menu");
}

TEST_F(OnTheGame, SlidingOffThePressedMenuButtonOpensNothing) {
  d.press("game.meBtn");
  EXPECT_EQ(d.frame("game.meBtn"), 2);
  d.slideOff("game.meBtn");
  EXPECT_EQ(d.frame("game.meBtn"), 1);
  EXPECT_EQ(d.frame("me"), 1);
  EXPECT_EQ(board().taps, 0) << "the lift lands where nobody listens";
  d.slideOff("game.meBtn");  // presses first when no touch is down
  EXPECT_EQ(d.frame("me"), 1);
  d.tap("game.meBtn");
  EXPECT_EQ(d.frame("me"), 2);
}

TEST_F(OnTheGame, TellsWhyAPartCannotBeTapped) {
  EXPECT_EQ(d.reach("game.bg.near"), Reach::Touchable);
  EXPECT_EQ(d.reach("game.bg.quiet"), Reach::NotListening);
  EXPECT_EQ(d.reach("game.bg.mid"), Reach::OffScreen);
  EXPECT_EQ(d.reach("game.bg.gone"), Reach::Missing);
  EXPECT_EQ(d.reach("game.leftBtn"), Reach::Hidden);
  d.engine().setMode(rt::InputMode::Gesture);
  EXPECT_EQ(d.reach("game.bg.near"), Reach::NotListening) << "touch ends are not delivered";
  EXPECT_EQ(d.reach("game.meBtn"), Reach::Touchable) << "a press button hears presses in any mode";
  d.engine().setMode(rt::InputMode::TouchPoint);
  d.tap("game.meBtn");
  EXPECT_EQ(d.reach("game.bg.near"), Reach::Covered);
  try {
    d.tap("game.bg.near");
    ADD_FAILURE() << "tapped under the menu";
  } catch (const DriveError& e) {
    EXPECT_EQ(e.kind(), Reach::Covered);
    EXPECT_NE(std::string(e.what()).find("by 'me"), std::string::npos) << e.what();
  }
}

}  // namespace
