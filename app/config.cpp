#include "app/config.h"

#include <ini.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace app {

namespace {

bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<double> realOf(const std::string& s) {
  double v = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e) return std::nullopt;
  return v;
}

std::optional<long> integerOf(const std::string& s) {
  long v = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e) return std::nullopt;
  return v;
}

// "https://host[:port]" with nothing after the host but slashes, which are
// dropped. Empty when the value is not such an address.
std::string secureHost(std::string v) {
  while (!v.empty() && v.back() == '/') v.pop_back();
  const std::string scheme = "https://";
  if (v.compare(0, scheme.size(), scheme) != 0) return {};
  const std::string host = v.substr(scheme.size());
  if (host.empty()) return {};
  for (unsigned char c : host)
    if (c <= ' ' || c == '/' || c == '?' || c == '#' || c == '\\' || c >= 0x7f) return {};
  return v;
}

std::optional<double> scaleOf(const std::string& v) {
  if (v == "fit") return 0.0;
  auto d = realOf(v);
  if (!d || !(*d >= 0.1 && *d <= 8)) return std::nullopt;
  return d;
}

// One setting: reads a value into the settings, or gives what is wrong.
using Apply = std::function<std::string(const std::string& value, Settings& s)>;

const std::map<std::string, Apply, std::less<>>& keys() {
  static const std::map<std::string, Apply, std::less<>> k = {
      {"media_code",
       [](const std::string& v, Settings& s) -> std::string {
         if (v.size() != 10 || !allDigits(v)) return "must be ten decimal digits";
         s.game.mediaCode = v;
         return {};
       }},
      {"privacy_host",
       [](const std::string& v, Settings& s) -> std::string {
         std::string h = secureHost(v);
         if (h.empty()) return "must be a secure address such as https://example.org, without a path";
         s.game.privacyHost = h;
         return {};
       }},
      {"shop_host",
       [](const std::string& v, Settings& s) -> std::string {
         std::string h = secureHost(v);
         if (h.empty()) return "must be a secure address such as https://example.org, without a path";
         s.game.shopHost = h;
         return {};
       }},
      {"author_number",
       [](const std::string& v, Settings& s) -> std::string {
         if (!allDigits(v) || v.size() > 20) return "must be decimal digits";
         s.game.authorNumber = v;
         return {};
       }},
      {"tick_rate",
       [](const std::string& v, Settings& s) -> std::string {
         auto n = integerOf(v);
         if (!n || *n < 1 || *n > 240) return "must be a whole number of ticks a second, 1 to 240";
         s.game.tickRate = static_cast<int>(*n);
         return {};
       }},
      {"scale",
       [](const std::string& v, Settings& s) -> std::string {
         auto d = scaleOf(v);
         if (!d) return "must be \"fit\" or a number from 0.1 to 8";
         s.window.scale = *d;
         return {};
       }},
      {"data_dir",
       [](const std::string& v, Settings& s) -> std::string {
         if (v.empty()) return "must name a folder";
         s.window.dataDir = v;
         return {};
       }},
  };
  return k;
}

std::string shownDefault(std::string_view key) {
  const Settings d;
  if (key == "media_code") return d.game.mediaCode;
  if (key == "privacy_host") return d.game.privacyHost;
  if (key == "shop_host") return d.game.shopHost;
  if (key == "author_number") return d.game.authorNumber;
  if (key == "tick_rate") return std::to_string(d.game.tickRate);
  if (key == "scale") return "fit";
  if (key == "data_dir") return "the per-user data folder";
  return {};
}

// Feeds inih one line at a time, counting them, so that every message can
// name its line.
struct Reader {
  std::istringstream in;
  int line = 0;
  std::set<int> tooLong;
};

char* readLine(char* str, int num, void* stream) {
  auto* r = static_cast<Reader*>(stream);
  std::string l;
  if (!std::getline(r->in, l)) return nullptr;
  ++r->line;
  if (!l.empty() && l.back() == '\r') l.pop_back();
  const std::size_t room = static_cast<std::size_t>(num > 2 ? num - 2 : 0);
  if (l.size() > room) {
    r->tooLong.insert(r->line);
    l.resize(room);
  }
  std::memcpy(str, l.data(), l.size());
  str[l.size()] = '\n';
  str[l.size() + 1] = '\0';
  return str;
}

struct Parse {
  Reader reader;
  const std::string* path;
  Settings* settings;
  std::vector<std::string>* messages;
  std::set<int> reported;
};

void say(Parse& p, int line, const std::string& text) {
  p.reported.insert(line);
  p.messages->push_back(*p.path + ":" + std::to_string(line) + ": " + text);
}

