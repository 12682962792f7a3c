// The room, its tray and views, the arrows, the item window, the menu button
// and the board protocol, played through the driver on a fixture board.
#include <gtest/gtest.h>

#include <optional>

#include "frame/declare.h"

#include "frame/controls.h"
#include "frame/press_button.h"
#include "tests/frame/attempt_fixture.h"

namespace {

using drive::DriveError;
using fixture::Attempt;
using fixture::Config;
using fixture::config;
using fixture::pickups;

// Enters by jumping the root to "st2" instead of through enterStage, so that the room can be
// looked at while its start animation is still on frame 1.
TEST_F(Attempt, StartAnimationThenAFreshPlayFrame) {
  config() = Config{};
  d.toHome();
  // Starting from Gesture gives the last check its meaning: TouchPoint at the end must then have
  // been set by the stage, not left over from before.
  d.engine().setMode(rt::InputMode::Gesture);  // as the album leaves it
  d.root().jumpStop("st2");
  EXPECT_EQ(d.frame("game"), 1);
  EXPECT_TRUE(d.visible("game.startMc"));
  EXPECT_FALSE(d.exists("game.bg"));
  EXPECT_FALSE(d.exists("game.meBtn"));
  EXPECT_THROW(d.tap("game.meBtn"), DriveError);
  // The frame shown by the jump counts as the first of the 60. After 58 ticks the 59th is on show,
  // so one more tick reaches the end and takes the room to frame 2.
  d.tick(58);
  EXPECT_EQ(d.frame("game"), 1) << "the start animation runs its 60 frames";
  d.tick(1);
  ASSERT_EQ(d.frame("game"), 2);

  EXPECT_EQ(room().stflag, 1);
  EXPECT_EQ(d.get("game.bg").x, 0);
  EXPECT_EQ(d.frame("game.bg"), 1) << "the board initialises one tick after it is built";
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.meBtn"));
  EXPECT_EQ(d.frame("game.itWin"), 1);
  EXPECT_EQ(d.frame("game.gover"), 1);
  EXPECT_EQ(d.frame("game.botmb"), 1);
  EXPECT_TRUE(room().itemMcList.empty());

  // The board's own first tick is what sets dflag to 1 and switches the input mode, so neither can
  // be relied on in the tick that builds it.
  d.tick(1);
  EXPECT_EQ(d.frame("game.bg"), 2);
  EXPECT_EQ(board().dflag, 1);
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
}

// Slots start at x 80 and lie 120 apart, all at y 980, so the item at index n rests at 80 + 120n.
TEST_F(Attempt, TrayLaysOutOnEveryReleaseAndConsume) {
  enter(pickups({"fxPlain", "fxDecoy", "fxStep"}));
  // Both calls are made on an empty tray, which each must accept without effect.
  room().setup();  // empty: nothing to do
  room().itReset();
  take(0);
  take(1);
  take(2);
  EXPECT_EQ(d.tray(), (std::vector<std::string>{"fxPlain", "fxDecoy", "fxStep"}));
  EXPECT_EQ(trayX(), (std::vector<double>{80, 200, 320}));
  for (auto& r : room().itemMcList) EXPECT_EQ(r->y, 980);

  dropAt("fxDecoy", 320, 600);  // the middle one, released away
  EXPECT_EQ(trayX(), (std::vector<double>{80, 200, 320}));

  // Taking out index 0 moves the others down one slot: fxDecoy from 200 to 80, fxStep from 320 to
  // 200.
  d.drag("game.fxPlain", "game.bg.aMc");  // the first one, consumed
  EXPECT_EQ(d.frame("game.bg.aMc"), 2);
  EXPECT_EQ(d.tray(), (std::vector<std::string>{"fxDecoy", "fxStep"}));
  EXPECT_EQ(trayX(), (std::vector<double>{80, 200}));
  // Counts the items in the room apart from the tray list, so an item dropped from the list but
  // left on screen would show up here.
  EXPECT_EQ(itemsInRoom(), 2);
}

TEST_F(Attempt, ItResetConsumesExactlyTheTray) {
  enter(pickups({"fxPlain", "fxDecoy", "fxStep"}));
  take(0);
  take(1);
  take(2);
  // The handle is taken before the reset because the tray has no item 0 afterwards. It turns false
  // once the item is freed, which an empty list alone would not prove.
  rt::Ref<frame::DragItem> first = item(0);
  room().itReset();
  EXPECT_TRUE(room().itemMcList.empty());
  EXPECT_EQ(itemsInRoom(), 0);
  EXPECT_FALSE(first);
}

// The three views put the board at x 0, -624 and -1250, with stflag 1, 2 and 3. The steps are 624
// and then 626 wide, so a position can't be worked out as a multiple of one width.
TEST_F(Attempt, ArrowsStepTheViewsByTheBoardsPosition) {
  enter();
  d.tap("game.rightBtn");
  EXPECT_EQ(d.get("game.bg").x, -624);
  EXPECT_EQ(room().stflag, 2);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
  d.tap("game.rightBtn");
  EXPECT_EQ(d.get("game.bg").x, -1250);
  EXPECT_EQ(room().stflag, 3);
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  // The driver refuses to tap what is hidden, so the arrow is forced visible to reach its handler.
  // The handler must itself stop at the last view, whatever the arrow looks like.
  d.get("game.rightBtn").visible = true;  // shown by something else: still no step
  d.tap("game.rightBtn");
  EXPECT_EQ(d.get("game.bg").x, -1250);

  d.tap("game.leftBtn");
  EXPECT_EQ(d.get("game.bg").x, -624);
  EXPECT_EQ(room().stflag, 2);
  d.tap("game.leftBtn");
  EXPECT_EQ(d.get("game.bg").x, 0);
  EXPECT_EQ(room().stflag, 1);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  d.get("game.leftBtn").visible = true;
  d.tap("game.leftBtn");
  EXPECT_EQ(d.get("game.bg").x, 0);

  // A scene animation moved the board without changing stflag: btnOn follows
  // stflag, the arrows step from the board's x.
  d.get("game.bg").x = -624;
  // stflag is still 1 here while the board stands at the second view, so btnOn shows the arrows of
  // view 1: right on, left off.
  board().btnOn();
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_FALSE(d.visible("game.leftBtn"));
  // The step goes from -624 to -1250 and writes stflag 3, not 2, so one press of an arrow brings
  // the view number back in line with the position.
  d.tap("game.rightBtn");
  EXPECT_EQ(d.get("game.bg").x, -1250);
  EXPECT_EQ(room().stflag, 3);

  // Out of range: btnOn changes nothing.
  room().stflag = 7;
  // No view has number 7, so the arrows keep what the last step to view 3 gave them: left on,
  // right off.
  board().btnOn();
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
}

// Reset moves both arrows to frame 2, and it is that frame, not visibility, that disables them.
// btnOn can make the right arrow visible again and a tap on it is still refused.
TEST_F(Attempt, ArrowsAreInertOnceTheAttemptEnded) {
  enter();
  board().Reset();
  EXPECT_EQ(d.frame("game.leftBtn"), 2);
  EXPECT_EQ(d.frame("game.rightBtn"), 2);
  board().btnOn();  // a scene animation handing control back after the end
  EXPECT_TRUE(d.visible("game.rightBtn"));
  EXPECT_THROW(d.tap("game.rightBtn"), DriveError);
  EXPECT_EQ(d.get("game.bg").x, 0);
  EXPECT_EQ(room().stflag, 1);
}

// Opening the window hides both arrows and closing it gives them back. View 2 is used because it
// is the one view with both arrows on, so a lost arrow would be noticed.
TEST_F(Attempt, ItemWindowShowsThePictureAndHoldsTheArrows) {
  enter(pickups({"fxPlain", "fxDecoy"}));
  d.tap("game.rightBtn");  // view 2: both arrows
  d.tap("game.rightBtn");
  d.tap("game.leftBtn");
  ASSERT_EQ(room().stflag, 2);
  d.get("game.bg").x = 0;  // the pickups stand in view 1; the view number stays 2

  d.tap("game.bg.pick0");
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 7);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  EXPECT_EQ(count("getSE"), 1);

