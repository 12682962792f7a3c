/*
 * Checks how the simulated adverts hand results back to the game. A test registers a callback
 * under a placement name, plays the part of the advert service by reporting an outcome, and then
 * reads what the callbacks wrote to `got`. The return value of each report tells whether a handler
 * was there to call.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim.h"

namespace {

using platform::sim::CallLog;
using platform::sim::SimAds;

struct AdsTest : ::testing::Test {
  CallLog log;
  SimAds ads{log};
  std::vector<std::string> got;
  std::function<void(std::string)> record(std::string who) {
    return [this, who](std::string status) { got.push_back(who + ":" + status); };
  }
};

TEST_F(AdsTest, LaterRegistrationReplacesAndOffRewardWithdraws) {
  ads.onReward("shipin", record("menu"));
  ads.onReward("shipin", record("overlay"));
  ads.onReward("other", record("other"));

  EXPECT_TRUE(ads.videoCompleted());
  EXPECT_EQ(got, std::vector<std::string>{"overlay:ok"});

  ads.offReward("shipin");
  EXPECT_FALSE(ads.videoCompleted());
  // Withdrawing does not bring back the "menu" callback that "overlay" replaced.
  EXPECT_EQ(got, std::vector<std::string>{"overlay:ok"});
  EXPECT_TRUE(ads.hasReward("other"));
}

TEST_F(AdsTest, CallbackMayWithdrawItself) {
  // The callback uses its own state after withdrawing itself.
  ads.onReward("shipin", [this, who = std::string("menu of the running stage")](std::string s) {
    // The running callback must outlive its own removal: if it were destroyed here, `who` would be
    // gone before the next line reads it.
    ads.offReward("shipin");
    got.push_back(who + ":" + s);
  });
  EXPECT_TRUE(ads.videoCompleted("shipin", "done"));
  EXPECT_FALSE(ads.videoCompleted());
  EXPECT_EQ(got, std::vector<std::string>{"menu of the running stage:done"});
}

TEST_F(AdsTest, OnlyACompletedViewRewardsAndEachOutcomeResolvesTheRequest) {
  ads.onReward("shipin", record("menu"));
  int h = ads.newRewarded();
  ads.prepare(h, "shipin");
  // Preparing a video opens no request; only loadAndShow does.
  EXPECT_FALSE(ads.videoPending());

  for (auto outcome : {&SimAds::videoFailed, &SimAds::videoClosedEarly}) {
    ads.loadAndShow(h, "shipin");
    EXPECT_TRUE(ads.videoPending());
    (ads.*outcome)();
    EXPECT_FALSE(ads.videoPending());
  }
  EXPECT_TRUE(got.empty());

  ads.loadAndShow(h, "shipin");
  EXPECT_TRUE(ads.videoCompleted());
  EXPECT_FALSE(ads.videoPending());
  EXPECT_EQ(got, std::vector<std::string>{"menu:ok"});
  // Handles count upwards, and showing the same one three times used up no others.
  EXPECT_EQ(ads.newRewarded(), h + 1);
}

TEST_F(AdsTest, DismissSplashCallsTheHandlerOfItsPlacement) {
  EXPECT_FALSE(ads.dismissSplash());
  int dismissed = 0;
  ads.onSplashDismiss("", [&] { ++dismissed; });
  EXPECT_FALSE(ads.dismissSplash("elsewhere"));
  EXPECT_TRUE(ads.dismissSplash());
  EXPECT_EQ(dismissed, 1);
}

}  // namespace
