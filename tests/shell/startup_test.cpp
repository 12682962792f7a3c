// The application root: start-up calls, the start-up wait, "init", the Back
// key, random play's end and the root's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

using drive::GameDriver;
using drive::Options;

// Launch time in milliseconds; the tests set the clock as offsets from it, such as kStart + 5001.
constexpr double kStart = 1'000'000;

// With msPerTick at 0 the clock moves only through setNow, so a test can tick frames without using
// up the start-up wait.
Options frozenClock() {
  Options o;
  o.startMs = kStart;
  o.msPerTick = 0;
  return o;
}

shell::AppRoot& rootOf(GameDriver& d) { return shell::app(d.root()); }

// The result begins at `from`, so its index 0 is the log's index `from`.
std::vector<std::string> callStrings(GameDriver& d, std::size_t from = 0) {
  std::vector<std::string> out;
  const auto& all = d.sim().calls().all();
  for (std::size_t i = from; i < all.size(); ++i) out.push_back(all[i].str());
  return out;
}

// Index of the first call at or after `from` whose text starts with `prefix`.
std::size_t findCall(GameDriver& d, const std::string& prefix, std::size_t from = 0) {
  // The whole log is copied, which keeps the returned index absolute and fit to pass to
  // callStrings as `from`.
  const auto calls = callStrings(d);
  for (std::size_t i = from; i < calls.size(); ++i)
    if (calls[i].rfind(prefix, 0) == 0) return i;
  return std::string::npos;
}

TEST(StartUp, PlatformCallsInOrder) {
  GameDriver d(frozenClock());
  const std::vector<std::string> expected = {
      "device.requestPermissions()",
      "device.activateAnalytics()",
      "ads.init(ANDROID, 0000000000, false, true)",
      "ads.nativeVersion(2)",
      "device.appId(tapdoor)",
      "device.nowMs(" + platform::sim::text(kStart) + ")",
      "store.open(tapdoor)",
      "store.set(tapdoor, startTime, " + platform::sim::text(kStart) + ")",
      "store.flush(tapdoor, true)",
  };
  auto calls = callStrings(d);
  // Guards the range built below: begin() + expected.size() would run past the end of a shorter
  // log. Calls after the expected ones are allowed.
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
  EXPECT_EQ(d.rootFrame(), 1);
  EXPECT_FALSE(d.root().playing());
  EXPECT_TRUE(rootOf(d).go);
  EXPECT_TRUE(d.exists("startPic"));
  EXPECT_TRUE(d.sim().stores().writeFlushProblem().empty());
}

TEST(StartUp, MediaCodeFromTheSettings) {
  shell::Settings s;
  s.mediaCode = "1234567890";
  GameDriver d(frozenClock(), s);
  ASSERT_EQ(d.sim().ads().inits().size(), 1u);
  EXPECT_EQ(d.sim().ads().inits()[0].mediaCode, "1234567890");
}

TEST(StartUp, BadMediaCodeIsNamedAndTheDefaultUsed) {
  shell::Settings s;
  s.mediaCode = "12ab";
  GameDriver d(frozenClock(), s);
  ASSERT_EQ(d.sim().ads().inits().size(), 1u);
  EXPECT_EQ(d.sim().ads().inits()[0].mediaCode, "0000000000");
  ASSERT_EQ(d.logLines().size(), 1u);
  // The log line has to quote the rejected text, so that a wrong setting can be recognised from
  // the log.
  EXPECT_NE(d.logLines()[0].find("12ab"), std::string::npos);
}

