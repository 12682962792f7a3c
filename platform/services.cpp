/*
 * Typed reads built on the virtual get(), so each store implementation shares them.
 */
#include "platform/services.h"

namespace platform {

bool Store::flag(std::string_view key) const {
  auto v = get(key);
  if (!v) return false;
  if (auto* b = std::get_if<bool>(&*v)) return *b;
  return false;
}

std::int32_t Store::integer(std::string_view key) const {
  auto v = get(key);
  if (!v) return 0;
  if (auto* i = std::get_if<std::int32_t>(&*v)) return *i;
  return 0;
}

double Store::number(std::string_view key) const {
  auto v = get(key);
  if (!v) return 0;
  // Nothing is converted: a key stored as the integer 5 reads 0 here.
  if (auto* d = std::get_if<double>(&*v)) return *d;
  return 0;
}

}  // namespace platform
