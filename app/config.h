// The window program's settings file and command line.
//
// Settings file (INI; "[section]" lines are allowed and only group keys for
// the reader; ';' or '#' start a comment):
//
//   media_code    = 0000000000               ten decimal digits
//   privacy_host  = https://tapdoor.example  secure address, no path
//   shop_host     = https://store.example    secure address, no path
//   author_number = 0                        decimal digits
//   tick_rate     = 30                       ticks a second, 1..240
//   scale         = fit                      window scale 0.1..8, or "fit"
//   data_dir      = /path                    folder of the save file
//
// It is read from --settings FILE, else from $XDG_CONFIG_HOME/tapdoor/
// settings.ini (~/.config/tapdoor/settings.ini) when that exists. Every key
// has a default; a problem with the file or a value gets one message naming
// the file, the line and the key, and that key keeps its default. Every line
// that cannot be read is reported, in file order, up to ten messages a file;
// what is not text is shown as \xNN.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/settings.h"

namespace app {

// Settings only the window program has.
struct WindowSettings {
  double scale = 0;     // 0: as large as fits the display, at most 1
  std::string dataDir;  // "": the per-user data folder
};

struct Settings {
  shell::Settings game;
  WindowSettings window;
};

// Reads `path` over `s`, adding one message per problem to `messages`.
// False when the file cannot be read at all (one message; `s` unchanged).
bool readSettingsFile(const std::string& path, Settings& s, std::vector<std::string>& messages);
// Where the settings file is looked for when --settings is not given.
std::string defaultSettingsPath();

struct Options {
  std::optional<std::string> settingsFile;
  std::optional<double> scale;
  bool fullscreen = false;
  std::optional<std::string> dataDir;
  // For tests.
  long ticks = 0;  // > 0: run this many ticks as fast as possible, then exit 0
  std::string screenshot;
  bool report = false;
  // For tests in the same process, not on the command line: called after
  // every tick with the ticks run so far and whether the exit question is
  // up; it may push SDL events or raise signals.
  std::function<void(long ticks, bool asking)> afterTick;
};

struct Parsed {
  enum class What { Run, Help, Version, Bad };
  What what = What::Run;
  Options options;
  std::string error;               // for Bad
  std::vector<std::string> notes;  // for Run: an option given twice, and which value is used
};

// An option's value follows it or comes after '='; a following argument that
// is an option itself ("--..." or "-h") is no value. An option given again takes the
// later value, with a note saying so.
Parsed parseArgs(int argc, const char* const* argv);
std::string usage();

}  // namespace app
