// The adverts simulated on screen, and how touches are shared between them
// and the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/ads.h"
#include "platform/desktop/input.h"
#include "tree.h"

namespace {

using platform::desktop::ScreenAds;
using platform::desktop::TouchRouter;

// Collects what is logged so that a test can read it back. The view is copied into a string
// because the text behind a string_view may be gone once the call returns.
struct Lines : platform::Log {
  std::vector<std::string> lines;
  void line(std::string_view t) override { lines.emplace_back(t); }
};

// Runs the adverts on a clock that moves only by hand: a test adds milliseconds to now_ and then
// calls update(), which is where a splash or video that has run its time gets closed.
class Ads : public testing::Test {
 protected:
  double now_ = 1000;
  Lines log_;
  // The lambda reads now_ through `this` at each call, so a change to now_ counts at once. now_
  // and log_ are declared first because members are built in order of declaration.
  ScreenAds ads_{[this] { return now_; }, log_};
};

// Checks both sides of the closing moment: at kSplashMs - 1 the splash still stands and the
// handler has not run; one millisecond later update() closes it and calls the handler.
TEST_F(Ads, SplashClosesByItselfAndCallsTheDismissalHandler) {
  int dismissed = 0;
  ads_.onSplashDismiss("", [&] { ++dismissed; });
  ads_.requestSplash(5000, true);
  EXPECT_TRUE(ads_.splashShown());
  EXPECT_TRUE(ads_.modal());
  now_ += ScreenAds::kSplashMs - 1;
  ads_.update();
  EXPECT_TRUE(ads_.splashShown());
  EXPECT_EQ(dismissed, 0);
  now_ += 1;
  ads_.update();
  EXPECT_FALSE(ads_.splashShown());
  EXPECT_FALSE(ads_.modal());
  EXPECT_EQ(dismissed, 1);
  // A further update() must not report the same dismissal again.
  ads_.update();
  EXPECT_EQ(dismissed, 1);
}

// Follows one video from handle to report. prepare() alone leaves the screen free, loadAndShow()
// puts the video up, and the report goes to whoever is registered for the placement when it ends.
TEST_F(Ads, VideoWatchedToTheEndReportsToThePlacementsCallback) {
  std::vector<std::string> got;
  ads_.onReward("shipin", [&](std::string s) { got.push_back("first " + s); });
  // A later registration for the placement replaces the first.
  ads_.onReward("shipin", [&](std::string s) { got.push_back("second " + s); });
  const int h = ads_.newRewarded();
  ads_.prepare(h, "shipin");
  EXPECT_FALSE(ads_.videoShown());
  ads_.loadAndShow(h, "shipin");
  EXPECT_TRUE(ads_.videoShown());
  now_ += 1000;
  ads_.update();
  EXPECT_NEAR(ads_.videoLeftMs(), ScreenAds::kVideoMs - 1000, 1e-9);
  EXPECT_TRUE(got.empty());
  // The clock now stands 1000 ms beyond the end, so completion must not depend on update() landing
  // on the exact millisecond.
  now_ += ScreenAds::kVideoMs;
  ads_.update();
  EXPECT_FALSE(ads_.videoShown());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "second completed");
}

// Closing the video before its end must drop the reward for good, not merely delay it.
TEST_F(Ads, VideoClosedEarlyBringsNothing) {
  int rewards = 0;
  ads_.onReward("shipin", [&](std::string) { ++rewards; });
  ads_.loadAndShow(ads_.newRewarded(), "shipin");
  // A tap beside the close box does nothing; on it, the video closes.
  ads_.tap(320, 568);
  EXPECT_TRUE(ads_.videoShown());
  ads_.tap(ScreenAds::kCloseBox.l + 5, ScreenAds::kCloseBox.t + 5);
  EXPECT_FALSE(ads_.videoShown());
  // Twice the full length goes by after the close; a completion still pending would fire in this
  // update().
  now_ += ScreenAds::kVideoMs * 2;
  ads_.update();
  EXPECT_EQ(rewards, 0);
}

// The callback is withdrawn while the video is already running. The video still plays out and
// closes, but its end finds nobody to tell.
TEST_F(Ads, WithdrawnCallbackIsNotCalled) {
  int rewards = 0;
  ads_.onReward("shipin", [&](std::string) { ++rewards; });
  ads_.loadAndShow(ads_.newRewarded(), "shipin");
  ads_.offReward("shipin");
  now_ += ScreenAds::kVideoMs;
  ads_.update();
  EXPECT_FALSE(ads_.videoShown());
  EXPECT_EQ(rewards, 0);
}

