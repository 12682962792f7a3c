/*
 * Checks that the simulated services write to one shared log, so that calls to different services
 * can be compared in order. A start-up sequence runs through the plain interfaces, and the log is
 * then read as names, as full text and filtered by service. The number format is tested
 * separately, because the other tests compare these texts literally.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim.h"

namespace {

using platform::sim::SimServices;

// The start-up sequence as the game makes it, through the plain interfaces.
void startUp(platform::Services s) {
  s.device->requestPermissions();
  s.device->activateAnalytics();
  s.ads->init("ANDROID", "0123456789", false, true);
  s.ads->nativeVersion(2);
  std::string id = s.device->appId();
  platform::Store& store = s.stores->open(id);
  // The clock is read as an argument, so device.nowMs is logged after store.open and before
  // store.set. One put logs two calls, the set and its flush.
  store.put("startTime", s.device->nowMs());
  s.audio->stopMusic(0);
  s.ads->onSplashDismiss("", [] {});
  s.ads->addBanner({});
  s.log->line("SPLASH FINISHED");
  s.ads->requestSplash(5000, true);
  s.audio->ambient();
}

TEST(CallLog, KeepsOneOrderAcrossServices) {
  SimServices sim;
  sim.device().setNow(1234.5);
  startUp(sim.services());

  const std::vector<std::string> expected = {
      "device.requestPermissions", "device.activateAnalytics", "ads.init",
      "ads.nativeVersion",         "device.appId",             "store.open",
      "device.nowMs",              "store.set",                "store.flush",
      "audio.stopMusic",           "ads.onSplashDismiss",      "ads.addBanner",
      "log.line",                  "ads.requestSplash",        "audio.ambient"};
  EXPECT_EQ(sim.calls().names(), expected);

  const auto& all = sim.calls().all();
  EXPECT_EQ(all[2].str(), "ads.init(ANDROID, 0123456789, false, true)");
  EXPECT_EQ(all[5].str(), "store.open(tapdoor)");
  EXPECT_EQ(all[6].str(), "device.nowMs(1234.5)");
  EXPECT_EQ(all[7].str(), "store.set(tapdoor, startTime, 1234.5)");
  EXPECT_EQ(all[8].str(), "store.flush(tapdoor, true)");
  // The empty braces in startUp leave the banner's options at their defaults, which the log spells
  // out.
  EXPECT_EQ(all[11].str(), "ads.addBanner(1, 0, 0, 0, true, , #99000000, 14, 12)");

  EXPECT_EQ(sim.calls().names("ads"),
            (std::vector<std::string>{"ads.init", "ads.nativeVersion", "ads.onSplashDismiss",
                                      "ads.addBanner", "ads.requestSplash"}));
  // The two start-up requests, appId and nowMs.
  EXPECT_EQ(sim.calls().of("device").size(), 4u);
  EXPECT_EQ(sim.calls().count("store", "flush"), 1);
  EXPECT_EQ(sim.log().lines(), std::vector<std::string>{"SPLASH FINISHED"});

  // Clearing empties the log for all services at once.
  sim.calls().clear();
  EXPECT_TRUE(sim.calls().all().empty());
}

TEST(CallLog, RealNumbersNeverReadAsIntegers) {
  using platform::sim::text;
  // A whole real number keeps its ".0", so 5000.0 cannot be mistaken for the integer 5000.
  EXPECT_EQ(text(5000.0), "5000.0");
  EXPECT_EQ(text(0.4), "0.4");
  EXPECT_EQ(text(1e300), "1e+300");
  // The type held in the Value decides the form: the integer 5 gives "5", the real 5.0 gives
  // "5.0".
  EXPECT_EQ(text(platform::Value{std::int32_t{5}}), "5");
  EXPECT_EQ(text(platform::Value{5.0}), "5.0");
  EXPECT_EQ(text(platform::Value{true}), "true");
}

}  // namespace
