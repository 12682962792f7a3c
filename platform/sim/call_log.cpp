/*
 * Turns values into log text, stores the calls in order and answers queries by scanning them. The
 * queries here return copies, which outlast a later clear. SimServices ties the services together
 * by handing out pointers to its own members, so it must outlive the Services it returns.
 */
#include <charconv>
#include <cmath>

#include "platform/sim/sim.h"

namespace platform::sim {

std::string text(bool b) { return b ? "true" : "false"; }

std::string text(int i) { return std::to_string(i); }

std::string text(double d) {
  // Handled first because these spellings may lack a point or an exponent, and would end up as
  // "inf.0" below.
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // independent of locale.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  std::string s(buf, ec == std::errc{} ? end : buf);
  // 5000 comes out as "5000" and becomes "5000.0"; 1e+30 already has its exponent and stays as it
  // is.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string text(const Value& v) {
  return std::visit([](auto x) { return text(x); }, v);
}

std::string Call::str() const {
  std::string s = service + "." + name + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    s += args[i];
  }
  return s + ")";
}

void CallLog::add(std::string service, std::string name, std::vector<std::string> args) {
  calls_.push_back({std::move(service), std::move(name), std::move(args)});
}

std::vector<Call> CallLog::of(std::string_view service) const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.service == service) out.push_back(c);
  return out;
}

int CallLog::count(std::string_view service, std::string_view name) const {
  int n = 0;
  for (const auto& c : calls_)
    if (c.service == service && c.name == name) ++n;
  return n;
}

std::vector<std::string> CallLog::names(std::string_view service) const {
  std::vector<std::string> out;
  // An empty service selects all calls here, whereas of() compares it like any other name.
  for (const auto& c : calls_)
    if (service.empty() || c.service == service) out.push_back(c.service + "." + c.name);
  return out;
}

void SimLog::line(std::string_view text) {
  log_->add("log", "line", {std::string(text)});
  // Kept apart from the call log, so clearing that log leaves lines() intact.
  lines_.emplace_back(text);
}

SimServices::SimServices() = default;

platform::Services SimServices::services() {
  platform::Services s;
  s.audio = &audio_;
  s.ads = &ads_;
  s.stores = &stores_;
  s.device = &device_;
  s.log = &log_;
  return s;
}

}  // namespace platform::sim
