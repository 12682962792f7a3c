// Bounds in screen coordinates and the overlap test.
#include "fixture.h"

namespace rtt {
namespace {

using rt::Node;
using rt::Rect;

// Edges are compared exactly, with no tolerance, so a rounded or clipped coordinate fails. The
// checks are non-fatal, so one run reports every wrong edge.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_EQ(got.l, want.l);
  EXPECT_EQ(got.t, want.t);
  EXPECT_EQ(got.r, want.r);
  EXPECT_EQ(got.b, want.b);
}

// A scenario that builds a small tree and names the node to measure.
struct BoundsCase {
  const char* name;
  // Must start a root in the given world and return a node of that tree. The world owns the tree,
  // so the pointer is good only while that world lives.
  std::function<Node*(World&)> build;
  Rect want;
};

// root > h (at 100,200; own look 10x10 unless told) > c (at 50,50; 10x10)
Node* holderAndChild(World& w, bool holderLook, bool childHitOnly) {
  auto& c = w.still("C", 1, {}, {box(1, 1, 10, 10, childHitOnly)});
  // With no look of its own the holder adds no rectangle, so its bounds come from the child alone:
  // 100 + 50 gives 150..160 across.
  std::vector<rt::LookSpan> hl;
  if (holderLook) hl.push_back(box(1, 1, 10, 10));
  auto& h = w.still("H", 1, {put("c", 1, 1, w.clip(c), 0, 50, 50)}, hl);
  auto& top = w.still("Top", 1, {put("h", 1, 1, w.clip(h), 0, 100, 200)});
  w.start(top);
  return w.at("h");
}

class Bounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(Bounds, Row) {
  World w;
  Node* n = GetParam().build(w);
  ASSERT_NE(n, nullptr);
  expectRect(n->screenBounds(), GetParam().want);
}

const BoundsCase kBounds[] = {
    // Every holder's offset and the look's own offset apply.
    {"NestedOffsetsInScreenSpace",
     [](World& w) -> Node* {
       // The look sits 5,5 inside its clip, so the left edge is 100 - 624 + 10 + 5 = -509. Bounds
       // left of the screen stay negative rather than being cut at 0.
       auto& c = w.still("C", 1, {}, {box(1, 1, 20, 20, false, 5, 5)});
       auto& b = w.still("B", 1, {put("c", 1, 1, w.clip(c), 0, 10, 10)});
       auto& a = w.still("A", 1, {put("b", 1, 1, w.clip(b), 0, -624, 30)});
       auto& top = w.still("Top", 1, {put("a", 1, 1, w.clip(a), 0, 100, 200)});
       w.start(top);
       return w.at("a.b.c");
     },
     {100 - 624 + 10 + 5, 200 + 30 + 10 + 5, 100 - 624 + 10 + 5 + 20, 200 + 30 + 10 + 5 + 20}},
    {"UnionOfOwnLookAndChildren", [](World& w) { return holderAndChild(w, true, false); }, {100, 200, 160, 260}},
    {"HiddenDescendantDoesNotCount",
     [](World& w) {
       Node* h = holderAndChild(w, true, false);
       // Hidden only after the tree is built, so the bounds must shrink from 160,260 to the
       // holder's own 110,210 on the next query.
       h->path("c")->visible = false;
       return h;
     },
     {100, 200, 110, 210}},
    {"HitOnlyLookHasBounds", [](World& w) { return holderAndChild(w, false, true); }, {150, 250, 160, 260}},
    // Bounds follow the current frame's look and children.
    {"FollowsTheCurrentFrame",
     [](World& w) -> Node* {
       auto& c = w.still("C", 1, {}, {box(1, 1, 10, 10)});
       // Frame 1 has just the 10x10 look. Frame 2 joins a 30x40 look with a child at 100..110, so
       // the union 0..110 needs both the new look and the new child.
       auto& d = w.still("D", 2, {put("c", 2, 2, w.clip(c), 0, 100, 100)}, {box(1, 1, 10, 10), box(2, 2, 30, 40)});
       auto* r = w.start(d);
       r->jumpStop(2);
       return r;
     },
     {0, 0, 110, 110}},
    // Positions set by code are kept exactly, fractions included.
    {"RealValuedPositionsAreNotRounded",
     [](World& w) -> Node* {
       Node* h = holderAndChild(w, true, false);
       // A third has no exact double, so the expected edges repeat the same sum instead of a
       // decimal literal.
       h->x = 100.0 / 3;
       h->path("c")->x = 0.125;
       return h->path("c");
     },
     {100.0 / 3 + 0.125, 250, 100.0 / 3 + 0.125 + 10, 260}},
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }
// The row name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
std::string boundsName(const testing::TestParamInfo<BoundsCase>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Runtime, Bounds, testing::ValuesIn(kBounds), boundsName);

TEST(BoundsEmpty, NodeDrawingNothingHasEmptyBoundsAndOverlapsNothing) {
  World w;
  auto& e = w.still("E", 1);
  auto& f = w.still("F", 1, {}, {box(1, 1, 500, 500)});
  // The empty node stands at 10,10, inside the 500x500 look, so position alone would suggest an
  // overlap. Both directions are checked because either side may be the empty one.
  auto& top = w.still("Top", 1, {put("e", 1, 1, w.clip(e), 0, 10, 10), put("f", 1, 1, w.clip(f))});
  w.start(top);
  EXPECT_TRUE(w.at("e")->screenBounds().empty());
  EXPECT_FALSE(w.at("e")->overlaps(*w.at("f")));
  EXPECT_FALSE(w.at("f")->overlaps(*w.at("e")));
}

struct OverlapCase {
  const char* name;
  Rect a, b;
  bool overlap;
};

class Overlap : public testing::TestWithParam<OverlapCase> {};

// Overlap must be symmetric, so each row is tried both ways round.
TEST_P(Overlap, Row) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a.overlaps(c.b), c.overlap);
  EXPECT_EQ(c.b.overlaps(c.a), c.overlap);
}