TEST(StartUp, WaitFiresOnlyPastFiveSecondsAndOnce) {
  GameDriver d(frozenClock());
  // Ticks alone must not end the wait, as the clock stands still.
  d.tick(3);
  EXPECT_EQ(d.rootFrame(), 1);
  // The limit is strict: an elapsed time of 5000 stays on frame 1, and 5001 leaves it.
  d.sim().device().setNow(kStart + 5000);  // exactly 5000 ms: not yet
  d.tick();
  EXPECT_EQ(d.rootFrame(), 1);
  d.sim().device().setNow(kStart + 5001);
  d.tick();
  EXPECT_EQ(d.rootLabel(), "init");  // jumped this tick, not advanced again
  EXPECT_FALSE(rootOf(d).go);
  // "init" begins on frame 2, so three ticks bring the root to frame 5, where it stops.
  d.tick(3);
  EXPECT_EQ(d.rootFrame(), 5);
  EXPECT_FALSE(d.root().playing());
  d.toHome();
  // A clock far past the limit must not pull the root back from "home" to "init". The single
  // splash request below confirms that "init" acted once.
  d.sim().device().setNow(kStart + 60'000);
  d.tick(5);
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_EQ(d.sim().calls().count("ads", "requestSplash"), 1);
}

TEST(StartUp, WaitCountsFromThisLaunch) {
  GameDriver d(frozenClock());
  d.sim().device().setNow(kStart + 20'000);
  // Had the old startTime been kept, 20,000 ms would have passed and the next tick would leave
  // frame 1. With the new one the wait ends only after kStart + 25,000.
  d.relaunch();  // writes the new clock to startTime
  d.tick();
  EXPECT_EQ(d.rootFrame(), 1);
  d.sim().device().setNow(kStart + 25'001);
  d.tick();
  EXPECT_EQ(d.rootLabel(), "init");
}

TEST(StartUp, InitThenStartClipShowsHome) {
  GameDriver d(frozenClock());
  d.sim().device().setNow(kStart + 5001);
  d.tick();
  const std::size_t at = findCall(d, "ads.onSplashDismiss");
  ASSERT_EQ(at, std::string::npos);  // "init" acts on frame 5, three ticks on
  d.tick(3);
  const std::vector<std::string> init = {
      "ads.onSplashDismiss()",
      "ads.addBanner(1, 0, 0, 0, true, , #99000000, 14, 12)",
      "log.line(SPLASH FINISHED)",
      "ads.requestSplash(5000, true)",
  };
  // Start-up calls come earlier in the log, so the comparison starts at the first call that "init"
  // makes.
  const std::size_t first = findCall(d, "ads.onSplashDismiss");
  ASSERT_NE(first, std::string::npos);
  auto calls = callStrings(d, first);
  ASSERT_GE(calls.size(), init.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + init.size()), init);
  EXPECT_EQ(d.logLines(), std::vector<std::string>{"SPLASH FINISHED"});
  EXPECT_FALSE(d.sim().audio().ambientMode());
  EXPECT_TRUE(d.exists("logo"));

  // The start clip was built on the wait's tick: its frame 10 comes nine
  // ticks later, whatever the splash advert does.
  d.tick(5);
  // Three ticks to reach frame 5 and five more make eight, which puts the start clip on frame 9.
  // The next tick is the ninth and shows "home".
  EXPECT_NE(d.rootLabel(), "home");
  d.tick();
  EXPECT_EQ(d.rootLabel(), "home");
  EXPECT_TRUE(d.sim().audio().ambientMode());
  EXPECT_FALSE(d.exists("logo"));
  // True says only that a handler was registered and called, not that it did something.
  EXPECT_TRUE(d.sim().ads().dismissSplash());  // the empty handler: nothing moves
  EXPECT_EQ(d.rootLabel(), "home");
}

TEST(BackKey, SystemActionUntilHomeThenOneDialogPerPress) {
  GameDriver d;
  // False leaves the key to the system; true means that the game has handled it.
  EXPECT_FALSE(d.back());  // before the first "home"
  EXPECT_EQ(d.sim().device().exitDialogs(), 0);
  d.toHome();
  // Returning to "home" repeatedly must not add a key handler each time, or the single press below
  // would open several dialogs.
  for (int i = 0; i < 5; ++i) {
    d.root().jumpStop("select");
    d.root().jumpStop("home");
  }
  EXPECT_TRUE(d.back());
  EXPECT_EQ(d.sim().device().exitDialogs(), 1);
  d.root().jumpStop("st2");  // every screen from then on, stages included
  EXPECT_TRUE(d.back());
  d.root().jumpStop("album");
  EXPECT_TRUE(d.back());
  // One dialog each from "home", "st2" and "album".
  EXPECT_EQ(d.sim().device().exitDialogs(), 3);
  EXPECT_FALSE(d.engine().key(rt::Key::Other));
  EXPECT_EQ(d.sim().device().exitDialogs(), 3);
}

TEST(RandomPlay, EndsAtSelectAndInitOnly) {
  GameDriver d(frozenClock());
  shell::AppRoot& r = rootOf(d);
  r.ranflag = true;
  d.sim().device().setNow(kStart + 5001);
  // The first tick ends the wait and lands on frame 2; three more reach frame 5, where the flag is
  // cleared.
  d.tick(4);
  EXPECT_FALSE(r.ranflag);  // "init"
  d.toHome();
  r.ranflag = true;
  // The first "home" is a jump to the frame the root already stands on, which changes nothing. The
  // last one is a real arrival from "op", so it is the one that tests "home".
  for (const char* label : {"home", "st3", "album", "core", "op", "home"}) {
    d.root().jumpStop(label);
    EXPECT_TRUE(r.ranflag) << label;
  }
  d.root().jumpStop("select");
  EXPECT_FALSE(r.ranflag);
}

TEST(RootFrames, EveryLabelStopsAndStageFramesHoldTheirParts) {
  GameDriver d;
  d.toHome();
  struct Row {
    std::string label;
    int frame;
  };
  // The root stands on "home": each row jumps away from the row before.
  std::vector<Row> rows = {{"op", 12},   {"select", 15}, {"album", 18}, {"core", 21},
                           {"home", 9},  {"end1", 53},   {"end7", 59},  {"reb", 60}};
  // Stage k stands on frame 23 + k: "st1" on 24 and "st29" on 52, directly before "end1" on 53.
  for (int k = 1; k <= 29; ++k) rows.push_back({"st" + std::to_string(k), 23 + k});
  for (const Row& r : rows) {
    // jumpPlay leaves the root running, so the two ticks show that the label's own frame stops it.
    // With jumpStop this check would prove nothing.
    d.root().jumpPlay(r.label);
    d.tick(2);
    EXPECT_EQ(d.rootFrame(), r.frame) << r.label;
    EXPECT_EQ(d.rootLabel(), r.label);
  }
  for (int k : {1, 2, 17, 29}) {
    d.root().jumpStop("st" + std::to_string(k));
    std::vector<std::string> names;
    for (rt::Node* n : d.root().children()) names.push_back(n->name);
    // The whole list is compared, so an extra child or another order fails too.
    EXPECT_EQ(names, (std::vector<std::string>{"game", "me", "hint", "bgmc"})) << k;
    EXPECT_EQ(std::string(rootOf(d).hint()->className()), "Stage" + std::to_string(k) + "HintPanel");
    EXPECT_EQ(std::string(rootOf(d).me()->className()), "StageMenuPanel");
  }
  // Final scenes: room and menu; the final player from scene 2 on.
  d.root().jumpStop("end1");
  EXPECT_TRUE(rootOf(d).game() && rootOf(d).me() && rootOf(d).bgmc());
  EXPECT_EQ(rootOf(d).hint(), nullptr);
  // Stepping frame by frame covers final scenes 2 to 6. The main player is gone in each of them,
  // so the two tracks do not overlap.
  for (int f = 54; f <= 58; ++f) {
    d.root().step();
    EXPECT_EQ(d.rootFrame(), f);
    EXPECT_TRUE(rootOf(d).game() && rootOf(d).me() && rootOf(d).bgmc2()) << f;
    EXPECT_EQ(rootOf(d).bgmc(), nullptr);
  }
}

TEST(RootFrames, MainPlayerIsOneInstanceFromHomeToFinalSceneOne) {
  GameDriver d;
  d.toHome();
  rt::Clip* p = rootOf(d).bgmc();
  ASSERT_NE(p, nullptr);
  for (const char* label : {"select", "st1", "st29", "album", "core", "op", "end1"}) {
    d.root().jumpStop(label);
    EXPECT_EQ(rootOf(d).bgmc(), p) << label;
  }
  // Backs up the pointer comparison: a new player built at the same address would pass that, but
  // would have started a second play.
  EXPECT_EQ(d.sim().audio().plays("bgm.mp3"), 1);
}

TEST(RootFrames, EachVisitBuildsTheStageAfresh) {
  GameDriver d;
  d.toHome();
  d.root().jumpStop("st2");
  rt::Node* menu = rootOf(d).me();
  // A weak pointer is needed because a new menu could reuse the old one's address. Only expiry
  // proves that the first menu was destroyed.
  auto weak = menu->weak();
  d.root().jumpStop("select");
  d.root().jumpStop("st2");
  EXPECT_TRUE(weak.expired());
  EXPECT_NE(rootOf(d).me(), nullptr);
  // A jump to the frame the root stands on changes nothing.
  rt::Node* now = rootOf(d).me();
  // The same pointer before and after shows that no rebuild took place, unlike the return by way
  // of "select".
  d.root().jumpStop("st2");
  EXPECT_EQ(rootOf(d).me(), now);
}

TEST(Catalog, MissingNameGivesAnUntouchablePlaceholderThatStops) {
  shell::Catalog c;
  // An unknown name yields a node rather than null, so a frame that names it can still be built.
  // The label carries the name to show what was asked for.
  rt::NodePtr n = c.make("NoSuchClass");
  auto* clip = dynamic_cast<rt::Clip*>(n.get());
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->playing());
  EXPECT_FALSE(n->touchable);
  ASSERT_NE(n->look(), nullptr);
  EXPECT_NE(n->look()->label.find("NoSuchClass"), std::string::npos);
  // Making the placeholder must not register the name.
  EXPECT_FALSE(c.has("NoSuchClass"));
}

TEST(Catalog, OverrideReplacesForItsLifeOnly) {
  shell::Catalog c;
  // Returns a factory whose nodes carry the tag as their name, so a test can tell which factory
  // ran.
  auto tagged = [](std::string tag) {
    return [tag] {
      auto n = std::make_shared<rt::Node>();
      n->name = tag;
      return n;
    };
  };
  c.add("A", tagged("first"));
  // Taken before the override exists, yet it must follow the override and later the restored
  // entry, so it looks the name up at each call.
  auto makeA = c.maker("A");
  {
    shell::Catalog::Override o(c, "A", tagged("second"));
    shell::Catalog::Override o2(c, "B", tagged("fixture"));
    EXPECT_EQ(makeA()->name, "second");  // a maker asks when the frame is built
    EXPECT_EQ(c.make("B")->name, "fixture");
  }
  // Both overrides ended with the block: "A" has its first factory back, and "B", which had none
  // before, is unregistered again.
  EXPECT_EQ(makeA()->name, "first");
  EXPECT_FALSE(c.has("B"));
}

TEST(Helpers, AppOffTheGameTreeIsAClearFault) {
  // This node belongs to no tree, so there is no root to find; the lookup has to throw rather than
  // return a bad reference.
  rt::Node loose;
  EXPECT_THROW(shell::app(loose), std::logic_error);
}

}  // namespace