TEST_F(Ads, UnknownHandleShowsNothing) {
  // No handle has been asked for in this test, so 7 belongs to no video.
  ads_.loadAndShow(7, "shipin");
  EXPECT_FALSE(ads_.videoShown());
  // Stops the test here when nothing was logged, since back() on an empty vector is undefined.
  ASSERT_FALSE(log_.lines.empty());
  EXPECT_NE(log_.lines.back().find("handle 7"), std::string::npos);
}

// Unlike a splash or video, a banner is not modal: it takes touches on its own strip and leaves
// the rest of the screen to the game.
TEST_F(Ads, BannerStripAlongTheFootInItsColour) {
  platform::BannerSpec b;
  b.background = "#99000000";
  ads_.addBanner(b);
  EXPECT_TRUE(ads_.bannerShown());
  EXPECT_FALSE(ads_.modal());
  EXPECT_TRUE(ads_.takes(320, platform::desktop::kLogicalH - 10));
  EXPECT_FALSE(ads_.takes(320, 980 + 50));  // the tray row stays free
  std::vector<platform::desktop::DrawItem> items;
  ads_.overlay(items);
  ASSERT_EQ(items.size(), 1u);
  // The text puts alpha first and the drawn colour puts it last: 99 then 000000 becomes 000000
  // then 99.
  EXPECT_EQ(items[0].rgba, 0x00000099u);
  EXPECT_DOUBLE_EQ(items[0].rect.b, platform::desktop::kLogicalH);
}

// The second argument is the fallback. It is 1 here, which none of the well-formed texts yields,
// so a refusal can't be mistaken for a parsed colour.
TEST(AdsColour, ArgbText) {
  using platform::desktop::parseArgbColour;
  EXPECT_EQ(parseArgbColour("#99000000", 1), 0x00000099u);
  // Alpha 80 moves behind ff8000, giving ff800080; digits may be in either case.
  EXPECT_EQ(parseArgbColour("#80FF8000", 1), 0xff800080u);
  // Six digits carry no alpha, so ff (opaque) is filled in.
  EXPECT_EQ(parseArgbColour("#ff8000", 1), 0xff8000ffu);
  EXPECT_EQ(parseArgbColour("99000000", 1), 1u);
  EXPECT_EQ(parseArgbColour("#zz000000", 1), 1u);
  EXPECT_EQ(parseArgbColour("", 1), 1u);
}

// --- touches ---------------------------------------------------------------------

class Router : public testing::Test {
 protected:
  // Builds a tree with one listening button and records what reaches it as text such as "begin 0",
  // the number being the touch id. An empty events_ therefore means that the button heard nothing.
  void SetUp() override {
    root_ = trees_.holder("Top");
    engine_.setRoot(root_);
    button_ = desktop_test::Trees::put(*root_, trees_.box("Button", 200, 200), 100, 100, "button");
    // Makes one recorder per event. `what` is captured as a pointer, which holds because the names
    // passed in are string literals.
    auto note = [this](const char* what) {
      return [this, what](const rt::Touch& t) {
        events_.push_back(std::string(what) + " " + std::to_string(t.id));
      };
    };
    engine_.on(button_, rt::Ev::TouchBegin, "begin", note("begin"));
    engine_.on(button_, rt::Ev::TouchEnd, "end", note("end"));
    engine_.on(button_, rt::Ev::Click, "click", note("click"));
  }

  desktop_test::Trees trees_;
  rt::Engine engine_;
  std::shared_ptr<rt::Clip> root_;
  rt::Node* button_ = nullptr;
  std::vector<std::string> events_;
  double now_ = 0;
  Lines log_;
  ScreenAds ads_{[this] { return now_; }, log_};
  // Declared after engine_ and ads_, which it is built from, so both exist first and are destroyed
  // later.
  TouchRouter router_{engine_, ads_};
};