// Edges are l, t, r, b and must cross strictly: 10 < 10 fails for the shared edge. The zero-width
// row needs its emptiness considered too, since 0 < 50 and 50 < 100 both hold.
const OverlapCase kOverlap[] = {
    {"SharedEdgeIsNoOverlap", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
    {"SharedCornerIsNoOverlap", {0, 0, 10, 10}, {10, 10, 20, 20}, false},
    {"SlightIntersection", {0, 0, 10, 10}, {9.5, 9.5, 20, 20}, true},
    {"Containment", {0, 0, 100, 100}, {40, 40, 50, 50}, true},
    {"Apart", {0, 0, 10, 10}, {30, 0, 40, 10}, false},
    {"EmptyRectInsideIsNoOverlap", {0, 0, 100, 100}, {50, 50, 50, 60}, false},
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
std::string overlapName(const testing::TestParamInfo<OverlapCase>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Runtime, Overlap, testing::ValuesIn(kOverlap), overlapName);

// The overlap of two nodes is measured in screen space, whatever their holders.
TEST(OverlapNodes, ComparesScreenRectanglesAcrossHolders) {
  World w;
  auto& item = w.still("Item", 1, {}, {box(1, 1, 20, 20)});
  auto& part = w.still("Part", 1, {}, {box(1, 1, 20, 20)});
  // The door's x in the room is 700 - 624 = 76, far from its own 700, so comparing local positions
  // would miss the overlap.
  auto& bg = w.still("Bg", 1, {put("door", 1, 1, w.clip(part), 0, 700, 10)});
  auto& room = w.still("Room", 1, {put("bg", 1, 1, w.clip(bg), 0, -624, 0)});
  auto& top = w.still("Top", 1, {put("room", 1, 1, w.clip(room), 0, 0, 100)});
  w.start(top);
  auto* rm = w.at("room");
  // Has to come before the lookup below, which finds the item by name among the room's children.
  rm->addChild(w.make(item, "item"));
  auto* it = w.at("room.item");
  auto* door = w.at("room.bg.door");  // screen 76..96 x 110..130
  it->x = 66, it->y = 0;               // screen 66..86 x 100..120
  EXPECT_TRUE(it->overlaps(*door));
  // The vertical ranges still cross, so the horizontal edge alone decides the result.
  it->x = 56;  // right edge 76: touches only
  EXPECT_FALSE(it->overlaps(*door));
}

}  // namespace
}  // namespace rtt
