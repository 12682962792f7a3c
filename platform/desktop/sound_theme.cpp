#include "platform/desktop/sound_theme.h"

#include <algorithm>
#include <filesystem>

namespace platform::desktop {

namespace {
bool isFile(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::string themeFile(std::string_view sound, const std::string& themeDir) {
  if (themeDir.empty() || sound.empty()) return {};
  for (const char* ext : {".oga", ".ogg"}) {
    std::string p = themeDir + "/" + std::string(sound) + ext;
    if (isFile(p)) return p;
  }
  return {};
}
}  // namespace

const std::vector<ThemeSound>& themeSounds() {
  // Short clicks for buttons and switches, bright chimes for a pickup and a
  // clear, a low tone for a failure and a buzzer, the shutter's clack for
  // doors and machines, the paper crumple for rustles, crashes and splashes.
  static const std::vector<ThemeSound> t = {
      {"ClickSE", "audio-volume-change"},   // a button's click
      {"basyaSE", "trash-empty"},           // a splash
      {"betyaSE", "device-removed"},        // a splat
      {"bomSE", "trash-empty"},             // an explosion
      {"buSE", "dialog-error"},             // the buzzer: too few coins
      {"dogSE", ""},                        // a dog's bark
      {"donSE", "dialog-error"},            // a thump
      {"doorSE", "camera-shutter"},         // the door opens
      {"dosaSE", "device-removed"},         // a heavy thud
      {"fierSE", ""},                       // fire
      {"gasSE", ""},                        // gas hissing
      {"gasaSE", "trash-empty"},            // a rustle in leaves
      {"gatyaSE", "camera-shutter"},        // a mechanical clunk
      {"getSE", "message-new-instant"},     // an item picked up
      {"giriSE", "camera-shutter"},         // a creak
      {"gitarSE", "bell"},                  // a guitar's note
      {"gogoSE", "trash-empty"},            // a rumble of rock
      {"haSE", "dialog-warning"},           // a startled gasp
      {"hipSE", "device-added"},            // a pull
      {"iceSE", "bell"},                    // a freeze
      {"jabaSE", "trash-empty"},            // water poured out
      {"jingSE", "service-login"},          // the capsule machine's jingle
      {"katkatSE", "camera-shutter"},       // a rattle
      {"katyaSE", "device-added"},          // a click of something
      {"keySE", "device-added"},            // the key turns
      {"kotoSE", "dialog-information"},     // a small knock
      {"kutibueSE", ""},                    // a whistle
      {"kuuSE", ""},                        // a whoosh of air
      {"mokuSE", "dialog-information"},     // a knock on wood
      {"potySE", "dialog-information"},     // a drop
      {"seiSE", ""},                        // steam
      {"seicouSE", "complete"},             // a clear
      {"sippaiSE", "suspend-error"},        // a failure
      {"subeSE", "service-logout"},         // a slide down
      {"switSE", "audio-volume-change"},    // a switch
      {"syunSE", "device-removed"},         // a swish
      {"truSE", "message-new-instant"},     // a flourish
      {"tyaSE", "bell"},                    // a draw paid for
      {"ufo2SE", "audio-test-signal"},      // the flying saucer leaves
      {"ufoSE", "audio-test-signal"},       // the flying saucer
      {"uinSE", "audio-test-signal"},       // a motor's whine
      {"zabaSE", "trash-empty"},            // a big splash
  };
  return t;
}

const ThemeSound* themeSound(std::string_view effect) {
  const auto& t = themeSounds();
  auto it = std::find_if(t.begin(), t.end(), [&](const ThemeSound& s) { return s.effect == effect; });
  return it == t.end() ? nullptr : &*it;
}

std::string findEffect(std::string_view effect, const std::string& soundDir,
                       const std::string& themeDir) {
  if (!soundDir.empty())
    for (const char* ext : {".wav", ".ogg"}) {
      std::string p = soundDir + "/" + std::string(effect) + ext;
      if (isFile(p)) return p;
    }
  const ThemeSound* s = themeSound(effect);
  return s ? themeFile(s->sound, themeDir) : std::string();
}

bool themeAvailable(const std::string& themeDir) {
  for (const ThemeSound& s : themeSounds())
    if (!themeFile(s.sound, themeDir).empty()) return true;
  return false;
}

}  // namespace platform::desktop
