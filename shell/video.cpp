/*
 * Plays a rewarded video through the ads service: prepare must run before show, which reuses its
 * handle, while the reward callback is keyed by the placement alone.
 */
#include "shell/video.h"

#include <string>

#include "shell/app.h"

namespace shell {

void RewardedVideo::prepare(rt::Node& owner) {
  platform::Ads* ads = app(owner).services().ads;
  if (!ads) return;
  handle_ = ads->newRewarded();
  ads->prepare(handle_, kVideoPlacement);
}

void RewardedVideo::show(rt::Node& owner, std::function<void()> onReward) {
  platform::Ads* ads = app(owner).services().ads;
  if (!ads || !owner.engine()) return;
  // Registered before loading starts, so that no completed view is reported without a callback in
  // place.
  ads->onReward(kVideoPlacement, owner.engine()->guard<std::string>(
                                     &owner, [fn = std::move(onReward)](const std::string&) { fn(); }));
  ads->loadAndShow(handle_, kVideoPlacement);
}

void RewardedVideo::withdraw(rt::Node& owner) {
  if (platform::Ads* ads = app(owner).services().ads) ads->offReward(kVideoPlacement);
}

}  // namespace shell
