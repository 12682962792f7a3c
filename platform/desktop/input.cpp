/*
 * Keeps an owner for each live touch number, settled in down() and looked up by move() and up(),
 * so a touch cannot change hands midway. Game touches feed both the engine and the swipe tracker,
 * and advert touches stay silent until their release becomes a tap.
 */
#include "platform/desktop/input.h"

#include <limits>

namespace platform::desktop {

void TouchRouter::down(int id, double x, double y, double tMs) {
  if (owner_.count(id)) up(id, x, y, tMs);  // a lost end: close the old touch first
  if (ads_.takes(x, y)) {
    owner_[id] = Owner::Advert;
    return;
  }
  owner_[id] = Owner::Game;
  engine_.touchDown(id, x, y);
  swipe_.down(id, x, y, tMs);
}

void TouchRouter::move(int id, double x, double y, double tMs) {
  auto it = owner_.find(id);
  if (it == owner_.end() || it->second != Owner::Game) return;
  engine_.touchMove(id, x, y);
  if (int dir = swipe_.move(id, x, y, tMs)) engine_.swipe(dir);
}

void TouchRouter::up(int id, double x, double y, double tMs) {
  auto it = owner_.find(id);
  if (it == owner_.end()) return;
  const Owner o = it->second;
  // Erased before the release is passed on, so active() is already false while the advert or the
  // engine handles it.
  owner_.erase(it);
  if (o == Owner::Advert) {
    ads_.tap(x, y);
    return;
  }
  engine_.touchUp(id, x, y);
  if (int dir = swipe_.up(id, x, y, tMs)) engine_.swipe(dir);
}

int TouchRouter::finger(std::int64_t device, std::int64_t f) {
  auto key = std::make_pair(device, f);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  // Numbers in use are skipped; they wrap long before they could run out.
  for (;;) {
    const int n = nextFinger_;
    // Wraps to 1, not 0, because 0 is the mouse.
    nextFinger_ = nextFinger_ == std::numeric_limits<int>::max() ? 1 : nextFinger_ + 1;
    // A forgotten finger's number may still own a touch, so both maps are checked.
    bool used = owner_.count(n) != 0;
    for (const auto& [k, v] : fingers_) used = used || v == n;
    if (!used) {
      fingers_.emplace(key, n);
      return n;
    }
  }
}

void TouchRouter::forget(std::int64_t device, std::int64_t f) {
  fingers_.erase(std::make_pair(device, f));
}

bool TouchRouter::back() {
  if (ads_.modal()) return true;
  return engine_.key(rt::Key::Back);
}

}  // namespace platform::desktop