  // The picture goes from 7 to 8, but getSE stays at one: the sound belongs to opening the window,
  // not to each pickup.
  d.tap("game.bg.pick1");  // while open: only the picture changes
  EXPECT_EQ(d.frame("game.itWin"), 2);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 8);
  EXPECT_EQ(count("getSE"), 1);
  EXPECT_FALSE(d.visible("game.leftBtn"));
  EXPECT_FALSE(d.visible("game.rightBtn"));
  EXPECT_EQ(d.tray().size(), 2u) << "new items lie above the window";

  // Both arrows return although the board stands at x 0, where view 1 would have the right one
  // alone. Closing therefore goes by stflag, which is still 2.
  d.tap("game.itWin.closeBtn");
  EXPECT_EQ(d.frame("game.itWin"), 1);
  EXPECT_FALSE(d.exists("game.itWin.closeBtn"));
  EXPECT_TRUE(d.visible("game.leftBtn"));
  EXPECT_TRUE(d.visible("game.rightBtn"));
}

TEST_F(Attempt, MenuButtonPressLookAndTouchEndOpensTheMenu) {
  enter();
  auto [mx, my] = d.touchPoint("game.meBtn");
  // Pressed, then dragged off: back to its normal look, menu not opened.
  d.press("game.meBtn");
  EXPECT_EQ(d.frame("game.meBtn"), 2);
  EXPECT_EQ(count("ClickSE"), 1);
  // Moving off the button is enough to restore frame 1. The finger is still down at this point,
  // and the later lift over empty space must not open the menu.
  d.engine().touchMove(0, 320, 600);
  EXPECT_EQ(d.frame("game.meBtn"), 1);
  d.engine().touchUp(0, 320, 600);
  EXPECT_EQ(d.frame("me"), 1);

  // A touch that began elsewhere and ends on the button: StageRoom acts on
  // touch end.
  d.engine().touchDown(0, 320, 600);
  // The finger went down away from the button, so sliding onto it is not a press: the menu opens
  // at the lift, without a second ClickSE.
  d.engine().touchMove(0, mx, my);
  d.engine().touchUp(0, mx, my);
  EXPECT_EQ(d.frame("me"), 2);
  EXPECT_EQ(count("ClickSE"), 1) << "only a press on the button sounds";
}

