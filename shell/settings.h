// Settings of the game. Every value has a default here; the window program
// may read a settings file over them.
#pragma once

#include <string>

namespace shell {

struct Settings {
  // Advertising media code: ten decimal digits.
  std::string mediaCode = "0000000000";
  // Secure hosts of the web links, without a trailing slash.
  std::string privacyHost = "https://tapdoor.example";
  std::string shopHost = "https://store.example";
  // The maker's author number in the sticker shop.
  std::string authorNumber = "0";
  // Ticks a second of the display clock.
  int tickRate = 30;
};

}  // namespace shell
