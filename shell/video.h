// The rewarded video: the one placement the game uses, and one way to ask for
// it. A completed-view report reaches its owner only while the owner lives; a
// report that comes after the owner is gone does nothing.
#pragma once

#include <functional>

#include "runtime/engine.h"

namespace shell {

inline constexpr const char* kVideoPlacement = "shipin";

class RewardedVideo {
 public:
  // A new handle, prepared for the placement without showing.
  void prepare(rt::Node& owner);
  // Registers `onReward` as the placement's completed-view callback, owned by
  // `owner`, and asks for the video on the prepared handle.
  void show(rt::Node& owner, std::function<void()> onReward);
  // The placement's callback off (after a reward, or when the owner closes).
  static void withdraw(rt::Node& owner);

  int handle() const { return handle_; }

 private:
  int handle_ = 0;
};

}  // namespace shell