// A room of a stage's own, as the stage declares it.
shell::Catalog::Factory roomOf(frame::RoomSpec s) {
  // The spec is captured by value, since the factory is called later, when the room is built, and
  // s is gone by then.
  return [s] { return rt::make<frame::Room>(frame::stageRoomDef(s), s); };
}
// The class name is built from the stage number, so 23 gives "Stage23Room", the same name the
// tests register the factory under.
frame::RoomSpec clickRoom(int stage, bool transition = false) {
  frame::RoomSpec s;
  s.stage = stage;
  s.className = "Stage" + std::to_string(stage) + "Room";
  s.menu = frame::MenuEvent::Click;
  s.transition = transition;
  return s;
}

// The same slide onto the button that opens the menu in a touch-end room must do nothing here,
// because a click needs both the press and the lift on the button.
TEST_F(Attempt, MenuButtonActsOnClickInTheOtherRooms) {
  shell::Catalog::Override b23(shell::catalog(), "Stage23Board",
                               [] { return rt::make<fixture::Board>(); });
  shell::Catalog::Override r23(shell::catalog(), "Stage23Room", roomOf(clickRoom(23)));
  config() = Config{};
  d.toHome();
  d.enterStage(23);
  auto [mx, my] = d.touchPoint("game.meBtn");
  d.engine().touchDown(0, 320, 600);
  d.engine().touchMove(0, mx, my);
  d.engine().touchUp(0, mx, my);
  EXPECT_EQ(d.frame("me"), 1) << "no click: the press was elsewhere";
  d.press("game.meBtn");
  d.release("game.meBtn");
  EXPECT_EQ(d.frame("me"), 2);
  EXPECT_EQ(d.frame("game.meBtn"), 1);
  // A total of one shows that the earlier slide made no sound either.
  EXPECT_EQ(count("ClickSE"), 1);
}

