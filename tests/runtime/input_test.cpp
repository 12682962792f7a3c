// Input: which node a touch lands on, how events bubble, the order of touch and
// pointer events, the primary touch, the sticky pointer, swipes and drags.
#include "fixture.h"

namespace rtt {
namespace {

using rt::Ev;
using rt::InputMode;
using rt::Node;
using rt::Touch;

struct Pt {
  double x, y;
};
// Screen points of the scene below.
constexpr Pt kBtn{175, 175}, kHit{240, 240}, kOut{470, 370}, kCover{275, 150}, kPanel{120, 120},
    kArrow{425, 525}, kNone{600, 900};

// root > panel (100,100 200x200) > btn (150..200), hit (hit-only, 220..260),
//                                  out (450..490 x 350..390, outside the panel)
//      > cover (layer 1, 250..350 x 100..200, over the panel's right part)
//      > arrow (layer 2, 400..450 x 500..550 on frame 1, nothing on frame 2)
// Every node logs "<name>.<event>" for every event; the screen-wide touch-end
// handler logs "screen.End".
void buildScene(World& w) {
  auto& btn = w.still("Btn", 1, {}, {box(1, 1, 50, 50)});
  auto& hit = w.still("Hit", 1, {}, {box(1, 1, 40, 40, true)});
  auto& out = w.still("Out", 1, {}, {box(1, 1, 40, 40)});
  auto& panel = w.still("Panel", 1,
                        {put("btn", 1, 1, w.clip(btn), 0, 50, 50), put("hit", 1, 1, w.clip(hit), 1, 120, 120),
                         put("out", 1, 1, w.clip(out), 2, 350, 250)},
                        {box(1, 1, 200, 200)});
  auto& cover = w.still("Cover", 1, {}, {box(1, 1, 100, 100)});
  auto& arrow = w.still("Arrow", 2, {}, {box(1, 1, 50, 50)});
  auto& top = w.still("root", 1,
                      {put("panel", 1, 1, w.clip(panel), 0, 100, 100), put("cover", 1, 1, w.clip(cover), 1, 250, 100),
                       put("arrow", 1, 1, w.clip(arrow), 2, 400, 500)});
  w.start(top);
  const std::pair<Ev, const char*> evs[] = {{Ev::TouchBegin, "Begin"}, {Ev::TouchEnd, "End"},
                                            {Ev::Press, "Press"},      {Ev::Release, "Release"},
                                            {Ev::Leave, "Leave"},      {Ev::Click, "Click"}};
  w.root()->forEach([&](Node& n) {
    std::string tag = static_cast<TClip&>(n).tag();
    for (auto [ev, evName] : evs) {
      std::string line = tag + "." + evName;
      w.eng.on(&n, ev, "log", [&w, line](const Touch&) { w.log.add(line); });
    }
  });
  w.eng.onScreenTouchEnd(w.root(), "ripple", [&w](const Touch&) { w.log.add("screen.End"); });
  w.log.clear();
}

struct Op {
  enum Kind { Down, Move, Up, Call } kind;
  int id = 1;
  Pt p{};
  std::function<void(World&)> call;
};
Op down(Pt p, int id = 1) { return {Op::Down, id, p, {}}; }
Op move(Pt p, int id = 1) { return {Op::Move, id, p, {}}; }
Op up(Pt p, int id = 1) { return {Op::Up, id, p, {}}; }
Op call(std::function<void(World&)> f) { return {Op::Call, 0, {}, std::move(f)}; }

struct TouchCase {
  const char* name;
  std::function<void(World&)> setup;
  std::vector<Op> script;
  std::set<std::string> events;  // which event lines the expectation lists
  const char* log;
};

const std::set<std::string> kBegin{"Begin"};
const std::set<std::string> kAll{"Begin", "End", "Press", "Release", "Leave", "Click"};

void hide(World& w, const char* path) { w.at(path)->visible = false; }

class Input : public testing::TestWithParam<TouchCase> {};

TEST_P(Input, Row) {
  const TouchCase& c = GetParam();
  World w;
  buildScene(w);
  if (c.setup) c.setup(w);
  for (const Op& op : c.script) {
    switch (op.kind) {
      case Op::Down: w.eng.touchDown(op.id, op.p.x, op.p.y); break;
      case Op::Move: w.eng.touchMove(op.id, op.p.x, op.p.y); break;
      case Op::Up: w.eng.touchUp(op.id, op.p.x, op.p.y); break;
      case Op::Call: op.call(w); break;
    }
  }
  EXPECT_EQ(w.log.only(c.events), c.log);
}

const TouchCase kInput[] = {
    {"TopmostNodeWins", {}, {down(kCover), up(kCover)}, kBegin, "cover.Begin root.Begin"},
    {"HoldersHearTheirChildsTouch", {}, {down(kBtn), up(kBtn)}, kBegin, "btn.Begin panel.Begin root.Begin"},
    {"HolderLookItselfCatches", {}, {down(kPanel), up(kPanel)}, kBegin, "panel.Begin root.Begin"},
    {"HitOnlyLookCatches", {}, {down(kHit), up(kHit)}, kBegin, "hit.Begin panel.Begin root.Begin"},
    {"ChildOutsideItsHoldersLookCatches", {}, {down(kOut), up(kOut)}, kBegin, "out.Begin panel.Begin root.Begin"},
    {"HiddenNodeLetsTheTouchThrough", [](World& w) { hide(w, "cover"); }, {down(kCover), up(kCover)}, kBegin,
     "panel.Begin root.Begin"},
    {"HiddenHolderHidesItsSubtree", [](World& w) { hide(w, "panel"); },
     {down(kBtn), up(kBtn), down(kOut), up(kOut)}, kBegin, ""},
    {"UntouchableNodeLetsTheTouchThrough", [](World& w) { w.at("cover")->touchable = false; },
     {down(kCover), up(kCover)}, kBegin, "panel.Begin root.Begin"},
    {"DimmedNodeStillCatches", [](World& w) { w.at("cover")->alpha = 0.5; }, {down(kCover), up(kCover)}, kBegin,
     "cover.Begin root.Begin"},
    {"EmptyFrameCatchesNothing", {},
     {down(kArrow), up(kArrow), call([](World& w) { w.at("arrow")->jumpStop(2); }), down(kArrow), up(kArrow)},
     kBegin, "arrow.Begin root.Begin"},
    {"TouchOnNothingReachesOnlyTheScreenHandler", {}, {down(kNone), up(kNone)}, kAll, "screen.End"},

    // The end goes to what lies under the point where the touch ends.
    {"TouchEndGoesWhereTheTouchEnds", {}, {down(kBtn), up(kCover)}, {"End"},
     "cover.End root.End screen.End"},

    // One tap on a control fires its own press look and its holders' touch
    // end and click, in this order.
    {"OrderOfOneTap", {}, {down(kBtn), up(kBtn)}, kAll,
     "btn.Begin panel.Begin root.Begin btn.Press panel.Press root.Press "
     "btn.End panel.End root.End screen.End btn.Release panel.Release root.Release "
     "btn.Click panel.Click root.Click"},

    // Press and release on two children of one control: the control clicks.
    {"ClickGoesToTheDeepestCommonHolder", {}, {down(kBtn), up(kHit)}, {"Click"}, "panel.Click root.Click"},

    // Gesture mode: no touch begin or end, pointer events as ever.
    {"GestureModeKeepsOnlyPointerEvents", [](World& w) { w.eng.setMode(InputMode::Gesture); },
     {down(kBtn), up(kBtn)}, kAll,
     "btn.Press panel.Press root.Press btn.Release panel.Release root.Release btn.Click panel.Click root.Click"},

    // The pointer stays on btn after the tap; btn and panel are left only when
    // the next touch goes down elsewhere (after its begin, before its press).
    {"LeaveComesWithTheNextTouchElsewhere", {}, {down(kBtn), up(kBtn), down(kCover)},
     {"Begin", "Press", "Leave"},
     "btn.Begin panel.Begin root.Begin btn.Press panel.Press root.Press "
     "cover.Begin root.Begin btn.Leave panel.Leave cover.Press root.Press"},
    {"NoLeaveBetweenAControlsOwnChildren", {}, {down(kBtn), up(kBtn), down(kHit), up(kHit)}, {"Leave"},
     "btn.Leave"},
    {"PrimaryTouchMovingOffLeaves", {}, {down(kBtn), move(kBtn), move(kCover)}, {"Leave"},
     "btn.Leave panel.Leave"},

    // Pointer events come from the first touch down while none is down.
    {"SecondTouchHasNoPointerEvents", {}, {down(kBtn, 1), down(kCover, 2), up(kCover, 2), up(kBtn, 1)},
     {"Begin", "Press", "Release", "Click", "Leave"},
     "btn.Begin panel.Begin root.Begin btn.Press panel.Press root.Press cover.Begin root.Begin "
     "btn.Release panel.Release root.Release btn.Click panel.Click root.Click"},
    {"NoPrimaryWhileAnotherTouchIsStillDown", {},
     {down(kBtn, 1), down(kCover, 2), up(kBtn, 1), down(kHit, 3), up(kHit, 3), up(kCover, 2)}, {"Press"},
     "btn.Press panel.Press root.Press"},
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
std::string touchCaseName(const testing::TestParamInfo<TouchCase>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Runtime, Input, testing::ValuesIn(kInput), touchCaseName);

// The hit test itself, on what the scene shows.
TEST(InputHitTest, FindsTheTopmostVisibleDrawingNode) {
  World w;
  buildScene(w);
  EXPECT_EQ(w.eng.hitTest(kCover.x, kCover.y), w.at("cover"));
  EXPECT_EQ(w.eng.hitTest(kNone.x, kNone.y), nullptr);
  w.at("cover")->visible = false;
  EXPECT_EQ(w.eng.hitTest(kCover.x, kCover.y), w.at("panel"));
}

// Swipes reach their handlers in gesture mode only.
TEST(InputSwipe, OnlyInGestureMode) {
  World w;
  buildScene(w);
  w.eng.onSwipe(w.root(), "pageSwipe", [&w](int d) { w.log.add("swipe" + std::to_string(d)); });
  w.eng.swipe(1);
  w.eng.setMode(InputMode::Gesture);
  w.eng.swipe(-1);
  w.eng.swipe(1);
  EXPECT_EQ(w.log.str(), "swipe-1 swipe1");
}

// Two items dragged by two fingers: each keeps its grab offset, follows only
// its own touch, in its holder's coordinates, and stops when its touch ends.
TEST(InputDrag, TwoDragsAreIndependent) {
  World w;
  auto& item = w.still("Item", 1, {}, {box(1, 1, 50, 50)});
  auto& room = w.still("Room", 1);
  auto& top = w.still("Top", 1, {put("room", 1, 1, w.clip(room), 0, 10, 20)});
  w.start(top);
  auto* rm = w.at("room");
  rm->addChild(w.make(item, "a"));
  rm->addChild(w.make(item, "b"));
  auto* a = w.at("room.a");
  auto* b = w.at("room.b");
  a->x = 100, a->y = 100;  // screen 110..160 x 120..170
  b->x = 300, b->y = 100;  // screen 310..360 x 120..170
  for (Node* n : {static_cast<Node*>(a), static_cast<Node*>(b)})
    w.eng.on(n, Ev::TouchBegin, "itemTouchBegin", [&w, n](const Touch& t) { w.eng.startDrag(n, t.id); });

  w.eng.touchDown(1, 120, 130);  // grab offset (10, 10) in a
  w.eng.touchDown(2, 350, 160);  // grab offset (40, 40) in b
  ASSERT_TRUE(w.eng.dragging(a));
  ASSERT_TRUE(w.eng.dragging(b));
  w.eng.touchMove(1, 220.25, 330.5);
  EXPECT_EQ(a->x, 220.25 - 10 - 10);
  EXPECT_EQ(a->y, 330.5 - 20 - 10);
  EXPECT_EQ(b->x, 300);
  EXPECT_EQ(b->y, 100);
  w.eng.touchMove(2, 450, 460);
  EXPECT_EQ(b->x, 450 - 10 - 40);
  EXPECT_EQ(b->y, 460 - 20 - 40);
  EXPECT_EQ(a->x, 200.25);

  w.eng.touchUp(1, 220.25, 330.5);
  EXPECT_FALSE(w.eng.dragging(a));
  EXPECT_TRUE(w.eng.dragging(b));
  w.eng.touchDown(1, 600, 900);  // a new touch with the same id, on nothing
  w.eng.touchMove(1, 700, 1000);
  EXPECT_EQ(a->x, 200.25);
  w.eng.touchMove(2, 451, 461);
  EXPECT_EQ(b->x, 401);
  w.eng.touchUp(2, 451, 461);
  EXPECT_FALSE(w.eng.dragging(b));
}

}  // namespace
}  // namespace rtt
