// Routes the pointer and touch points of the window, already in logical
// coordinates, to the game or to the advert overlays: the mouse is touch 0,
// each finger gets a number of its own from 1 up, so the two never clash. A
// touch that goes down on an advert (the banner strip, or anywhere while the
// splash or a video shows) belongs to the advert until it ends; any other
// belongs to the game until it ends, even if an overlay appears meanwhile.
// Horizontal swipes of the primary touch are offered to the engine, which
// hands them on in gesture mode only.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/desktop/ads.h"
#include "platform/desktop/swipe.h"
#include "runtime/engine.h"

namespace platform::desktop {

class TouchRouter {
 public:
  static constexpr int kMouse = 0;

  TouchRouter(rt::Engine& engine, ScreenAds& ads) : engine_(engine), ads_(ads) {}

  // A touch by its number (kMouse, or one from finger()). Times in ms.
  void down(int id, double x, double y, double tMs);
  void move(int id, double x, double y, double tMs);
  void up(int id, double x, double y, double tMs);

  // The touch number of a finger of a touch device, given out at its first
  // sight and kept until it ends (forget()).
  int finger(std::int64_t device, std::int64_t finger);
  void forget(std::int64_t device, std::int64_t finger);

  // The Back key. True when someone took it (the game suppressed the
  // default action, or a modal advert swallowed it); false means the
  // system's own Back action applies (leave the program).
  bool back();

  bool active(int id) const { return owner_.count(id) != 0; }

 private:
  enum class Owner : std::uint8_t { Game, Advert };
  rt::Engine& engine_;
  ScreenAds& ads_;
  SwipeTracker swipe_;
  std::map<int, Owner> owner_;
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace platform::desktop
