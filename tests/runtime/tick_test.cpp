// The tick: per-tick handlers first, then one advance of each playing clip in
// tree pre-order, never of a clip built, jumped, started or removed this tick.
#include "fixture.h"

namespace rtt {
namespace {

using rt::Clip;
using rt::Ev;
using rt::Node;

class Tick : public testing::TestWithParam<Scenario> {};

TEST_P(Tick, Row) { runScenario(GetParam()); }

const Scenario kTick[] = {
    // A 60-frame animation built before tick 1 shows frame 60 after tick 59.
    {"BuiltClipFirstAdvancesOnTheNextTick",
     [](World& w) {
       auto& anim = w.def("Anim", 60);
       auto& top = w.still("Top", 1, {put("a", 1, 1, w.clip(anim))});
       w.start(top);
       w.ticks(58);
       EXPECT_EQ(w.at("a")->frame(), 59);
       w.ticks(1);
       EXPECT_EQ(w.at("a")->frame(), 60);
       w.log.clear();
     },
     ""},

    // A clip built by a per-tick handler waits for the next tick, and so does
    // the clip the handler jumped.
    {"ClipsBuiltOrJumpedInATickAreNotAdvancedInIt",
     [](World& w) {
       auto& anim = w.def("Anim", 3);
       auto& top = w.def("Top", 4, {put("b", 2, 4, w.clip(anim))});
       auto* r = w.start(top, stopOnOne);
       w.eng.onTick(r, "go", [r] {
         if (r->frame() == 1) r->jumpPlay(2);
       });
       w.log.clear();
       w.ticks(1);
       EXPECT_EQ(r->frame(), 2);
       EXPECT_EQ(w.at("b")->frame(), 1);
       w.ticks(1);
       EXPECT_EQ(r->frame(), 3);
       EXPECT_EQ(w.at("b")->frame(), 2);
     },
     "b:1 Top:2 Top:3 b:2"},

    // A later sibling jumped by an earlier one's action in the same tick is
    // not advanced on top of the jump.
    {"ClipJumpedByAnEarlierActionIsNotAdvancedAgain",
     [](World& w) {
       auto& b = w.def("B", 3);
       auto& a = w.def("A", 3);
       auto& top = w.still("Top", 1, {put("a", 1, 1, w.clip(a, [](TClip& c, int f) {
                                         if (f == 2) static_cast<Clip*>(c.holder()->child("b"))->jumpPlay(3);
                                       }), 0),
                                      put("b", 1, 1, w.clip(b), 1)});
       w.start(top);
       w.log.clear();
       w.ticks(1);
       EXPECT_EQ(w.at("b")->frame(), 3);
     },
     "a:2 b:3"},

    {"ClipStartedByPlayInATickWaitsForTheNext",
     [](World& w) {
       auto& anim = w.def("Anim", 3);
       auto& top = w.still("Top", 1, {put("a", 1, 1, w.clip(anim, stopOnOne))});
       w.start(top);
       auto* a = w.at("a");
       w.eng.onTick(w.root(), "start", [a] { a->play(); });
       w.log.clear();
       w.ticks(1);
       EXPECT_EQ(a->frame(), 1);
       w.ticks(1);
       EXPECT_EQ(a->frame(), 2);
     },
     "a:2"},

    // A jump made between ticks (a touch handler) does not hold the clip back
    // on the next tick.
    {"JumpBetweenTicksDoesNotSkipTheNextAdvance",
     [](World& w) {
       auto& anim = w.def("Anim", 5, {}, {box(1, 5, 50, 50)});
       auto& top = w.still("Top", 1, {put("a", 1, 1, w.clip(anim))});
       w.start(top);
       auto* a = w.at("a");
       w.ticks(1);
       w.eng.on(a, Ev::TouchEnd, "aTouchEnd", [a](const rt::Touch&) { a->jumpPlay(3); });
       w.log.clear();
       w.tap(10, 10);
       w.ticks(1);
       EXPECT_EQ(a->frame(), 4);
     },
     "a:3 a:4"},

    // A clip removed earlier in the tick is not advanced.
    {"ClipRemovedMidTickIsNotAdvanced",
     [](World& w) {
       auto& b = w.def("B", 3);
       auto& a = w.def("A", 3, {}, {}, false);
       auto& top = w.still("Top", 2, {put("a", 1, 2, w.clip(a, [](TClip& c, int f) {
                                         if (f == 2) static_cast<Clip*>(c.holder())->jumpStop(2);
                                       }), 0),
                                      put("b", 1, 1, w.clip(b), 1)});
       w.start(top);
       w.log.clear();
       w.ticks(2);
     },
     "a:2 Top:2 a:3"},

    // Removing an already advanced sibling does not make the walk skip the
    // next one, and a child built below the running one is not advanced.
    {"SiblingListChangesDuringTheWalkSkipNothing",
     [](World& w) {
       auto& anim = w.def("Anim", 3);
       auto& top = w.still(
           "Top", 2,
           {put("n", 2, 2, w.clip(anim), 0), put("a", 1, 2, w.clip(anim), 1),
            put("b", 1, 2, w.clip(anim, [](TClip& c, int f) {
                  if (f != 2) return;
                  auto* top = static_cast<Clip*>(c.holder());
                  top->removeChild(top->child("a"));
                  top->jumpStop(2);
                }), 2),
            put("c", 1, 2, w.clip(anim), 3)});
       w.start(top);
       w.log.clear();
       w.ticks(1);
       EXPECT_EQ(w.at("n")->frame(), 1);
       EXPECT_EQ(w.at("c")->frame(), 2);
     },
     "a:2 b:2 n:1 Top:2 c:2"},

    // A per-tick handler registered during a tick, by another per-tick
    // handler or by a frame action, first runs on the next tick.
    {"TickHandlerRegisteredDuringATickRunsFromTheNext",
     [](World& w) {
       auto& anim = w.def("Anim", 3);
       auto& top = w.still("Top", 1, {put("a", 1, 1, w.clip(anim, [&w](TClip& c, int f) {
                                         if (f == 2) w.eng.onTick(&c, "hint", [&w] { w.log.add("hint"); });
                                       }))});
       auto* r = w.start(top);
       w.eng.onTick(r, "menu", [&w, r] {
         w.log.add("menu");
         w.eng.onTick(r, "moveStage", [&w] { w.log.add("moveStage"); });
       });
       w.log.clear();
       w.ticks(2);
     },
     "menu a:2 menu moveStage hint a:3"},

    // Per-tick handlers run in registration order (not by name); a handler
    // whose owner an earlier handler removed is skipped.
    {"TickHandlersInRegistrationOrderSkippingRemovedOwners",
     [](World& w) {
       auto& kid = w.still("Kid", 1);
       auto& top = w.still("Top", 1, {put("x", 1, 1, w.clip(kid))});
       auto* r = w.start(top);
       auto* x = w.at("x");
       w.eng.onTick(r, "zeta", [&w] { w.log.add("zeta"); });
       w.eng.onTick(r, "alpha", [&w, r, x] {
         w.log.add("alpha");
         if (r->child("x")) r->removeChild(x);
       });
       w.eng.onTick(x, "moveStage", [&w] { w.log.add("x"); });
       w.log.clear();
       w.ticks(2);
     },
     "zeta alpha zeta alpha"},

    // Pre-order: holder before its children, siblings bottom to top.
    {"AdvanceOrderIsPreOrderBottomToTop",
     [](World& w) {
       auto& anim = w.def("Anim", 3);
       auto& holder = w.def("Holder", 3, {put("h1", 1, 3, w.clip(anim))});
       auto& top = w.still("Top", 1, {put("s", 1, 1, w.clip(anim), 1), put("h", 1, 1, w.clip(holder), 0)});
       w.start(top);
       w.log.clear();
       w.ticks(1);
     },
     "h:2 h1:2 s:2"},

    // Hidden or covered clips keep playing and acting.
    {"HiddenAndCoveredClipsKeepPlaying",
     [](World& w) {
       auto& anim = w.def("Anim", 3, {}, {box(1, 3, 50, 50)});
       auto& top = w.still("Top", 1, {put("a", 1, 1, w.clip(anim), 0), put("cover", 1, 1, w.clip(anim), 1)});
       w.start(top);
       w.at("a")->visible = false;
       w.at("cover")->stop();
       w.log.clear();
       w.ticks(1);
     },
     "a:2"},
};

INSTANTIATE_TEST_SUITE_P(Runtime, Tick, testing::ValuesIn(kTick), scenarioName);

}  // namespace
}  // namespace rtt
