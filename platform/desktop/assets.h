// Where the optional art, sound and music files are looked for, and the one
// console line per kind of file that was missing.
//
//   art     <assets>/art/<ClassName>/<frame>.png, else <assets>/art/<ClassName>.png
//   sound   <assets>/sound/<Name>.wav, else <assets>/sound/<Name>.ogg, else
//           the system sound theme's stand-in (sound_theme.h)
//   music   <file> beside the program, else <assets>/<file>
//
// <assets> is the first folder named "assets" found in the working folder,
// beside the program or up to three folders above it, or in the source tree
// the program was built from.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/sound_theme.h"
#include "platform/services.h"

namespace platform::desktop {

struct AssetPaths {
  std::string exeDir;  // the program's folder ("" when unknown)
  std::string assets;  // "" when no assets folder was found
  std::vector<std::string> searched;  // the candidates, for messages
  // The system sound theme's folder ("" for none): the placeholder sounds.
  std::string soundTheme{kSystemSoundTheme};

  // Looks for the assets folder from these starting points.
  static AssetPaths find(const std::string& exeDir, const std::string& sourceDir);
  // The folder of the running program (from /proc/self/exe), "" when unknown.
  static std::string programDir();

  std::string artDir() const { return assets.empty() ? "" : assets + "/art"; }
  std::string soundDir() const { return assets.empty() ? "" : assets + "/sound"; }
  // Paths a music file may be at, in the order tried.
  std::vector<std::string> musicCandidates(std::string_view file) const;
  // "a, b or c" of the folders searched, for messages.
  std::string searchedText() const;
};

class MissingFiles {
 public:
  enum class Kind { Art, Sound, Music };
  explicit MissingFiles(Log& log) : log_(log) {}

  // Nothing of that kind can be found at all: says so in one line now, and
  // later misses of that kind are not listed again.
  void absent(Kind k, const std::string& line);
  // A name of that kind that has no file.
  void miss(Kind k, std::string_view name);
  bool missed(Kind k, std::string_view name) const;
  // One line per kind that missed some names (not for kinds already reported
  // absent). Said once; later calls say nothing.
  void report();

 private:
  Log& log_;
  std::set<Kind> absent_;
  std::map<Kind, std::set<std::string, std::less<>>> names_;
  bool reported_ = false;
};

// "a, b, c and 12 more" of a list of names.
std::string nameList(const std::set<std::string, std::less<>>& names, std::size_t shown = 30);

}  // namespace platform::desktop
