// The item template's variants, dragging with one and two fingers, the
// pickups, and what becomes of items across a retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frame/attempt_fixture.h"

namespace {

using drive::DriveError;
using fixture::Attempt;
using fixture::Config;
using fixture::config;
using fixture::pickups;

// Screen points for an item's centre: over aMc only, over bMc only, over
// both, and over nothing.
constexpr double kAOnly[2] = {290, 810};
constexpr double kBOnly[2] = {470, 810};
constexpr double kBoth[2] = {380, 810};
constexpr double kAway[2] = {320, 600};

struct Row {
  const char* what;
  const char* kind;
  std::string flags;  // board flags set before the drop
  const double* at;
  bool consumed;
  int aFrame, bFrame;
  std::string flagsAfter;  // board flags set after the drop
  bool ended = false;      // the board's Reset ran
};

std::string setFlags(fixture::Board& b) {
  std::string s;
  for (char c : std::string("abc"))
    if (b.flag(c)) s += c;
  return s;
}

TEST_F(Attempt, ItemVariantsOnRelease) {
  const std::vector<Row> rows{
      {"decoy on a part returns", "fxDecoy", "", kAOnly, false, 1, 1, ""},
      {"released away returns", "fxPlain", "", kAway, false, 1, 1, ""},
      {"over its target", "fxPlain", "", kAOnly, true, 2, 1, ""},
      {"condition false returns", "fxCond", "", kAOnly, false, 1, 1, ""},
      {"condition true", "fxCond", "b", kAOnly, true, 4, 1, "b"},
      {"gated test off never hits", "fxGated", "", kAOnly, false, 1, 1, ""},
      {"gated test on", "fxGated", "a", kAOnly, true, 3, 1, "a"},
      {"rule chosen by flag, unset", "fxChoose", "", kAOnly, true, 2, 1, "a"},
      {"rule chosen by flag, set", "fxChoose", "a", kAOnly, true, 5, 1, "ab"},
      {"two targets over both: first only", "fxTwo", "", kBoth, true, 2, 1, ""},
      {"two targets over the second", "fxTwo", "", kBOnly, true, 1, 3, ""},
      {"every match over both", "fxEvery", "", kBoth, true, 2, 3, ""},
      {"every match over the second", "fxEvery", "", kBOnly, true, 1, 3, ""},
      {"two parts moved", "fxBoth", "", kAOnly, true, 2, 4, ""},
      {"Reset after the rule", "fxEnds", "", kAOnly, true, 6, 1, "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    drive::GameDriver dd;
    config() = pickups({r.kind, "fxDecoy"});
    dd.toHome();
    dd.enterStage(2);
    auto& b = dynamic_cast<fixture::Board&>(dd.get("game.bg"));
    auto& rm = dynamic_cast<frame::Room&>(dd.get("game"));
    dd.tap("game.bg.pick0");
    dd.tap("game.itWin.closeBtn");
    dd.tap("game.bg.pick1");  // a second item, so the tray closing up shows
    dd.tap("game.itWin.closeBtn");
    for (char c : r.flags) b.setFlag(c, true);
    rt::Ref<frame::DragItem> it = rm.itemMcList[0];

    dd.dragTo(std::string("game.") + r.kind, r.at[0], r.at[1]);

    EXPECT_EQ(!it, r.consumed) << "a consumed item is off the room and freed";
    EXPECT_EQ(dd.frame("game.bg.aMc"), r.aFrame);
    EXPECT_EQ(dd.frame("game.bg.bMc"), r.bFrame);
    EXPECT_EQ(setFlags(b), r.flagsAfter);
    EXPECT_EQ(!dd.visible("game.meBtn"), r.ended);
    if (r.ended) {
      EXPECT_TRUE(rm.itemMcList.empty()) << "Reset emptied the rest of the tray";
    } else if (r.consumed) {
      ASSERT_EQ(rm.itemMcList.size(), 1u);
      EXPECT_EQ(rm.itemMcList[0]->x, 80);
    } else {
      ASSERT_EQ(rm.itemMcList.size(), 2u);
      EXPECT_EQ(it->x, 80);  // back in its slot
      EXPECT_EQ(it->y, 980);
    }
  }
}

TEST_F(Attempt, ConsumedBeforeThePartMovesUnlessTheKindMovesFirst) {
  enter(pickups({"fxPlain", "item1mc"}));
  take(0);
  take(1);
  dropAt("fxPlain", kAOnly[0], kAOnly[1]);
  d.drag("game.item1mc", "game.bg.dBox.hMc");
  // aMc noted a tray of 1 (fxPlain gone, the key left); the door a tray of 1
  // (the key still in it when the door turned).
  EXPECT_EQ(fixture::notes(), (std::vector<int>{1, 1}));
  EXPECT_TRUE(d.tray().empty());
}

TEST_F(Attempt, NextFrameStepsOncePerItem) {
  enter(pickups({"fxStep", "fxStep"}));
  take(0);
  take(1);
  dropAt("fxStep", kAOnly[0], kAOnly[1]);
  EXPECT_EQ(d.frame("game.bg.aMc"), 2);
  dropAt("fxStep", kAOnly[0], kAOnly[1]);
  EXPECT_EQ(d.frame("game.bg.aMc"), 3);
  EXPECT_TRUE(d.tray().empty());
}

TEST_F(Attempt, GatedTestsKeepTheirLastValueAndAMissingTargetIsNeverHit) {
  enter(pickups({"fxGated", "fxPlain"}));
  take(0);
  take(1);
  board().aflag = true;
  rt::Ref<frame::DragItem> gated = item(0);
  rt::Ref<frame::DragItem> plain = item(1);
  auto [gx, gy] = d.touchPoint("game.fxGated");
  d.engine().touchDown(0, gx, gy);
  d.engine().touchMove(0, kAOnly[0], kAOnly[1]);
  d.tick();
  ASSERT_TRUE(gated->hit);
  board().aflag = false;  // the test stops: hit keeps its value
  d.engine().touchMove(0, kAway[0], kAway[1]);
  d.tick();
  EXPECT_TRUE(gated->hit);
  d.engine().touchUp(0, kAway[0], kAway[1]);
  EXPECT_FALSE(gated) << "the release reads the last test, not the position";

  // A target that is gone is overlapped no more: the release does nothing.
  auto [px, py] = d.touchPoint("game.fxPlain");
  d.engine().touchDown(0, px, py);
  d.engine().touchMove(0, kAOnly[0], kAOnly[1]);
  d.tick();
  ASSERT_TRUE(plain->hit);
  rt::Node* a = d.find("game.bg.aMc");
  a->holder()->removeChild(a);
  d.tick();
  EXPECT_FALSE(plain->hit);
  d.engine().touchUp(0, kAOnly[0], kAOnly[1]);
  ASSERT_TRUE(plain) << "nothing to act on: the item goes back to its slot";
  EXPECT_EQ(d.tray().size(), 1u);
}

TEST_F(Attempt, ATapConsumesAnItemRestingOnItsTarget) {
  enter(pickups({"fxRest"}));
  take(0);
  d.tick();  // the test runs while the item rests in its slot
  d.tap("game.fxRest");
  EXPECT_EQ(d.frame("game.bg.restMc"), 2);
  EXPECT_TRUE(d.tray().empty());
}

TEST_F(Attempt, TwoFingersDragTwoItemsIndependently) {
  enter(pickups({"fxPlain", "fxTwo"}));
  take(0);
  take(1);
  rt::Ref<frame::DragItem> a = item(0);
  rt::Ref<frame::DragItem> b = item(1);
  auto [ax, ay] = d.touchPoint("game.fxPlain");
  auto [bx, by] = d.touchPoint("game.fxTwo");
  rt::Engine& e = d.engine();
  e.touchDown(0, ax, ay);
  e.touchDown(1, bx, by);
  d.tick();
  e.touchMove(0, kAOnly[0], kAOnly[1]);
  e.touchMove(1, kBOnly[0], kBOnly[1]);
  d.tick();
  EXPECT_EQ(a->x, kAOnly[0]);
  EXPECT_EQ(b->x, kBOnly[0]);

  // A third finger tapping the dragged item neither takes it nor lets it go.
  e.touchDown(2, kAOnly[0], kAOnly[1]);
  e.touchUp(2, kAOnly[0], kAOnly[1]);
  EXPECT_TRUE(e.dragging(a.get()));
  EXPECT_TRUE(a);

  e.touchUp(1, kBOnly[0], kBOnly[1]);
  EXPECT_FALSE(b);
  EXPECT_EQ(d.frame("game.bg.bMc"), 3);
  EXPECT_TRUE(e.dragging(a.get())) << "the other finger still holds its item";
  e.touchMove(0, kAOnly[0] + 5, kAOnly[1]);
  EXPECT_EQ(a->x, kAOnly[0] + 5);
  d.tick();
  e.touchUp(0, kAOnly[0], kAOnly[1]);
  EXPECT_FALSE(a);
  EXPECT_EQ(d.frame("game.bg.aMc"), 2);
}

TEST_F(Attempt, AFingerLettingGoOverAnotherItemStillReleasesItsOwn) {
  enter(pickups({"fxRest", "fxDecoy"}));
  take(0);
  take(1);
  rt::Ref<frame::DragItem> rest = item(0);
  rt::Ref<frame::DragItem> decoy = item(1);  // above the first one
  auto [x, y] = d.touchPoint("game.fxRest");
  // The finger ends over the decoy's left edge; the dragged item below it
  // still overlaps its target there.
  d.engine().touchDown(0, x, y);
  d.engine().touchMove(0, 155, 980);
  d.tick();
  ASSERT_TRUE(rest->hit);
  ASSERT_EQ(d.engine().hitTest(155, 980), decoy.get());
  d.engine().touchUp(0, 155, 980);
  EXPECT_FALSE(rest) << "released and consumed, though the touch ended on another item";
  EXPECT_EQ(d.frame("game.bg.restMc"), 2);
  EXPECT_EQ(decoy->x, 80);
}

TEST_F(Attempt, OneTouchPickupHandsOutOnce) {
  enter(pickups({"fxPlain", "fxDecoy"}));
  take(1);
  take(0);
  EXPECT_TRUE(board().itemflag);
  EXPECT_EQ(d.tray(), (std::vector<std::string>{"fxDecoy", "fxPlain"}));
  EXPECT_EQ(item(1)->x, 200);
  EXPECT_EQ(d.frame("game.bg.pick0"), 2);
  EXPECT_FALSE(d.engine().has(d.find("game.bg.pick0"), rt::Ev::TouchEnd, "onTouchEnd"));
  EXPECT_THROW(d.tap("game.bg.pick0"), DriveError) << "the spent frame shows nothing";
  EXPECT_EQ(d.tray().size(), 2u);
}

TEST_F(Attempt, TwoTouchPickupOpensThenHandsOutOnTheSecondTouch) {
  enter(pickups({}, {"fxPlain"}));
  d.tap("game.bg.dpick0");
  EXPECT_EQ(d.frame("game.bg.dpick0"), 2);
  EXPECT_TRUE(d.tray().empty()) << "the opening touch is not the second touch";
  EXPECT_FALSE(board().itemflag);
  EXPECT_EQ(d.frame("game.itWin"), 1);

  d.tap("game.bg.dpick0");
  EXPECT_EQ(d.tray(), (std::vector<std::string>{"fxPlain"}));
  EXPECT_EQ(d.frame("game.bg.dpick0"), 3);
  EXPECT_EQ(d.frame("game.itWin.itMc"), 5);
  EXPECT_TRUE(board().itemflag);
  EXPECT_FALSE(d.engine().has(d.find("game.bg.dpick0"), rt::Ev::TouchEnd, "onTouch2End"));
}

TEST_F(Attempt, NoItemOutlivesTheRetry) {
  enter(pickups({"fxPlain", "fxDecoy"}));
  take(0);
  d.tap("game.bg.dBox");  // the door fails: the attempt ends, the tray is emptied
  ASSERT_TRUE(d.tray().empty());
  d.tap("game.bg.pick1");  // still armed after the end: it hands out anyway
  d.tap("game.itWin.closeBtn");
  ASSERT_EQ(d.tray(), (std::vector<std::string>{"fxDecoy"}));
  rt::Ref<frame::DragItem> late = item(0);

  room().jumpStop(1);  // the failure overlay's retry
  EXPECT_FALSE(late) << "consumed and freed";
  EXPECT_EQ(itemsInRoom(), 0);
  d.awaitPlay();
  EXPECT_EQ(itemsInRoom(), 0);
  EXPECT_TRUE(d.tray().empty());
  take(1);  // the new attempt's pickup is armed again
  EXPECT_EQ(d.tray(), (std::vector<std::string>{"fxDecoy"}));

  // An attempt that ended without emptying its tray leaves nothing either.
  room().jumpStop(1);
  EXPECT_EQ(itemsInRoom(), 0);
}

}  // namespace