TEST_F(Attempt, RoomClassesByStage) {
  auto fixtureBoard = [] { return rt::make<fixture::Board>(); };
  shell::Catalog::Override b13(shell::catalog(), "Stage13Board", fixtureBoard);
  shell::Catalog::Override b23(shell::catalog(), "Stage23Board", fixtureBoard);
  shell::Catalog::Override b5(shell::catalog(), "Stage5Board", fixtureBoard);
  // The optionals let an override be created inside an if and still live to the end of the test,
  // past the loop that enters the stages.
  std::optional<shell::Catalog::Override> r13, r23;
  if (!frame::declaredStage(13))
    r13.emplace(shell::catalog(), "Stage13Room", roomOf(clickRoom(13, true)));
  if (!frame::declaredStage(23)) r23.emplace(shell::catalog(), "Stage23Room", roomOf(clickRoom(23)));
  struct Row {
    int stage;
    bool tyu, tenkanMc;
    rt::Ev menu;
  };
  // Of these four stages, tyu belongs to stage 1 and tenkanMc to stage 13. Stage 5 is the one
  // whose menu button acts on touch end.
  const Row rows[] = {{1, true, false, rt::Ev::Click},
                      {13, false, true, rt::Ev::Click},
                      {23, false, false, rt::Ev::Click},
                      {5, false, false, rt::Ev::TouchEnd}};
  d.toHome();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stage);
    d.enterStage(r.stage);
    EXPECT_EQ(d.exists("game.tyu"), r.tyu);
    EXPECT_EQ(d.exists("game.tenkanMc"), r.tenkanMc);
    EXPECT_TRUE(d.exists("game.sc"));
    // The handler is named "onClick" for either event, so the name can't tell the rooms apart and
    // the event has to be part of the question.
    EXPECT_TRUE(d.engine().has(d.find("game.meBtn"), r.menu, "onClick"));
    d.root().jumpStop("home");
  }
}

TEST_F(Attempt, TheTutorialShowsOnEveryAttemptUntilClosedOnce) {
  d.toHome();
  d.enterStage(1);
  EXPECT_EQ(d.frame("game.tyu"), 2);
  room().jumpStop(1);  // retry
  // A retry goes back through the start animation, so the room must reach play again before the
  // tutorial's frame is read.
  d.awaitPlay();
  EXPECT_EQ(d.frame("game.tyu"), 2);
  // Written straight into the store, without touching the tutorial. The attempt already running is
  // not checked; the next one reads the flag and leaves tyu on frame 1.
  shell::store(d.root()).put("opflag", true);
  room().jumpStop(1);
  d.awaitPlay();
  EXPECT_EQ(d.frame("game.tyu"), 1);
}

TEST_F(Attempt, PressButtonStyles) {
  struct Row {
    const char* what;
    frame::PressStyle style;
    int afterRelease;
    // Each entry is the handler's name and the button's frame at the moment it ran, so "press@1"
    // means it acted before the button showed its on look.
    std::vector<std::string> log;
    int clicks;
  };
  // Going by the results, the four flags are: sound on press, act before showing on, have a
  // release handler, and return to frame 1 on release. An empty style behaves as if all four were
  // set.
  const std::vector<Row> rows{
      {"plain", {}, 1, {"press@1", "release@1"}, 1},
      {"acts after showing on", {true, false, true, true}, 1, {"press@2", "release@1"}, 1},
      {"stays on after a release", {true, true, true, false}, 2, {"press@1", "release@2"}, 1},
      {"no release handler", {true, true, false, true}, 2, {"press@1"}, 1},
      {"silent", {false, true, true, true}, 1, {"press@1", "release@1"}, 0},
  };
  d.toHome();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    config() = Config{};
    // The style has to be in the config before the stage is entered, because the button is built
    // with the board.
    config().button = r.style;
    d.enterStage(2);
    auto& b = dynamic_cast<fixture::Button&>(d.get("game.bg.btn"));
    // The sound count runs on through all the rows, so each row compares with its own starting
    // value.
    const int before = count("ClickSE");
    d.press("game.bg.btn");
    EXPECT_EQ(b.frame(), 2);
    d.release("game.bg.btn");
    EXPECT_EQ(b.frame(), r.afterRelease);
    EXPECT_EQ(b.log, r.log);
    EXPECT_EQ(count("ClickSE") - before, r.clicks);
    d.root().jumpStop("home");
  }

  // After a leave the release handler stays: a touch that later ends over
  // the button acts as a release. While "on", a press does nothing.
  config() = Config{};
  d.enterStage(2);
  auto& b = dynamic_cast<fixture::Button&>(d.get("game.bg.btn"));
  auto [bx, by] = d.touchPoint("game.bg.btn");
  d.press("game.bg.btn");
  d.engine().touchMove(0, 320, 600);
  EXPECT_EQ(b.frame(), 1);
  d.engine().touchUp(0, 320, 600);
  d.engine().touchDown(0, 320, 600);
  d.engine().touchMove(0, bx, by);
  d.engine().touchUp(0, bx, by);
  // One press and one release came from two different touches. Dragging off logged nothing, and
  // the second touch logged a release without a press.
  EXPECT_EQ(b.log, (std::vector<std::string>{"press@1", "release@1"}));
}

