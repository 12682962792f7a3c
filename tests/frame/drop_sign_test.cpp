// A drop that does nothing is seen: the item back in its slot says so in its
// picture for a moment, and nothing else changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frame/attempt_fixture.h"

namespace {

using fixture::Attempt;
using fixture::pickups;

struct Case {
  const char* what;
  const char* kind;
  double x, y;  // where its centre is let go, on the screen
  bool sign;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class DropSign : public Attempt, public testing::WithParamInterface<Case> {};

TEST_P(DropSign, ADropThatDoesNothingSaysSoAndChangesNothingElse) {
  const Case& c = GetParam();
  enter(pickups({c.kind, "fxRest"}));
  take(0);
  take(1);
  frame::DragItem* it = item(0);
  ASSERT_NE(it, nullptr);
  const std::string label = it->look()->label;
  const auto sounds = d.sounds();

  dropAt(c.kind, c.x, c.y);

  ASSERT_EQ(item(0), it) << "still first in the tray";
  EXPECT_EQ(trayX(), (std::vector<double>{80, 200}));
  EXPECT_EQ(it->y, 980);
  EXPECT_EQ(d.sounds(), sounds) << "no sound of its own";
  EXPECT_EQ(d.frame("game.bg.aMc"), 1);
  for (char f : std::string("abc")) EXPECT_FALSE(board().flag(f));
  EXPECT_EQ(it->showsNoEffect(), c.sign);
  if (c.sign) {
    EXPECT_EQ(it->look()->label, frame::DragItem::kNoEffectLabel);
    EXPECT_EQ(it->look()->badge, frame::DragItem::kNoEffectBadge);
    EXPECT_EQ(it->look()->w, frame::kItemSize) << "the same box: overlap tests see no change";
    d.tick(frame::DragItem::kNoEffectTicks);
  }
  EXPECT_FALSE(it->showsNoEffect()) << "gone after a moment";
  EXPECT_EQ(it->look()->label, label);
  EXPECT_TRUE(it->look()->badge.empty());
}

// Over aMc (the target of fxPlain and of fxCond, whose board flag is unset),
// over nothing on the board, and on the tray row beside its own slot.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropSign,
    testing::Values(Case{"DecoyOnAPart", "fxDecoy", 290, 810, true},
                    Case{"OverNoPartOfTheBoard", "fxPlain", 320, 600, true},
                    Case{"OverItsTargetWithItsConditionFalse", "fxCond", 290, 810, true},
                    Case{"OnTheTrayRowAwayFromItsSlot", "fxPlain", 440, 990, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Attempt, ATapInItsSlotOrADropThatActsShowsNoSign) {
  enter(pickups({"fxDecoy", "fxPlain"}));
  take(0);
  take(1);
  frame::DragItem* decoy = item(0);
  d.tap("game.fxDecoy");
  EXPECT_FALSE(decoy->showsNoEffect()) << "a tap in the slot is no drop";
  rt::Ref<frame::DragItem> plain = item(1);
  dropAt("fxPlain", 290, 810);
  EXPECT_FALSE(plain) << "used on its target";
  EXPECT_EQ(d.frame("game.bg.aMc"), 2);
  EXPECT_FALSE(decoy->showsNoEffect());
}

}  // namespace
