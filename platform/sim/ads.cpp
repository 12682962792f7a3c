/*
 * Records each advert call in the shared call log, then keeps its arguments or callback so that a
 * test can look at them and drive what happens next. Callbacks are stored by placement and run
 * inside the test's own call to videoCompleted or dismissSplash, on the same stack. loadAndShow
 * shows nothing: it raises one pending flag, which the three video outcomes lower. The log entry
 * is written before a callback runs, so whatever the callback logs comes after the event that
 * caused it.
 */
#include "platform/sim/sim.h"

namespace platform::sim {

void SimAds::init(std::string_view platformName, std::string_view mediaCode, bool paid,
                  bool debug) {
  log_->add("ads", "init",
            {std::string(platformName), std::string(mediaCode), text(paid), text(debug)});
  inits_.push_back({std::string(platformName), std::string(mediaCode), paid, debug});
}

void SimAds::nativeVersion(int v) {
  log_->add("ads", "nativeVersion", {text(v)});
  nativeVersions_.push_back(v);
}

void SimAds::onSplashDismiss(std::string_view placement, std::function<void()> fn) {
  log_->add("ads", "onSplashDismiss", {std::string(placement)});
  // Registering again for a placement replaces the earlier handler. An empty function still makes
  // an entry, which hasSplashHandler reports as false.
  splash_[std::string(placement)] = std::move(fn);
}

void SimAds::addBanner(const BannerSpec& banner) {
  log_->add("ads", "addBanner",
            {text(banner.position), text(banner.margin), text(banner.width), text(banner.height),
             text(banner.showNow), banner.placement, banner.background, text(banner.titleFontSize),
             text(banner.subtitleFontSize)});
  banners_.push_back(banner);
}

void SimAds::requestSplash(int fetchDelay, bool stretch) {
  log_->add("ads", "requestSplash", {text(fetchDelay), text(stretch)});
  splashRequests_.push_back({fetchDelay, stretch});
}

int SimAds::newRewarded() {
  // Numbering starts at 1, and handles() relies on that: after two calls nextHandle_ is 3 and
  // handles() gives 2.
  int handle = nextHandle_++;
  log_->add("ads", "newRewarded", {text(handle)});
  return handle;
}

// Leaves nothing but the log entry; the handle is not checked against those given out.
void SimAds::prepare(int handle, std::string_view placement) {
  log_->add("ads", "prepare", {text(handle), std::string(placement)});
}

void SimAds::loadAndShow(int handle, std::string_view placement) {
  log_->add("ads", "loadAndShow", {text(handle), std::string(placement)});
  // One flag serves all handles and placements, so two requests followed by a single outcome leave
  // nothing pending.
  pending_ = true;
}

void SimAds::onReward(std::string_view placement, std::function<void(std::string)> fn) {
  log_->add("ads", "onReward", {std::string(placement)});
  rewards_[std::string(placement)] = std::move(fn);
}

void SimAds::offReward(std::string_view placement) {
  log_->add("ads", "offReward", {std::string(placement)});
  // Erased through the iterator, since the lookup is by string_view. Withdrawing a placement that
  // was never registered changes nothing beyond the log.
  if (auto it = rewards_.find(placement); it != rewards_.end()) rewards_.erase(it);
}

bool SimAds::videoCompleted(std::string_view placement, std::string_view status) {
  log_->add("ads", "videoCompleted", {std::string(placement), std::string(status)});
  // Lowered before the callback runs: a callback that asks for another video raises the flag
  // again, and clearing it afterwards would lose that request.
  pending_ = false;
  auto it = rewards_.find(placement);
  // Calling an empty std::function throws, so an empty callback counts as none.
  if (it == rewards_.end() || !it->second) return false;
  // A copy: the callback usually withdraws itself.
  auto fn = it->second;
  fn(std::string(status));
  return true;
}

void SimAds::videoFailed() {
  log_->add("ads", "videoFailed");
  pending_ = false;
}

void SimAds::videoClosedEarly() {
  log_->add("ads", "videoClosedEarly");
  pending_ = false;
}

bool SimAds::dismissSplash(std::string_view placement) {
  log_->add("ads", "dismissSplash", {std::string(placement)});
  auto it = splash_.find(placement);
  if (it == splash_.end() || !it->second) return false;
  // Copied so that the handler can register a new one for its placement while it runs. The entry
  // stays, so a second dismissal calls it again.
  auto fn = it->second;
  fn();
  return true;
}

bool SimAds::hasSplashHandler(std::string_view placement) const {
  auto it = splash_.find(placement);
  return it != splash_.end() && it->second;
}

bool SimAds::hasReward(std::string_view placement) const {
  auto it = rewards_.find(placement);
  return it != rewards_.end() && it->second;
}

}  // namespace platform::sim