TEST_F(Attempt, ResetEndsTheAttemptAndTwiceIsOnce) {
  enter(pickups({"fxPlain", "fxDecoy"}));
  take(0);
  take(1);
  dropAt("fxDecoy", 320, 600);  // one dragged and back, one never touched
  ASSERT_TRUE(board().itemflag);
  rt::Node* own = d.find("game.bg.ownMc");
  rt::Node* door = d.find("game.bg.dBox");
  ASSERT_TRUE(d.engine().has(own, rt::Ev::TouchEnd, "ownMcTouchEnd"));

  // Gathers everything Reset touches into one list, so that the state after the second call can be
  // compared with the first as a whole.
  auto state = [&] {
    return std::vector<int>{d.frame("game.leftBtn"), d.frame("game.rightBtn"),
                            d.frame("game.botmb"),  d.visible("game.meBtn"),
                            itemsInRoom(),          static_cast<int>(room().itemMcList.size()),
                            d.engine().has(own, rt::Ev::TouchEnd, "ownMcTouchEnd"),
                            d.engine().has(door, rt::Ev::TouchEnd, "dBoxTouchEnd"),
                            board().itemflag};
  };
  board().Reset();
  // In order: both arrows and botmb on frame 2, menu button hidden, no items in the room or the
  // tray, both touch handlers removed. The final 1 is itemflag, which Reset leaves set.
  const std::vector<int> once{2, 2, 2, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(state(), once);
  board().Reset();
  EXPECT_EQ(state(), once);

  // With the handler in place this touch, made without the key, would move endMc to frame 2.
  d.tap("game.bg.dBox");  // the handler is gone
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 1);
  EXPECT_EQ(d.frame("game.bg.dBox"), 1);
}

TEST_F(Attempt, TheDoorTouchDecidesOnceThenTheBoardsHandlersAreOff) {
  enter(pickups({"item1mc"}));
  d.tap("game.bg.ownMc");
  EXPECT_EQ(board().ownTouches, 1);

  // The key turned in the hole: the door turns while the key is still in the
  // tray, then the key leaves.
  take(0);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  EXPECT_EQ(board().dflag, 2);
  // The one note is the tray size when the door turned. A 0 here would mean the key was consumed
  // first.
  EXPECT_EQ(fixture::notes(), (std::vector<int>{1}));
  EXPECT_TRUE(d.tray().empty());

  // With dflag at 2 the touch opens the way instead of failing: the door goes to frame 4, and the
  // hidden menu button shows that Reset ran.
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox"), 4);
  EXPECT_FALSE(d.visible("game.meBtn"));
  d.tap("game.bg.ownMc");
  EXPECT_EQ(board().ownTouches, 1) << "Reset removed the board's own handler";
}

TEST_F(Attempt, ADoorTouchBeforeTheKeyFails) {
  enter();
  d.tap("game.bg.dBox");
  EXPECT_EQ(d.frame("game.bg.dBox.endMc"), 2);
  EXPECT_EQ(d.frame("game.botmb"), 2);
  rt::Clip& endMc = clip("game.bg.dBox.endMc");
  // endMc is wound back by hand because it already stands on frame 2. Otherwise a second failure
  // would look the same as none.
  endMc.jumpStop(1);
  d.tap("game.bg.dBox");
  EXPECT_EQ(endMc.frame(), 1) << "a second touch of the door does nothing";
}

}  // namespace
