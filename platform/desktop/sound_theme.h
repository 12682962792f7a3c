// The placeholder sounds: without a sound file of its own, an effect plays a
// fitting sound of the system's sound theme (Debian's sound-theme-freedesktop,
// Ogg Vorbis under /usr/share/sounds/freedesktop/stereo/).
//
// Where an effect comes from, in order:
//   <assets>/sound/<Name>.wav, <assets>/sound/<Name>.ogg   a file of its own
//   <theme>/<sound>.oga, <theme>/<sound>.ogg                the theme's sound the table names
//   nothing                                                 silence
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

// Where the system sound theme's effects are.
inline constexpr std::string_view kSystemSoundTheme = "/usr/share/sounds/freedesktop/stereo";

// One effect name and the theme sound standing in for it; an empty sound: no
// sound of the theme fits, and the effect stays silent without a file.
struct ThemeSound {
  std::string_view effect;
  std::string_view sound;
};

// Every effect name the game plays, in name order.
const std::vector<ThemeSound>& themeSounds();
// The table's row for `effect`; null for a name the table does not know.
const ThemeSound* themeSound(std::string_view effect);

// The file an effect is played from ("" when none: it is silent). `soundDir`
// and `themeDir` may be "" (nothing there).
std::string findEffect(std::string_view effect, const std::string& soundDir,
                       const std::string& themeDir);
// True when `themeDir` holds at least one of the table's sounds.
bool themeAvailable(const std::string& themeDir);

}  // namespace platform::desktop