int onValue(void* user, const char* /*section*/, const char* name, const char* value) {
  auto& p = *static_cast<Parse*>(user);
  const int line = p.reader.line;
  const std::string key = name ? name : "";
  const auto& k = keys();
  auto it = k.find(key);
  if (it == k.end()) {
    std::string known;
    for (const auto& [n, f] : k) known += (known.empty() ? "" : ", ") + n;
    say(p, line, "unknown key \"" + key + "\" (known keys: " + known + "); ignored");
    return 1;
  }
  if (p.reader.tooLong.count(line)) {
    say(p, line, "key " + key + ": the line is too long; using the default " + shownDefault(key));
    return 1;
  }
  const std::string why = it->second(value ? value : "", *p.settings);
  if (!why.empty())
    say(p, line, "key " + key + ": \"" + std::string(value ? value : "") + "\" " + why +
                     "; using the default " + shownDefault(key));
  return 1;
}

}  // namespace

bool readSettingsFile(const std::string& path, Settings& s, std::vector<std::string>& messages) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    messages.push_back("settings: cannot read " + path + " (" + std::strerror(errno) +
                       "); using the defaults");
    return false;
  }
  std::ostringstream all;
  all << f.rdbuf();
  if (f.bad()) {
    messages.push_back("settings: cannot read " + path + "; using the defaults");
    return false;
  }
  Settings out = s;
  Parse p{Reader{std::istringstream(all.str()), 0, {}}, &path, &out, &messages, {}};
  const int err = ini_parse_stream(&readLine, &p.reader, &onValue, &p);
  if (err > 0 && !p.reported.count(err))
    say(p, err, "cannot read this line (expected \"key = value\" or \"[section]\"); ignored");
  else if (err < 0)
    messages.push_back("settings: cannot read " + path + "; using the defaults");
  if (err < 0) return false;
  s = out;
  return true;
}

std::string defaultSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tapdoor/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/tapdoor/settings.ini";
  return {};
}

std::string usage() {
  return "usage: tapdoor [options]\n"
         "\n"
         "Plays tapdoor in a window, with the mouse (or a touch screen).\n"
         "Escape is the Back key.\n"
         "\n"
         "  --help             show this text and exit\n"
         "  --version          show the version and exit\n"
         "  --scale N          window size as a multiple of 640 x 1136 (0.1 to 8)\n"
         "  --fullscreen       fill the screen (the game keeps its shape)\n"
         "  --settings FILE    read the settings from FILE\n"
         "                     (default: ~/.config/tapdoor/settings.ini if it exists)\n"
         "  --data-dir DIR     keep the save file in DIR\n"
         "                     (default: ~/.local/share/tapdoor)\n"
         "\n"
         "For tests:\n"
         "  --ticks N          run N ticks as fast as possible (a tick still counts\n"
         "                     1000/rate ms of game time), then exit\n"
         "  --screenshot FILE  write the last frame to FILE as PNG on exit\n"
         "  --report           print the ticks run, the screen shown, the time a\n"
         "                     tick and a render took, and the peak memory on exit\n";
}

Parsed parseArgs(int argc, const char* const* argv) {
  Parsed r;
  auto bad = [&](std::string why) {
    r.what = Parsed::What::Bad;
    r.error = std::move(why);
    return r;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::optional<std::string> inlineValue;
    if (a.rfind("--", 0) == 0) {
      if (auto eq = a.find('='); eq != std::string::npos) {
        inlineValue = a.substr(eq + 1);
        a.resize(eq);
      }
    }
    auto value = [&](std::string& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    auto noValue = [&] { return !inlineValue; };
    std::string v;
    if (a == "--help" || a == "-h") {
      if (!noValue()) return bad(a + " takes no value");
      r.what = Parsed::What::Help;
      return r;
    } else if (a == "--version") {
      if (!noValue()) return bad(a + " takes no value");
      r.what = Parsed::What::Version;
      return r;
    } else if (a == "--fullscreen") {
      if (!noValue()) return bad(a + " takes no value");
      r.options.fullscreen = true;
    } else if (a == "--report") {
      if (!noValue()) return bad(a + " takes no value");
      r.options.report = true;
    } else if (a == "--scale") {
      if (!value(v)) return bad("--scale needs a number");
      auto d = realOf(v);
      if (!d || !(*d >= 0.1 && *d <= 8)) return bad("--scale: \"" + v + "\" is not a number from 0.1 to 8");
      r.options.scale = *d;
    } else if (a == "--settings") {
      if (!value(v) || v.empty()) return bad("--settings needs a file");
      r.options.settingsFile = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return bad("--data-dir needs a folder");
      r.options.dataDir = v;
    } else if (a == "--ticks") {
      if (!value(v)) return bad("--ticks needs a number");
      auto n = integerOf(v);
      if (!n || *n < 1) return bad("--ticks: \"" + v + "\" is not a whole number of ticks, 1 or more");
      r.options.ticks = *n;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return bad("--screenshot needs a file");
      r.options.screenshot = v;
    } else {
      return bad("unknown option \"" + std::string(argv[i]) + "\"");
    }
  }
  return r;
}

}  // namespace app
