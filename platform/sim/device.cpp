/*
 * Answers the game's device queries from values the test sets, and turns its requests into
 * counters or list entries. Time stands still between setNow and advance calls. Random numbers
 * come from the test's queue first, then from a seeded generator, so a run can be repeated
 * exactly.
 */
#include <stdexcept>

#include "platform/sim/sim.h"

namespace platform::sim {

std::string SimDevice::appId() const {
  log_->add("device", "appId", {appId_});
  return appId_;
}

std::string SimDevice::maker() const {
  log_->add("device", "maker", {maker_});
  return maker_;
}

double SimDevice::nowMs() {
  log_->add("device", "nowMs", {text(now_)});
  return now_;
}

double SimDevice::uniform() {
  double u;
  // A queued number does not advance the generator, so its sequence is the same with or without
  // queued values before it.
  if (!queue_.empty()) {
    u = queue_.front();
    queue_.pop_front();
  } else {
    // The top 53 bits as a fraction: exactly representable, below 1, and the
    // same on every standard library (the engine's output is fixed).
    u = static_cast<double>(gen_() >> 11) * 0x1.0p-53;
  }
  log_->add("device", "uniform", {text(u)});
  return u;
}

void SimDevice::requestPermissions() {
  log_->add("device", "requestPermissions");
  ++permissions_;
}

void SimDevice::activateAnalytics() {
  log_->add("device", "activateAnalytics");
  ++analytics_;
}

void SimDevice::openExitDialog() {
  log_->add("device", "openExitDialog");
  ++exitDialogs_;
}

void SimDevice::openUrl(std::string_view url, std::string_view target) {
  log_->add("device", "openUrl", {std::string(url), std::string(target)});
  urls_.push_back({std::string(url), std::string(target)});
}

void SimDevice::pushRandom(std::initializer_list<double> values) {
  // The whole list is checked before the insertion below: {0.2, 1.0} throws at 1.0 and 0.2 is not
  // queued either. The negated test also rejects NaN, for which both comparisons are false.
  for (double v : values)
    if (!(v >= 0.0 && v < 1.0))
      throw std::invalid_argument("SimDevice::pushRandom: " + text(v) +
                                  " is not in [0, 1); nothing queued");
  queue_.insert(queue_.end(), values.begin(), values.end());
}

}  // namespace platform::sim