// The press and release lie 10 units apart, which still counts as a click. Each finger is known by
// a pair of numbers, and two pairs that differ in the second must get different touch ids.
TEST_F(Router, MouseIsTouchZeroAndFingersNeverClashWithIt) {
  router_.down(TouchRouter::kMouse, 150, 150, 0);
  router_.up(TouchRouter::kMouse, 160, 160, 50);
  const int f1 = router_.finger(7, 100);
  const int f2 = router_.finger(7, 101);
  EXPECT_NE(f1, TouchRouter::kMouse);
  EXPECT_NE(f2, TouchRouter::kMouse);
  EXPECT_NE(f1, f2);
  EXPECT_EQ(router_.finger(7, 100), f1);  // the same finger keeps its number
  router_.down(f1, 150, 150, 100);
  router_.up(f1, 150, 150, 150);
  router_.forget(7, 100);
  // The order matters too: the engine reports the end of a touch before the click it makes.
  const std::vector<std::string> want = {"begin 0", "end 0", "click 0",
                                         "begin " + std::to_string(f1), "end " + std::to_string(f1),
                                         "click " + std::to_string(f1)};
  EXPECT_EQ(events_, want);
}

// The owner of a touch is settled when it goes down. This one starts on the banner and lifts
// higher up, still over the button, yet the game must hear neither part.
TEST_F(Router, TouchOnTheBannerStaysWithTheAdvert) {
  platform::BannerSpec b;
  ads_.addBanner(b);
  button_->y = platform::desktop::kLogicalH - 150;  // reaches under the banner
  router_.down(TouchRouter::kMouse, 150, platform::desktop::kLogicalH - 20, 0);
  router_.up(TouchRouter::kMouse, 150, platform::desktop::kLogicalH - 100, 50);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(engine_.touchActive(TouchRouter::kMouse));
}

// While the video is up, a tap on the button is swallowed and back() returns true, meaning that
// the key was used up.
TEST_F(Router, ModalVideoTakesEveryTouchAndTheBackKey) {
  ads_.loadAndShow(ads_.newRewarded(), "shipin");
  router_.down(TouchRouter::kMouse, 150, 150, 0);
  router_.up(TouchRouter::kMouse, 150, 150, 50);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(router_.back());
  // The close box ends it; the game has the screen again.
  router_.down(TouchRouter::kMouse, ScreenAds::kCloseBox.l + 1, ScreenAds::kCloseBox.t + 1, 60);
  router_.up(TouchRouter::kMouse, ScreenAds::kCloseBox.l + 1, ScreenAds::kCloseBox.t + 1, 70);
  EXPECT_FALSE(ads_.videoShown());
  EXPECT_FALSE(router_.back());  // nobody in this tree takes Back
  router_.down(TouchRouter::kMouse, 150, 150, 100);
  router_.up(TouchRouter::kMouse, 150, 150, 150);
  // One full tap gives begin, end and click.
  EXPECT_EQ(events_.size(), 3u);
}

// The reverse of the banner case: a touch that began in the game must also end there, even with a
// modal splash on top. Otherwise the engine would hold the touch as active for good.
TEST_F(Router, TouchBegunInTheGameEndsInTheGameUnderAnOverlay) {
  router_.down(TouchRouter::kMouse, 150, 150, 0);
  ads_.requestSplash(5000, true);  // the splash comes up meanwhile
  router_.up(TouchRouter::kMouse, 150, 150, 50);
  const std::vector<std::string> want = {"begin 0", "end 0", "click 0"};
  EXPECT_EQ(events_, want);
  EXPECT_FALSE(engine_.touchActive(TouchRouter::kMouse));
}

// The same leftward stroke is made before and after the mode change, and counts only after it.
// Leftward gives -1 and rightward 1.
TEST_F(Router, SwipesReachTheGameInGestureModeOnly) {
  std::vector<int> dirs;
  engine_.onSwipe(root_.get(), "swipe", [&](int d) { dirs.push_back(d); });
  router_.down(TouchRouter::kMouse, 400, 600, 0);
  router_.up(TouchRouter::kMouse, 100, 600, 100);
  EXPECT_TRUE(dirs.empty());
  engine_.setMode(rt::InputMode::Gesture);
  router_.down(TouchRouter::kMouse, 400, 600, 200);
  router_.move(TouchRouter::kMouse, 250, 600, 250);
  router_.up(TouchRouter::kMouse, 100, 600, 300);
  // This stroke has no move between press and release and drifts 10 units down, and must still
  // count as a swipe to the right.
  router_.down(TouchRouter::kMouse, 100, 600, 400);
  router_.up(TouchRouter::kMouse, 400, 610, 500);
  EXPECT_EQ(dirs, (std::vector<int>{-1, 1}));
}

}  // namespace
