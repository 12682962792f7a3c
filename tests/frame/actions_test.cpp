// The tests a stage's steps depend on, and the rule that a step list stops
// once its part has left the display. A small tree stands alone in an engine:
// a holder with the board on its frame 1; the board holds the part `p` and
// a box `box` with the part `inner` on the box's frame 1.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frame/actions.h"
#include "frame/board.h"
#include "runtime/engine.h"

namespace {

rt::Placement place(std::string name, int from, int to, rt::Placement::Maker m) {
  rt::Placement p;
  p.name = std::move(name);
  p.from = from;
  p.to = to;
  p.make = std::move(m);
  return p;
}

rt::ClipDef stillDef(std::string cls, int frames, std::vector<rt::Placement> kids = {}) {
  rt::ClipDef d;
  d.className = std::move(cls);
  d.frames = frames;
  d.children = std::move(kids);
  d.staysPut = true;
  return d;
}

const rt::ClipDef& partDef() {
  static const rt::ClipDef d = stillDef("TestPart", 6);
  return d;
}

const rt::ClipDef& boxDef() {
  static const rt::ClipDef d = stillDef(
      "TestBox", 2, {place("inner", 1, 1, [] { return rt::make<rt::Clip>(partDef()); })});
  return d;
}

class TestBoard : public frame::Board {
 public:
  TestBoard() : Board(def(), frame::BoardSpec{}) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = stillDef(
        "TestBoard", 2,
        {place("p", 1, 2, [] { return rt::make<rt::Clip>(partDef()); }),
         place("box", 1, 2, [] { return rt::make<rt::Clip>(boxDef()); })});
    return d;
  }
};

const rt::ClipDef& holderDef() {
  static const rt::ClipDef d =
      stillDef("TestHolder", 2, {place("bg", 1, 1, rt::maker<TestBoard>())});
  return d;
}

class World : public ::testing::Test {
 public:
  void SetUp() override { eng.setRoot(rt::make<rt::Clip>(holderDef())); }
  rt::Clip& holder() { return *eng.root(); }
  frame::Board& board() { return dynamic_cast<frame::Board&>(*holder().path("bg")); }
  rt::Clip& part(std::string_view path) { return dynamic_cast<rt::Clip&>(*board().path(path)); }

  rt::Engine eng;
};

// --- the tests -------------------------------------------------------------

// One row: a test made for the value `at`, read with the member `m` and the
// frame of `p` both one below `at`, at `at`, and one above (frames from 1).
struct CondRow {
  const char* name;
  int at;
  std::function<frame::Cond(int)> make;
  bool below, equal, above;
};

void PrintTo(const CondRow& r, std::ostream* os) { *os << r.name; }

class Conditions : public World, public ::testing::WithParamInterface<CondRow> {};

TEST_P(Conditions, HoldBelowEqualAndAboveAsTheirOperatorSays) {
  const CondRow& row = GetParam();
  const frame::Cond c = row.make(row.at);
  const bool want[] = {row.below, row.equal, row.above};
  for (int i = 0; i < 3; ++i) {
    const int v = row.at - 1 + i;
    board().setMember("m", v);
    if (v >= 1) {  // the member tests of 0 read no frame
      part("p").jumpStop(v);
      ASSERT_EQ(part("p").frame(), v);
    }
    EXPECT_EQ(c.holds(frame::Ctx::of(part("p"))), want[i])
        << (i == 0 ? "below" : i == 1 ? "equal" : "above") << ": m and p's frame " << v
        << " tested against " << row.at;
  }
}

