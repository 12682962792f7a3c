// Frame changes of clips: jumps, steps, wraps, building and removing timeline
// children, code-added children and named lookups.
#include "fixture.h"

namespace rtt {
namespace {

using rt::Clip;
using rt::Ev;
using rt::Node;

class FrameChange : public testing::TestWithParam<Scenario> {};

TEST_P(FrameChange, Row) { runScenario(GetParam()); }

const Scenario kFrameChange[] = {
    // A runtime that treats a jump to the current frame as an arrival re-runs
    // the action and rebuilds the children of that frame.
    {"SameFrameJumpRunsNothingButPlayStateFollows",
     [](World& w) {
       auto& kid = w.def("Kid", 1);
       auto& top = w.def("Top", 3, {put("b", 2, 2, w.clip(kid))});
       auto* r = w.start(top, stopOnOne);
       r->jumpStop(2);
       auto* b = w.at("b");
       b->value = 7;
       w.log.clear();
       r->jumpStop(2);
       EXPECT_FALSE(r->playing());
       r->jumpPlay(2);
       EXPECT_TRUE(r->playing());
       ASSERT_EQ(w.at("b"), b);
       EXPECT_EQ(w.at("b")->value, 7);
     },
     ""},

    // Children standing on both frames are neither rebuilt nor reset.
    {"PersistingChildKeepsFramePlayStatePositionAndHandlers",
     [](World& w) {
       auto& kid = w.def("Kid", 3, {}, {box(1, 3, 10, 10)});
       auto& top = w.still("Top", 2, {put("a", 1, 2, w.clip(kid), 0, 5, 5)});
       auto* r = w.start(top);
       auto* a = w.at("a");
       a->jumpStop(3);
       a->x = -624;
       a->visible = false;
       a->value = 9;
       w.eng.on(a, Ev::TouchEnd, "aTouchEnd", [](const rt::Touch&) {});
       w.log.clear();
       r->jumpStop(2);
       ASSERT_EQ(w.at("a"), a);
       EXPECT_EQ(a->frame(), 3);
       EXPECT_FALSE(a->playing());
       EXPECT_EQ(a->x, -624.0);
       EXPECT_FALSE(a->visible);
       EXPECT_EQ(a->value, 9);
       EXPECT_TRUE(w.eng.has(a, Ev::TouchEnd, "aTouchEnd"));
     },
     "Top:2"},

    // A leaving child and its running subtree are dead at once: their later
    // frames never happen.
    {"LeavingChildAndItsAnimationNeverActAgain",
     [](World& w) {
       auto& inner = w.def("Inner", 4);
       auto& anim = w.def("Anim", 4, {put("in", 1, 4, w.clip(inner))});
       auto& top = w.still("Top", 2, {put("a", 1, 1, w.clip(anim))});
       auto* r = w.start(top);
       w.ticks(1);
       rt::Ref<Node> a(w.at("a"));
       w.log.clear();
       r->jumpStop(2);
       EXPECT_TRUE(!a || a->removed());
       EXPECT_EQ(r->child("a"), nullptr);
       w.ticks(4);
     },
     "Top:2"},

    {"PlayingClipWrapsAndRerunsFrameOne",
     [](World& w) {
       auto& loop = w.def("Loop", 2);
       auto* r = w.start(loop);
       w.ticks(2);
       EXPECT_EQ(r->frame(), 1);
       EXPECT_TRUE(r->playing());
     },
     "Loop:1 Loop:2 Loop:1"},

    // A step stops the clip; on the last frame it does nothing.
    {"StepStopsAndDoesNothingOnLastFrame",
     [](World& w) {
       auto& d = w.def("R", 3);
       auto* r = w.start(d, stopOnOne);
       w.log.clear();
       r->play();
       r->step();
       EXPECT_FALSE(r->playing());
       w.ticks(2);
       EXPECT_EQ(r->frame(), 2);
       r->step();
       r->step();
       w.ticks(2);
       EXPECT_EQ(r->frame(), 3);
     },
     "R:2 R:3"},

    // The play state is set before the action runs, so the action decides.
    {"ActionOfTheTargetFrameDecidesPlayState",
     [](World& w) {
       auto& d = w.def("R", 4);
       auto* r = w.start(d, [](TClip& c, int f) {
         if (f == 1 || f == 3) c.stop();
         if (f == 4) c.play();
       });
       w.log.clear();
       r->jumpPlay(3);
       EXPECT_FALSE(r->playing());
       w.ticks(1);
       EXPECT_EQ(r->frame(), 3);
       r->jumpStop(4);
       EXPECT_TRUE(r->playing());
       w.ticks(1);  // wraps, and frame 1 stops it again
       w.ticks(1);
       EXPECT_EQ(r->frame(), 1);
     },
     "R:3 R:4 R:1"},

    {"JumpsByLabel",
     [](World& w) {
       auto& d = w.still("R", 5);
       d.labels = {{"init", 2}, {"home", 4}};
       auto* r = w.start(d);
       w.log.clear();
       r->jumpStop("home");
       EXPECT_EQ(r->frame(), 4);
       EXPECT_EQ(r->currentLabel(), "home");
       r->jumpStop("nowhere");
       EXPECT_EQ(r->frame(), 4);
       r->jumpPlay("init");
       EXPECT_EQ(r->frame(), 2);
     },
     "R:4 R:2"},

    // An action may jump its own clip; the inner jump completes (children of
    // frame 2 leave, those of frame 3 arrive) and the outer code continues.
    {"NestedJumpCompletesAndOuterCodeContinues",
     [](World& w) {
       auto& kid = w.def("Kid", 1);
       auto& d = w.def("R", 3, {put("x", 2, 2, w.clip(kid)), put("y", 3, 3, w.clip(kid))});
       auto* r = w.start(d, [](TClip& c, int f) {
         if (f == 1) c.stop();
         if (f == 2) {
           c.jumpStop(3);
           c.note(c.frame() == 3 && c.child("y") && !c.child("x") ? "after:settled" : "after:unsettled");
         }
       });
       w.log.clear();
       r->jumpStop(2);
       EXPECT_EQ(r->frame(), 3);
     },
     "x:1 R:2 y:1 R:3 after:settled"},

    // A jump returns with the new subtree built and settled; the picture is
    // built on its frame 1 (its first action runs) and only then sent on.
    {"GrandchildAddressableRightAfterTheJump",
     [](World& w) {
       auto& img = w.still("Img", 5);
       auto& gm = w.still("Gm", 1, {put("img", 1, 1, w.clip(img))});
       auto& over = w.still("Over", 2, {put("gm", 2, 2, w.clip(gm))});
       auto& top = w.still("Top", 1, {put("over", 1, 1, w.clip(over))});
       w.start(top);
       w.log.clear();
       w.at("over")->jumpStop(2);
       auto* pic = w.at("over.gm.img");
       ASSERT_NE(pic, nullptr);
       pic->jumpStop(4);
     },
     "img:1 gm:1 over:2 img:4"},

    // Holder links of a whole new subtree exist before its first actions run;
    // the deepest clip acts first.
    {"FirstActionsSeeHoldersAndRunDeepestFirst",
     [](World& w) {
       auto& pick = w.still("Pick", 1);
       auto& bg = w.still("Bg", 1,
                          {put("pick", 1, 1, w.clip(pick, [&w](TClip& c, int) {
                                 bool linked = c.holder(1) && c.holder(1)->name == "bg" &&
                                               c.holder(3) == w.eng.root() && c.root() == w.eng.root() &&
                                               c.onDisplay();
                                 c.note(linked ? "linked" : "unlinked");
                               }))});
       auto& room = w.still("Room", 1, {put("bg", 1, 1, w.clip(bg))});
       auto& top = w.still("Top", 2, {put("room", 2, 2, w.clip(room))});
       auto* r = w.start(top);
       w.log.clear();
       r->jumpStop(2);
     },
     "pick:1 linked bg:1 room:1 Top:2"},

    // Siblings stack and act by layer, not by declaration order.
    {"SiblingsActBottomToTopByLayer",
     [](World& w) {
       auto& kid = w.still("Kid", 1);
       auto& top = w.still("Top", 2, {put("hi", 2, 2, w.clip(kid), 2), put("lo", 2, 2, w.clip(kid), 1)});
       auto* r = w.start(top);
       w.log.clear();
       r->jumpStop(2);
       auto kids = r->children();
       ASSERT_EQ(kids.size(), 2u);
       EXPECT_EQ(kids[0]->name, "lo");
       EXPECT_EQ(kids[1]->name, "hi");
     },
     "lo:1 hi:1 Top:2"},

    // Every visit of a frame builds its children afresh.
    {"ReturningToAFrameBuildsNewInstances",
     [](World& w) {
       auto& kid = w.still("Kid", 1);
       auto& top = w.still("Top", 2, {put("s", 1, 1, w.clip(kid))});
       auto* r = w.start(top);
       w.at("s")->value = 5;
       w.log.clear();
       r->jumpStop(2);
       r->jumpStop(1);
       ASSERT_NE(w.at("s"), nullptr);
       EXPECT_EQ(w.at("s")->value, 0);
     },
     "Top:2 s:1 Top:1"},

    // A clip off display is dead to jumps, even while something still holds it.
    {"JumpOnClipOffDisplayDoesNothing",
     [](World& w) {
       auto& kid = w.def("Kid", 3);
       auto& top = w.still("Top", 2, {put("a", 1, 1, w.clip(kid, stopOnOne))});
       auto* r = w.start(top);
       auto held = std::static_pointer_cast<TClip>(w.at("a")->shared_from_this());
       r->jumpStop(2);
       w.log.clear();
       held->jumpStop(3);
       held->jumpPlay(2);
       held->step();
       EXPECT_EQ(held->frame(), 1);
     },
     ""},

    // A pinned clip stays where it is; the play state still follows jumps.
    {"PinnedClipIgnoresJumpsAndSteps",
     [](World& w) {
       auto& kid = w.still("Kid", 1);
       auto& d = w.def("R", 3, {put("b", 2, 2, w.clip(kid))});
       auto* r = w.start(d, stopOnOne);
       w.log.clear();
       r->pin();
       r->jumpStop(2);
       r->step();
       EXPECT_EQ(r->frame(), 1);
       EXPECT_EQ(r->child("b"), nullptr);
       r->jumpPlay(3);
       EXPECT_TRUE(r->playing());
       r->unpin();
       r->jumpStop(2);
     },
     "b:1 R:2"},

    // A holder without actions rests on every frame it is sent to.
    {"StaysPutClipNeverPlays",
     [](World& w) {
       auto& d = w.still("Hold", 3);
       auto* r = w.start(d);
       w.ticks(3);
       EXPECT_EQ(r->frame(), 1);
       r->jumpPlay(2);
       r->play();
       w.ticks(3);
       EXPECT_EQ(r->frame(), 2);
       EXPECT_FALSE(r->playing());
     },
     "Hold:1 Hold:2"},

    // An item added by code acts when added (its holder already linked), lies
    // above every timeline child and belongs to none of the holder's frames.
    {"CodeAddedChildOnTopAndSurvivesHolderFrames",
     [](World& w) {
       auto& part = w.still("Part", 1);
       auto& item = w.still("Item", 1);
       auto& room = w.still("Room", 2, {put("bg", 1, 2, w.clip(part), 0), put("win", 1, 1, w.clip(part), 9)});
       auto& top = w.still("Top", 1, {put("room", 1, 1, w.clip(room))});
       w.start(top);
       auto* rm = w.at("room");
       w.log.clear();
       rm->addChild(w.make(item, "item", [rm](TClip& c, int) { c.note(c.holder(1) == rm ? "inRoom" : "loose"); }));
       EXPECT_EQ(rm->children().back()->name, "item");
       rm->jumpStop(2);
       rm->jumpStop(1);
       ASSERT_NE(w.at("room.item"), nullptr);
       EXPECT_FALSE(w.at("room.item")->removed());
     },
     "item:1 inRoom room:2 win:1 room:1"},

    // A timeline child built after an item was added goes below the item,
    // and by its layer among the timeline children that persist.
    {"RebuiltTimelineChildGoesBelowCodeAddedOnesByLayer",
     [](World& w) {
       auto& part = w.still("Part", 1);
       auto& room = w.still("Room", 2, {put("bg", 1, 2, w.clip(part), 0), put("top", 1, 2, w.clip(part), 5),
                                        put("win", 2, 2, w.clip(part), 3)});
       auto* r = w.start(room);
       r->addChild(w.make(part, "item"));
       r->jumpStop(2);
       std::string order;
       for (Node* k : r->children()) order += k->name + " ";
       EXPECT_EQ(order, "bg win top item ");
       w.log.clear();
     },
     ""},

    // Named lookups follow the current frame and give null for what is absent.
    {"LookupsFollowTheCurrentFrame",
     [](World& w) {
       auto& hit = w.still("Hit", 1);
       auto& bg = w.still("Bg", 1, {put("hMc", 1, 1, w.clip(hit))});
       auto& top = w.still("Top", 2, {put("bg", 2, 2, w.clip(bg))});
       auto* r = w.start(top);
       EXPECT_EQ(r->path("bg.hMc"), nullptr);
       EXPECT_EQ(r->path("bg"), nullptr);
       r->jumpStop(2);
       EXPECT_NE(r->path("bg.hMc"), nullptr);
       EXPECT_EQ(r->path("bg.nope"), nullptr);
       EXPECT_EQ(r->path("bg.hMc.deeper"), nullptr);
       r->jumpStop(1);
       EXPECT_EQ(r->path("bg.hMc"), nullptr);
       w.log.clear();
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Runtime, FrameChange, testing::ValuesIn(kFrameChange), scenarioName);

}  // namespace
}  // namespace rtt
