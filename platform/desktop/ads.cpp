/*
 * Simulates adverts with flags, deadlines on the supplied clock and coloured boxes. Calls from the
 * game only record state and handlers; update() compares the deadlines with the clock, clears the
 * flag that has run out and then runs the stored handler. overlay() turns the same state into draw
 * items, while takes() and tap() use it to claim touches and close a video early.
 */
#include "platform/desktop/ads.h"

#include <cmath>
#include <utility>

namespace platform::desktop {

std::uint32_t parseArgbColour(std::string_view s, std::uint32_t fallback) {
  if (s.size() != 7 && s.size() != 9) return fallback;
  if (s[0] != '#') return fallback;
  std::uint32_t v = 0;
  for (char c : s.substr(1)) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return fallback;
    // Each digit moves the earlier ones up four bits, so eight digits fill the 32 bits exactly.
    v = v << 4 | static_cast<std::uint32_t>(d);
  }
  // Six digits carry no alpha, so the colour is made opaque: "#112233" gives 0x112233ff.
  if (s.size() == 7) return v << 8 | 0xffu;
  // The left shift pushes the alpha off the top and the right shift brings it back at the bottom:
  // 0x80FF0000 becomes 0xFF000080.
  return (v << 8) | (v >> 24);  // AARRGGBB -> RRGGBBAA
}

ScreenAds::ScreenAds(std::function<double()> nowMs, Log& log) : now_(std::move(nowMs)), log_(log) {}

// The platform and debug mode the game asks for belong to a phone's advert
// service; nothing here runs on one, so they are not repeated.
void ScreenAds::init(std::string_view, std::string_view mediaCode, bool paid, bool) {
  log_.line("adverts: simulated on screen (media code " + std::string(mediaCode) +
            (paid ? ", paid" : "") + ")");
}

void ScreenAds::nativeVersion(int) {}

void ScreenAds::onSplashDismiss(std::string_view placement, std::function<void()> fn) {
  dismiss_[std::string(placement)] = std::move(fn);
}

void ScreenAds::addBanner(const BannerSpec& spec) {
  // A spec without showNow leaves a banner that is already up in place, though its position and
  // colour still change.
  banner_ = spec.showNow || banner_;
  bannerPosition_ = spec.position;
  bannerRgba_ = parseArgbColour(spec.background, 0x00000099);
}

void ScreenAds::requestSplash(int, bool) {
  splash_ = true;
  splashEnd_ = now_() + kSplashMs;
}

int ScreenAds::newRewarded() { return nextHandle_++; }

void ScreenAds::prepare(int, std::string_view) {}

void ScreenAds::loadAndShow(int handle, std::string_view placement) {
  // Valid handles run from 1 to nextHandle_ - 1, the numbers newRewarded() has given out.
  if (handle <= 0 || handle >= nextHandle_) {
    log_.line("adverts: no rewarded video handle " + std::to_string(handle) + "; nothing shown");
    return;
  }
  if (video_) return;  // one video at a time; the one showing goes on
  video_ = true;
  placement_ = std::string(placement);
  videoEnd_ = now_() + kVideoMs;
  // No countdown value equals -1, so the label is built at once instead of keeping the previous
  // video's text.
  shownSecond_ = -1;
  setVideoLabel();
}

void ScreenAds::onReward(std::string_view placement, std::function<void(std::string)> fn) {
  rewards_[std::string(placement)] = std::move(fn);
}

void ScreenAds::offReward(std::string_view placement) {
  if (auto it = rewards_.find(placement); it != rewards_.end()) rewards_.erase(it);
}

double ScreenAds::videoLeftMs() const {
  if (!video_) return 0;
  const double left = videoEnd_ - now_();
  return left > 0 ? left : 0;
}

void ScreenAds::setVideoLabel() {
  // Rounded up, so 5000 ms left reads 5 s, 4001 ms still reads 5 s and the last millisecond reads
  // 1 s. The text is rebuilt only when this number changes.
  const int s = static_cast<int>(std::ceil(videoLeftMs() / 1000));
  if (s == shownSecond_) return;
  shownSecond_ = s;
  videoLabel_ = "advert video (simulated): watch to the end for the reward, " +
                std::to_string(s) + " s";
}

void ScreenAds::update() {
  const double now = now_();
  if (splash_ && now >= splashEnd_) {
    // Cleared before the handler runs, so a splash requested from inside the handler stays up.
    splash_ = false;
    if (auto it = dismiss_.find(""); it != dismiss_.end() && it->second) {
      auto fn = it->second;  // the handler may register another
      fn();
    }
  }
  if (video_) {
    if (now >= videoEnd_) {
      // Cleared before the callback, which may then start another video; loadAndShow() would turn
      // it away while the flag was set.
      video_ = false;
      if (auto it = rewards_.find(placement_); it != rewards_.end() && it->second) {
        auto fn = it->second;  // the callback usually withdraws itself
        fn("completed");
      }
    } else {
      setVideoLabel();
    }
  }
}

rt::Rect ScreenAds::bannerRect() const {
  // Rectangles are given as left, top, right and bottom edges. Position 0 is the top strip and
  // every other value the foot of the screen.
  if (bannerPosition_ == 0) return {0, 0, kLogicalW, kBannerH};
  return {0, kLogicalH - kBannerH, kLogicalW, kLogicalH};
}

namespace {
DrawItem box(rt::Rect r, std::uint32_t rgba, std::string_view label) {
  DrawItem it;
  it.rect = r;
  it.rgba = rgba;
  it.label = label;
  return it;
}
}  // namespace

void ScreenAds::overlay(std::vector<DrawItem>& out) const {
  const rt::Rect screen{0, 0, kLogicalW, kLogicalH};
  if (banner_) out.push_back(box(bannerRect(), bannerRgba_, "advert banner (simulated)"));
  if (splash_)
    out.push_back(box(screen, 0x24304aff, "splash advert (simulated): it closes by itself"));
  if (video_) {
    out.push_back(box(screen, 0x101018f0, {}));
    out.push_back(box({40, 468, 600, 668}, 0x3a3a5aff, videoLabel_));
    out.push_back(box(kCloseBox, 0x8a2d2dff, "close"));
  }
}

bool ScreenAds::takes(double x, double y) const {
  if (modal()) return true;
  return banner_ && bannerRect().contains(x, y);
}

void ScreenAds::tap(double x, double y) {
  if (video_ && kCloseBox.contains(x, y)) {
    video_ = false;  // closed early: no report
  }
}

}  // namespace platform::desktop