using frame::Cond;
INSTANTIATE_TEST_SUITE_P(
    Table, Conditions,
    ::testing::Values(
        // Members.
        CondRow{"Eq", 3, [](int v) { return frame::eq("m", v); }, false, true, false},
        CondRow{"Ne", 3, [](int v) { return frame::ne("m", v); }, true, false, true},
        CondRow{"Ge", 3, [](int v) { return frame::ge("m", v); }, false, true, true},
        CondRow{"Le", 3, [](int v) { return frame::le("m", v); }, true, true, false},
        CondRow{"Is", 0, [](int) { return frame::is("m"); }, true, false, true},
        CondRow{"IsNot", 0, [](int) { return frame::isNot("m"); }, false, true, false},
        // A member never set reads 0.
        CondRow{"IsNeverSetMember", 3, [](int) { return frame::is("never"); }, false, false, false},
        CondRow{"IsNotNeverSetMember", 3, [](int) { return frame::isNot("never"); }, true, true,
                true},
        // Frames of a board part.
        CondRow{"FrameIs", 3, [](int v) { return frame::frameIs("p", v); }, false, true, false},
        CondRow{"FrameNot", 3, [](int v) { return frame::frameNot("p", v); }, true, false, true},
        CondRow{"FrameGe", 3, [](int v) { return frame::frameGe("p", v); }, false, true, true},
        CondRow{"FrameLe", 3, [](int v) { return frame::frameLe("p", v); }, true, true, false},
        // A part that is not there holds no frame test, whatever the operator.
        CondRow{"FrameIsMissingPart", 3, [](int v) { return frame::frameIs("nope", v); }, false,
                false, false},
        CondRow{"FrameNotMissingPart", 3, [](int v) { return frame::frameNot("nope", v); }, false,
                false, false},
        CondRow{"FrameGeMissingPart", 3, [](int v) { return frame::frameGe("nope", v); }, false,
                false, false},
        CondRow{"FrameLeMissingPart", 3, [](int v) { return frame::frameLe("nope", v); }, false,
                false, false},
        // Combined tests.
        CondRow{"AllOfGeAndFrameLe", 3,
                [](int v) { return frame::allOf({frame::ge("m", v), frame::frameLe("p", v)}); },
                false, true, false},
        CondRow{"AnyOfLeBelowAndFrameGeAbove", 3,
                [](int v) {
                  return frame::anyOf({frame::le("m", v - 1), frame::frameGe("p", v + 1)});
                },
                true, false, true},
        CondRow{"NotGe", 3, [](int v) { return frame::not_(frame::ge("m", v)); }, true, false,
                false},
        CondRow{"NotFrameLe", 3, [](int v) { return frame::not_(frame::frameLe("p", v)); }, false,
                false, true},
        CondRow{"NotAnyOf", 3,
                [](int v) { return frame::not_(frame::anyOf({frame::eq("m", v)})); }, true, false,
                true},
        CondRow{"AllOfNone", 3, [](int) { return frame::allOf({}); }, true, true, true},
        CondRow{"AnyOfNone", 3, [](int) { return frame::anyOf({}); }, false, false, false},
        CondRow{"AllOfWithMissingPart", 3,
                [](int v) { return frame::allOf({frame::ge("m", v), frame::frameIs("nope", v)}); },
                false, false, false},
        CondRow{"AnyOfWithMissingPart", 3,
                [](int v) { return frame::anyOf({frame::frameNot("nope", v), frame::ge("m", v)}); },
                false, true, true},
        CondRow{"NotMissingPart", 3, [](int v) { return frame::not_(frame::frameNot("nope", v)); },
                true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(World, WithoutABoardNoMemberOrFrameTestHolds) {
  frame::Ctx none;
  for (const Cond& c : {frame::is("m"), frame::isNot("m"), frame::eq("m", 0), frame::le("m", 5),
                        frame::frameIs("p", 1), frame::frameNot("p", 9)})
    EXPECT_FALSE(c.holds(none));
  EXPECT_TRUE(frame::not_(frame::isNot("m")).holds(none));
}

// --- a step list and its part ---------------------------------------------------

// Steps note their names; a row's list runs on the part `self` and leaves
// the notes given.
struct ListRow {
  const char* name;
  const char* self;  // path under the board ("": the board)
  std::function<frame::Acts(World&, std::vector<std::string>&)> acts;
  std::vector<std::string> notes;
  int pFrame;  // the frame of `p` after the list (0: off the display, on frame 3)
};

void PrintTo(const ListRow& r, std::ostream* os) { *os << r.name; }

frame::Act note(std::vector<std::string>& notes, std::string what) {
  return frame::hook([&notes, what](const frame::Ctx&) { notes.push_back(what); });
}

class StepList : public World, public ::testing::WithParamInterface<ListRow> {};

TEST_P(StepList, StopsOnceItsPartHasLeftTheDisplay) {
  const ListRow& row = GetParam();
  std::vector<std::string> notes;
  frame::Acts acts = row.acts(*this, notes);
  // Kept in memory once off the display, to see what the steps do to them.
  const std::shared_ptr<rt::Node> keepBoard = board().shared_from_this();
  const std::shared_ptr<rt::Node> keepP = part("p").shared_from_this();
  rt::Ref<rt::Clip> p(&part("p"));
  rt::Clip& self = *row.self ? part(row.self) : board();
  frame::run(acts, frame::Ctx::of(self));
  EXPECT_EQ(notes, row.notes);
  if (row.pFrame) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->frame(), row.pFrame);
  } else {
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->onDisplay());
    EXPECT_EQ(p->frame(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepList,
    ::testing::Values(
        // The part stays: every step runs.
        ListRow{"PartStays", "box.inner",
                [](World&, std::vector<std::string>& n) {
                  return frame::Acts{note(n, "first"), frame::send("p", 2), frame::stepOn(),
                                     note(n, "last")};
                },
                {"first", "last"}, 2},
        // Its holder sent to a frame without it: the steps after do not run.
        ListRow{"HolderLeavesItsFrame", "box.inner",
                [](World&, std::vector<std::string>& n) {
                  return frame::Acts{note(n, "first"), frame::holderTo(2), frame::send("p", 4),
                                     frame::set("after"), note(n, "after")};
                },
                {"first"}, 1},
        // The same from inside a test's steps: neither the rest of those
        // steps nor the outer list's go on.
        ListRow{"HolderLeavesInsideAWhen", "box.inner",
                [](World&, std::vector<std::string>& n) {
                  return frame::Acts{
                      frame::when(frame::isNot("m"), {frame::holderTo(2), note(n, "inner")}),
                      frame::send("p", 5), note(n, "after")};
                },
                {}, 1},
        // The board taken off the display takes the part with it.
        ListRow{"BoardLeaves", "p",
                [](World& w, std::vector<std::string>& n) {
                  rt::Clip* h = &w.holder();
                  return frame::Acts{note(n, "first"), frame::send("p", 3),
                                     frame::hook([h](const frame::Ctx&) { h->jumpStop(2); }),
                                     frame::send("p", 4), note(n, "after")};
                },
                {"first"}, 0},
        // A step list of the board's own: it leaves, and nothing more runs.
        ListRow{"BoardItselfLeaves", "",
                [](World& w, std::vector<std::string>& n) {
                  rt::Clip* h = &w.holder();
                  return frame::Acts{frame::send("p", 3),
                                     frame::hook([h](const frame::Ctx&) { h->jumpStop(2); }),
                                     frame::send("p", 4), note(n, "after")};
                },
                {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
