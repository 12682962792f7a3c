// Adverts simulated on screen: a banner strip along the foot of the screen, a
// splash that closes by itself, and a rewarded video that counts down on an
// overlay and can be closed early (no reward) or watched to the end (the
// completed-view report goes to the callback registered for its placement).
// The program draws the overlays over the game, lets them take the input
// while they are shown, and calls update() between ticks: every callback into
// the game runs there, on the game's thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/draw_list.h"
#include "platform/services.h"

namespace platform::desktop {

class ScreenAds : public Ads {
 public:
  static constexpr double kSplashMs = 2000;
  static constexpr double kVideoMs = 5000;
  static constexpr double kBannerH = 56;
  // The close box of the video, logical coordinates.
  static constexpr rt::Rect kCloseBox{520, 24, 620, 104};

  // `nowMs` is the program's clock; messages go to `log`.
  ScreenAds(std::function<double()> nowMs, Log& log);

  void init(std::string_view platformName, std::string_view mediaCode, bool paid,
            bool debug) override;
  void nativeVersion(int v) override;
  void onSplashDismiss(std::string_view placement, std::function<void()> fn) override;
  void addBanner(const BannerSpec& spec) override;
  void requestSplash(int fetchDelay, bool stretch) override;
  int newRewarded() override;
  void prepare(int handle, std::string_view placement) override;
  void loadAndShow(int handle, std::string_view placement) override;
  void onReward(std::string_view placement, std::function<void(std::string)> fn) override;
  void offReward(std::string_view placement) override;

  // Between ticks: closes a splash whose time is up (calling the dismissal
  // handler of the default placement) and ends a video watched to the end
  // (calling the completed-view callback of its placement, if any).
  void update();
  // The overlays, bottom to top, in logical coordinates; the items point into
  // this object until the next update() or call from the game.
  void overlay(std::vector<DrawItem>& out) const;
  // True while an overlay takes every touch (the splash, a video).
  bool modal() const { return splash_ || video_; }
  // Whether a touch going down at the logical point belongs to an advert.
  bool takes(double x, double y) const;
  // A touch that went down on an advert ended here: the video's close box
  // closes it early, without a reward.
  void tap(double x, double y);

  // Queries.
  bool bannerShown() const { return banner_; }
  bool splashShown() const { return splash_; }
  bool videoShown() const { return video_; }
  double videoLeftMs() const;
  const std::string& videoPlacement() const { return placement_; }
  rt::Rect bannerRect() const;

 private:
  void setVideoLabel();

  std::function<double()> now_;
  Log& log_;
  bool banner_ = false;
  int bannerPosition_ = 1;
  std::uint32_t bannerRgba_ = 0x00000099;
  bool splash_ = false;
  double splashEnd_ = 0;
  bool video_ = false;
  double videoEnd_ = 0;
  std::string placement_;
  int nextHandle_ = 1;
  std::map<std::string, std::function<void()>, std::less<>> dismiss_;
  std::map<std::string, std::function<void(std::string)>, std::less<>> rewards_;
  std::string videoLabel_;
  int shownSecond_ = -1;
};

// "#AARRGGBB" or "#RRGGBB" to 0xRRGGBBAA; `fallback` when it is neither.
std::uint32_t parseArgbColour(std::string_view s, std::uint32_t fallback);

}  // namespace platform::desktop
