/*
 * Checks the simulated device's random numbers and clock, which make game runs repeatable. Numbers
 * pushed by a test are drawn first, then a generator with a settable start value takes over. Clock
 * reads and draws go to the call log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sim/sim.h"

namespace {

using platform::sim::CallLog;
using platform::sim::SimDevice;

std::vector<double> draw(SimDevice& d, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(d.uniform());
  return out;
}

TEST(SimDeviceRandom, QueueFirstThenGeneratorUntouchedByTheQueue) {
  CallLog log;
  SimDevice plain(log), queued(log);
  queued.pushRandom({0.0, 0.999});
  queued.pushRandom(0.5);
  EXPECT_EQ(draw(queued, 3), (std::vector<double>{0.0, 0.999, 0.5}));
  // After three queued numbers the next five equal the first five of a device without a queue.
  EXPECT_EQ(draw(queued, 5), draw(plain, 5));
  // Both devices share one log: 3 + 5 + 5 draws.
  EXPECT_EQ(log.count("device", "uniform"), 13);
}

TEST(SimDeviceRandom, RepeatableForAStartValueAndAlwaysBelowOne) {
  CallLog log;
  SimDevice a(log), b(log);
  a.setRandomStart(7);
  b.setRandomStart(7);
  auto first = draw(a, 10000);
  EXPECT_EQ(first, draw(b, 10000));
  for (double u : first) ASSERT_TRUE(u >= 0.0 && u < 1.0) << u;

  // Setting the same start value again rewinds the sequence to its beginning.
  a.setRandomStart(7);
  EXPECT_EQ(draw(a, 10), std::vector<double>(first.begin(), first.begin() + 10));
  a.setRandomStart(8);
  EXPECT_NE(draw(a, 10), std::vector<double>(first.begin(), first.begin() + 10));
}

TEST(SimDeviceRandom, RejectsValuesOutsideTheUnitInterval) {
  CallLog log;
  SimDevice d(log), plain(log);
  for (double bad : {1.0, -0.1, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(d.pushRandom({0.25, bad}), std::invalid_argument) << bad;
  }
  // A list with one bad value is refused whole, so the valid 0.25 before it is not queued either.
  EXPECT_EQ(d.randomQueued(), 0u);
  EXPECT_EQ(d.uniform(), plain.uniform());
}

TEST(SimDevice, ClockReadsAreRecordedWithTheirValue) {
  CallLog log;
  SimDevice d(log);
  d.setNow(1000);
  EXPECT_EQ(d.nowMs(), 1000);
  d.advance(5001);
  EXPECT_EQ(d.nowMs(), 6001);
  EXPECT_EQ(log.all().back().str(), "device.nowMs(6001.0)");
  d.openUrl("https://example.org/android/privacy-policy.html", "_self");
  EXPECT_EQ(d.urls(), (std::vector<SimDevice::Url>{
                          {"https://example.org/android/privacy-policy.html", "_self"}}));
}

}  // namespace
