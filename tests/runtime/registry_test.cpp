// The handler registry: keys, registration and removal during a dispatch,
// handlers of removed owners, guarded callbacks, screen-wide ends and keys.
#include "fixture.h"

namespace rtt {
namespace {

using rt::Clip;
using rt::Ev;
using rt::Node;
using rt::Touch;

// Root (frames 1-2) > panel (frame 1 only, 200x200) > btn (50x50 at the
// origin, two frames with the same look). A tap at (10, 10) lands on btn.
struct Scene {
  TClip* root;
  TClip* panel;
  TClip* btn;
};

Scene scene(World& w) {
  auto& btn = w.still("Btn", 2, {}, {box(1, 2, 50, 50)});
  auto& panel = w.still("Panel", 1, {put("btn", 1, 1, w.clip(btn))}, {box(1, 1, 200, 200)});
  auto& top = w.still("Top", 2, {put("panel", 1, 1, w.clip(panel))});
  w.start(top);
  Scene s{w.root(), w.at("panel"), w.at("panel.btn")};
  w.log.clear();
  return s;
}

rt::TouchFn say(World& w, std::string s) {
  return [&w, s](const Touch&) { w.log.add(s); };
}

class Registry : public testing::TestWithParam<Scenario> {};

TEST_P(Registry, Row) { runScenario(GetParam()); }

const Scenario kRegistry[] = {
    // Registering an existing key keeps the first handler, once.
    {"DuplicateRegistrationKeepsTheFirstOnce",
     [](World& w) {
       auto s = scene(w);
       w.eng.on(s.btn, Ev::TouchEnd, "k", say(w, "first"));
       w.eng.on(s.btn, Ev::TouchEnd, "k", say(w, "second"));
       w.eng.onTick(s.root, "moveStage", [&w] { w.log.add("tick"); });
       w.eng.onTick(s.root, "moveStage", [&w] { w.log.add("tick2"); });
       w.tap(10, 10);
       w.ticks(1);
     },
     "first tick"},

    // The key is (target, event, name): the same name on another event or
    // target is another handler, and removal takes only its own key.
    {"KeyIsTargetEventAndName",
     [](World& w) {
       auto s = scene(w);
       w.eng.on(s.btn, Ev::TouchEnd, "k", say(w, "btn.end"));
       w.eng.on(s.btn, Ev::TouchBegin, "k", say(w, "btn.begin"));
       w.eng.on(s.panel, Ev::TouchEnd, "k", say(w, "panel.end"));
       w.tap(10, 10);
       w.eng.off(s.btn, Ev::TouchBegin, "k");
       w.eng.off(s.root, Ev::TouchEnd, "k");
       w.eng.off(s.btn, Ev::TouchEnd, "absent");
       w.eng.offTick(s.btn, "absent");
       w.eng.offScreenTouchEnd(s.btn, "absent");
       w.tap(10, 10);
     },
     "btn.begin btn.end panel.end btn.end panel.end"},

    // Handlers registered during a dispatch wait for the next event, also on
    // holders that the running dispatch has still to reach.
    {"RegisteredDuringDispatchNotCalledByIt",
     [](World& w) {
       auto s = scene(w);
       w.eng.on(s.btn, Ev::TouchEnd, "a", [&w, s](const Touch&) {
         w.log.add("a");
         w.eng.on(s.btn, Ev::TouchEnd, "b", say(w, "b"));
         w.eng.on(s.panel, Ev::TouchEnd, "c", say(w, "c"));
       });
       w.tap(10, 10);
       w.tap(10, 10);
     },
     "a a b c"},

    // A handler that takes itself off and on again (re-attaching every button
    // of a row) is not called a second time by the same event.
    {"ReattachedDuringItsOwnDispatchRunsOnce",
     [](World& w) {
       auto s = scene(w);
       auto fn = std::make_shared<rt::TouchFn>();
       std::weak_ptr<rt::TouchFn> self = fn;
       *fn = [&w, s, self](const Touch&) {
         w.log.add("click");
         w.eng.off(s.btn, Ev::Click, "stageClick");
         if (auto f = self.lock()) w.eng.on(s.btn, Ev::Click, "stageClick", *f);
       };
       w.eng.on(s.btn, Ev::Click, "stageClick", *fn);
       w.tap(10, 10);
       w.tap(10, 10);
     },
     "click click"},

    // Handlers removed during a dispatch before their turn are not called.
    {"RemovedBeforeItsTurnNotCalled",
     [](World& w) {
       auto s = scene(w);
       w.eng.on(s.btn, Ev::TouchEnd, "a", [&w, s](const Touch&) {
         w.log.add("a");
         w.eng.off(s.btn, Ev::TouchEnd, "b");
         w.eng.off(s.panel, Ev::TouchEnd, "p");
       });
       w.eng.on(s.btn, Ev::TouchEnd, "b", say(w, "b"));
       w.eng.on(s.panel, Ev::TouchEnd, "p", say(w, "p"));
       w.eng.onTick(s.root, "t1", [&w, s] {
         w.log.add("t1");
         w.eng.offTick(s.root, "t2");
       });
       w.eng.onTick(s.root, "t2", [&w] { w.log.add("t2"); });
       w.tap(10, 10);
       w.ticks(1);
     },
     "a t1"},

    // A holder taken off the display during a dispatch hears no more of it.
    {"HolderRemovedDuringDispatchIsSkipped",
     [](World& w) {
       auto s = scene(w);
       w.eng.on(s.btn, Ev::TouchEnd, "go", [&w, s](const Touch&) {
         w.log.add("btn");
         s.root->jumpStop(2);
       });
       w.eng.on(s.panel, Ev::TouchEnd, "p", say(w, "panel"));
       w.eng.on(s.root, Ev::TouchEnd, "r", say(w, "root"));
       w.tap(10, 10);
     },
     "btn Top:2 root"},

    // A handler belongs to its object, not to the frame it was made on.
    {"HandlerSurvivesItsTargetsFrameChanges",
     [](World& w) {
       auto s = scene(w);
       w.eng.on(s.btn, Ev::TouchEnd, "k", say(w, "btn"));
       s.btn->jumpStop(2);
       w.tap(10, 10);
       s.btn->jumpStop(1);
       w.tap(10, 10);
     },
     "btn:2 btn btn:1 btn"},

    // A guarded callback runs while its owner is on display, hidden or not,
    // and never once the owner is removed or freed.
    {"GuardedCallbackOnlyWhileOwnerOnDisplay",
     [](World& w) {
       auto s = scene(w);
       auto cb = w.eng.guard(s.btn, std::function<void()>([&w] { w.log.add("reward"); }));
       s.btn->visible = false;
       s.panel->visible = false;
       cb();
       s.root->jumpStop(2);
       cb();
       w.ticks(1);
       cb();
     },
     "reward Top:2"},

    // The screen-wide touch-end handler hears every end, handled or not,
    // after the objects' own handlers; in gesture mode it hears nothing.
    {"ScreenTouchEndHearsEveryEndAfterObjects",
     [](World& w) {
       auto s = scene(w);
       w.eng.onScreenTouchEnd(s.root, "ripple", say(w, "screen"));
       w.eng.on(s.btn, Ev::TouchEnd, "k", say(w, "btn"));
       w.eng.on(s.root, Ev::TouchEnd, "r", say(w, "root"));
       w.tap(10, 10);
       w.tap(600, 900);
       w.eng.setMode(rt::InputMode::Gesture);
       w.tap(10, 10);
     },
     "btn root screen screen"},

    // A key handler returning true suppresses the default and stops the key.
    {"KeyHandlerSuppressesAndStopsLaterOnes",
     [](World& w) {
       auto s = scene(w);
       w.eng.onKey(s.root, "a", [&w](rt::Key) { return w.log.add("a"), false; });
       w.eng.onKey(s.btn, "back", [&w](rt::Key k) { return w.log.add("back"), k == rt::Key::Back; });
       w.eng.onKey(s.panel, "c", [&w](rt::Key) { return w.log.add("c"), true; });
       w.eng.onKey(s.panel, "c", [&w](rt::Key) { return w.log.add("c2"), true; });
       EXPECT_TRUE(w.eng.key(rt::Key::Back));
       w.eng.offKey(s.btn, "back");
       w.eng.offKey(s.panel, "c");
       EXPECT_FALSE(w.eng.key(rt::Key::Back));
     },
     "a back a"},
};

INSTANTIATE_TEST_SUITE_P(Runtime, Registry, testing::ValuesIn(kRegistry), scenarioName);

}  // namespace
}  // namespace rtt
