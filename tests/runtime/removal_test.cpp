// Removal: code running in a clip that takes itself off the display finishes
// safely, and a removed clip is dead to the runtime.
#include "fixture.h"

namespace rtt {
namespace {

using rt::Clip;
using rt::Ev;
using rt::Node;
using rt::Touch;

class Removal : public testing::TestWithParam<Scenario> {};

TEST_P(Removal, Row) { runScenario(GetParam()); }

const Scenario kRemoval[] = {
    // An animation whose frame action sends its holder to a frame without it:
    // the rest of the action runs, its kept holder still works, and it is
    // freed only once the tick is over.
    {"SelfRemovalInAFrameActionFinishesTheAction",
     [](World& w) {
       auto& door = w.still("Door", 2);
       auto& anim = w.def("Anim", 3);
       auto& top = w.still("Top", 2, {put("door", 1, 2, w.clip(door), 0),
                                      put("anim", 1, 1, w.clip(anim, [](TClip& c, int f) {
                                            if (f != 2) return;
                                            c.kept = c.holder();
                                            static_cast<Clip*>(c.kept)->jumpStop(2);
                                            c.value = 42;
                                            c.note(c.removed() && !c.onDisplay() ? "removed" : "present");
                                            static_cast<Clip*>(c.kept->child("door"))->jumpStop(2);
                                            c.jumpStop(3);  // off display: nothing
                                            c.engine()->offTick(&c, "absent");
                                            c.note(c.value == 42 && c.frame() == 2 ? "done" : "broken");
                                          }), 1)});
       w.start(top);
       w.log.frees = true;
       w.log.clear();
       w.ticks(1);
       w.ticks(1);
     },
     "anim:2 Top:2 removed door:2 done ~anim"},

    // The same from a touch handler: the button takes itself away, removes
    // its own handler, and gets no release or click of that touch.
    {"SelfRemovalInATouchHandler",
     [](World& w) {
       auto& btn = w.still("Btn", 1, {}, {box(1, 1, 50, 50)});
       auto& top = w.still("Top", 2, {put("btn", 1, 1, w.clip(btn))});
       auto* r = w.start(top);
       auto* b = w.at("btn");
       w.eng.on(b, Ev::TouchEnd, "self", [&w, r, b](const Touch&) {
         r->jumpStop(2);
         w.eng.off(b, Ev::TouchEnd, "self");
         b->note(b->removed() && !w.eng.has(b, Ev::TouchEnd, "self") ? "btnRemoved" : "btnPresent");
       });
       w.eng.on(b, Ev::Release, "release", [&w](const Touch&) { w.log.add("release"); });
       w.eng.on(b, Ev::Click, "click", [&w](const Touch&) { w.log.add("click"); });
       w.log.frees = true;
       w.log.clear();
       w.tap(10, 10);
       w.tap(10, 10);
     },
     "Top:2 btnRemoved ~btn"},

    // removeChild takes an item off at once; it lives until the dispatch ends.
    {"RemovedChildFreedAfterTheDispatch",
     [](World& w) {
       auto& item = w.still("Item", 1);
       auto& top = w.still("Top", 1);
       auto* r = w.start(top);
       r->addChild(w.make(item, "item"));
       auto* it = w.at("item");
       rt::Ref<TClip> ref(it);
       w.eng.onTick(r, "drop", [&w, r, it] {
         if (!r->child("item")) return;
         r->removeChild(it);
         w.log.add(r->child("item") == nullptr && !it->onDisplay() ? "gone:" + it->name : "still");
       });
       w.log.frees = true;
       w.log.clear();
       w.ticks(1);
       EXPECT_FALSE(ref);
     },
     "gone:item ~item"},

    // A clip removed before its first action ran (a sibling built in the same
    // frame change sent the holder on) never runs it.
    {"ClipRemovedBeforeItsFirstActionNeverRunsIt",
     [](World& w) {
       auto& kid = w.still("Kid", 1);
       auto& x = w.still("X", 3, {put("c", 2, 2, w.clip(kid, [](TClip& c, int) {
                                      static_cast<Clip*>(c.holder())->jumpStop(3);
                                    }), 0),
                                  put("d", 2, 2, w.clip(kid), 1)});
       auto& top = w.still("Top", 1, {put("x", 1, 1, w.clip(x))});
       w.start(top);
       w.log.clear();
       w.at("x")->jumpStop(2);
       EXPECT_EQ(w.at("x")->frame(), 3);
       EXPECT_TRUE(w.log.has("c:1"));
       EXPECT_TRUE(w.log.has("x:3"));
       EXPECT_FALSE(w.log.has("d:1"));
       w.log.clear();
     },
     ""},

    // A removed clip, still held by code: no touch, no tick, no advance, no
    // jump, no screen-wide, swipe, key or lifecycle call, no guarded callback,
    // for it or anything below it.
    {"RemovedClipIsDeadToTheRuntime",
     [](World& w) {
       auto& inner = w.def("Inner", 3);
       auto& anim = w.def("Anim", 3, {put("a1", 1, 3, w.clip(inner))}, {box(1, 3, 50, 50)});
       auto& top = w.still("Top", 2, {put("a", 1, 1, w.clip(anim))});
       auto* r = w.start(top);
       auto* a = w.at("a");
       auto* a1 = w.at("a.a1");
       auto held = a->shared_from_this();
       auto held1 = a1->shared_from_this();
       auto say = [&w](const char* s) { return [&w, s](const Touch&) { w.log.add(s); }; };
       w.eng.on(a, Ev::TouchBegin, "k", say("touch"));
       w.eng.on(a1, Ev::TouchBegin, "k", say("touch1"));
       w.eng.onTick(a, "k", [&w] { w.log.add("tick"); });
       w.eng.onTick(a1, "k", [&w] { w.log.add("tick1"); });
       w.eng.onScreenTouchEnd(a, "k", say("screen"));
       w.eng.onSwipe(a, "k", [&w](int) { w.log.add("swipe"); });
       w.eng.onKey(a, "k", [&w](rt::Key) { return w.log.add("key"), true; });
       w.eng.onLife(a1, rt::Life::Background, "k", [&w] { w.log.add("life"); });
       auto cb = w.eng.guard(a, std::function<void()>([&w] { w.log.add("reward"); }));
       w.log.clear();
       r->jumpStop(2);
       EXPECT_EQ(w.eng.hitTest(10, 10), nullptr);
       w.tap(10, 10);
       w.ticks(2);
       w.eng.setMode(rt::InputMode::Gesture);
       w.eng.swipe(1);
       EXPECT_FALSE(w.eng.key(rt::Key::Back));
       w.eng.life(rt::Life::Background);
       cb();
       a->jumpPlay(2);
       a->play();
       w.ticks(2);
       EXPECT_EQ(a->frame(), 1);
       EXPECT_EQ(a1->frame(), 1);
     },
     "Top:2"},
};

INSTANTIATE_TEST_SUITE_P(Runtime, Removal, testing::ValuesIn(kRemoval), scenarioName);

// A node made by code and never shown, which registered and dropped a handler,
// may be released after the engine is gone without touching the engine.
TEST(RemovalLifetime, NodeOutlivingTheEngineIsSafeToFree) {
  std::shared_ptr<Node> keep = std::make_shared<Node>();
  {
    World w;
    w.start(w.still("Top", 1));
    w.eng.onTick(keep.get(), "prepared", [] {});
    w.eng.offTick(keep.get(), "prepared");
    w.ticks(1);
  }
  keep.reset();  // ASan: no use of the freed engine
  SUCCEED();
}

}  // namespace
}  // namespace rtt
