/*
 * Turns the settings file and the command line into plain structs and words problems as messages
 * for the user. The file is cut into lines here, and inih gets each line as a stream of its own:
 * readLine() feeds it, and onValue() finds the key in the keys() table, whose entry checks the
 * value and stores it. A Parse object carries the line number and message counts from line to
 * line, and the values go into a copy that replaces the caller's settings at the end. parseArgs()
 * works apart from this: it walks argv once from left to right and stops at the first error or at
 * a help or version request.
 */
#include "app/config.h"

#include <ini.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace app {

namespace {

// An empty string is refused, so a key with nothing after the '=' does not pass as a number.
bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The whole string must be the number: from_chars skips no leading blanks and p must reach the
// end, so "1.5" gives 1.5 while "1.5x", " 1.5" and "" give nothing. It also reads "nan" and "inf",
// so callers must check the range.
std::optional<double> realOf(const std::string& s) {
  double v = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e) return std::nullopt;
  return v;
}

// Decimal only and the whole string, like realOf(). A minus sign is read, and a number too big for
// long comes back as an error from from_chars, so it gives nothing rather than a wrapped value.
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

// "fit" becomes 0, which lies outside the numeric range and so cannot clash with a scale given as
// a number; Program::open() turns it into a size that fits the display.
std::optional<double> scaleOf(const std::string& v) {
  if (v == "fit") return 0.0;
  auto d = realOf(v);
  // Written as a negated "inside the range" because NaN fails both comparisons and is refused this
  // way; "d < 0.1 || d > 8" would let it through.
  if (!d || !(*d >= 0.1 && *d <= 8)) return std::nullopt;
  return d;
}

// One setting: reads a value into the settings, or gives what is wrong.
using Apply = std::function<std::string(const std::string& value, Settings& s)>;

// Built on the first call and shared afterwards. An entry must leave the settings alone when it
// returns a message, since onValue() does not undo anything. A new key also needs its line in
// shownDefault().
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
         // Kept as text, not converted: leading zeros survive, and 20 digits can exceed what a
         // 64-bit long holds.
         if (!allDigits(v) || v.size() > 20) return "must be decimal digits";
         s.game.authorNumber = v;
         return {};
       }},
      {"tick_rate",
       [](const std::string& v, Settings& s) -> std::string {
         auto n = integerOf(v);
         // The check comes before the cast to int below, so the cast cannot lose anything.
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
         // An empty dataDir already means the per-user folder, so an empty value is refused
         // instead of silently choosing that.
         if (v.empty()) return "must name a folder";
         s.window.dataDir = v;
         return {};
       }},
  };
  return k;
}

// What a key falls back to, as the end of "...; using ...".
std::string shownDefault(std::string_view key) {
  // A freshly made Settings supplies the values, so the message follows the initializers in the
  // structs and no second copy of them is kept here.
  const Settings d;
  if (key == "media_code") return "the default " + d.game.mediaCode;
  if (key == "privacy_host") return "the default " + d.game.privacyHost;
  if (key == "shop_host") return "the default " + d.game.shopHost;
  if (key == "author_number") return "the default " + d.game.authorNumber;
  if (key == "tick_rate") return "the default " + std::to_string(d.game.tickRate);
  if (key == "scale") return "the default fit";
  if (key == "data_dir") return "the default per-user data folder";
  return "the default";
}

// The length of a well-formed UTF-8 sequence at the start of `s` that is
// text (no C1 control), or 0.
std::size_t utf8TextLength(std::string_view s) {
  // `s` must not be empty, because byte(0) is read without a check; shownText() calls this with at
  // least one byte left. The later bytes go through cont(), which checks the length first, so a
  // sequence cut off at the end gives 0.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  auto cont = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xbf) {
    return i < s.size() && byte(i) >= lo && byte(i) <= hi;
  };
  const unsigned c = byte(0);
  if (c == 0xc2) return cont(1, 0xa0) ? 2 : 0;  // U+0080..U+009F are controls
  if (c >= 0xc3 && c <= 0xdf) return cont(1) ? 2 : 0;
  if (c >= 0xe0 && c <= 0xef) {
    // The second byte has a narrower range after some lead bytes: e0 needs a0 or more, else the
    // form is overlong, and ed stops at 9f, since higher values are surrogates. Thus e2 82 ac
    // gives 3 and ed a0 80 gives 0.
    const unsigned lo = c == 0xe0 ? 0xa0 : 0x80, hi = c == 0xed ? 0x9f : 0xbf;
    return cont(1, lo, hi) && cont(2) ? 3 : 0;
  }
  if (c >= 0xf0 && c <= 0xf4) {
    // The same for four bytes: f0 below 90 would be overlong, and f4 above 8f would pass U+10FFFF.
    const unsigned lo = c == 0xf0 ? 0x90 : 0x80, hi = c == 0xf4 ? 0x8f : 0xbf;
    return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
  }
  // Stray continuation bytes (80 to bf), c0, c1 and f5 to ff cannot start a sequence.
  return 0;
}

// Read text fit for a message line: printable ASCII and well-formed UTF-8
// as they are, every other byte (control characters, stray bytes) as \xNN,
// and a quote or backslash escaped by a backslash.
std::string shownText(std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  // No step in the header, as each branch moves `i` by what it used up: one byte, or a whole UTF-8
  // sequence.
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = c >= 0x80 ? utf8TextLength(s.substr(i)) : 0) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      // One byte at a time, so after a broken sequence the next byte gets its own chance to be
      // read as text. Byte 1b has the halves 1 and b and is shown as \x1b; 7f also ends up here.
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      ++i;
    }
  }
  return out;
}

// At most this many messages for one file; the rest are counted in one line.
constexpr int kMaxMessagesPerFile = 10;

// One line of the file for inih, which reads it as a file of its own: every
// line is read on its own, so every line that cannot be read is reported, in
// order.
struct OneLine {
  std::string_view text;
  bool given = false;
  bool tooLong = false;
  std::size_t room = 0;
};

// Stands in for fgets: the first call hands over the line and the second returns null, which inih
// takes as the end of the stream.
char* readLine(char* str, int num, void* stream) {
  auto* r = static_cast<OneLine*>(stream);
  if (r->given) return nullptr;
  r->given = true;
  std::string_view l = r->text;
  // Two places of inih's buffer go to the newline and the closing zero added below: with a buffer
  // of 200, 198 characters fit.
  r->room = static_cast<std::size_t>(num > 2 ? num - 2 : 0);
  if (l.size() > r->room) {
    r->tooLong = true;
    l = l.substr(0, r->room);
  }
  std::memcpy(str, l.data(), l.size());
  str[l.size()] = '\n';
  str[l.size() + 1] = '\0';
  return str;
}

// State for one file. `settings`, `messages` and `current` are borrowed; `current` points at a
// loop local of readSettingsFile() and holds just while that line is parsed.
struct Parse {
  std::string shownPath;
  Settings* settings;
  std::vector<std::string>* messages;
  OneLine* current = nullptr;
  int line = 0;
  bool reported = false;  // the current line has its message
  int said = 0;
  int unsaid = 0;
};

void say(Parse& p, const std::string& text) {
  p.reported = true;
  // Past the limit the problem is counted but not worded. `reported` is set above in either case,
  // so the line is not taken for one without a message.
  if (p.said == kMaxMessagesPerFile) {
    ++p.unsaid;
    return;
  }
  ++p.said;
  p.messages->push_back(p.shownPath + ":" + std::to_string(p.line) + ": " + text);
}

// Returns 1 even after a problem, because inih treats 0 as a failed line and the message has been
// given here already. The section is ignored, so a key means the same under any heading.
int onValue(void* user, const char* /*section*/, const char* name, const char* value) {
  auto& p = *static_cast<Parse*>(user);
  const std::string key = name ? name : "";
  const std::string v = value ? value : "";
  const auto& k = keys();
  auto it = k.find(key);
  if (it == k.end()) {
    std::string known;
    // The map is sorted, so the known keys are listed in alphabetical order.
    for (const auto& [n, f] : k) known += (known.empty() ? "" : ", ") + n;
    say(p, "unknown key \"" + shownText(key) + "\" (known keys: " + known + "); ignored");
    return 1;
  }
  // Checked before the value is used: a cut value, such as a shortened folder name, could still
  // look valid and be stored.
  if (p.current->tooLong) {
    say(p, "key " + key + ": the line is too long; using " + shownDefault(key));
    return 1;
  }
  const std::string why = it->second(v, *p.settings);
  if (!why.empty())
    say(p, "key " + key + ": \"" + shownText(v) + "\" " + why + "; using " + shownDefault(key));
  return 1;
}

}  // namespace

bool readSettingsFile(const std::string& path, Settings& s, std::vector<std::string>& messages) {
  const std::string shownPath = shownText(path);
  std::error_code ec;
  // Asked first because opening a folder for reading can succeed on Linux and fail only at the
  // read. With `ec` given nothing is thrown, and a missing path falls through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    messages.push_back("settings: " + shownPath +
                       " is a folder, not a settings file; using the defaults");
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    messages.push_back("settings: cannot read " + shownPath + " (" + std::strerror(errno) +
                       "); using the defaults");
    return false;
  }
  std::ostringstream all;
  all << f.rdbuf();
  if (f.bad()) {
    messages.push_back("settings: cannot read " + shownPath + "; using the defaults");
    return false;
  }
  const std::string text = all.str();

  // Values are collected in a copy, so the return on a negative inih result leaves the caller's
  // settings as they were.
  Settings out = s;
  Parse p{shownPath, &out, &messages};
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its newline. A file that ends in one gives no extra empty line: for
    // "a\n", `at` becomes 2, the size of the text, and the loop ends.
    if (end == std::string::npos) end = text.size();
    std::string_view l(text.data() + at, end - at);
    at = end + 1;
    // Files with Windows line ends read the same as others.
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    ++p.line;
    p.reported = false;
    // inih reads C strings: the rest of a line after a NUL byte would be lost.
    if (l.find('\0') != std::string_view::npos) {
      say(p, "cannot read this line (it holds a NUL byte); ignored");
      continue;
    }
    OneLine one{l};
    p.current = &one;
    const int err = ini_parse_stream(&readLine, &one, &onValue, &p);
    // inih gives a negative result when it could not do its work, such as when memory runs out,
    // and a positive one for the number of a bad line. That number counts within the one-line
    // stream, so messages use p.line instead.
    if (err < 0) {
      messages.push_back("settings: cannot read " + shownPath + "; using the defaults");
      return false;
    }
    if (err > 0 && !p.reported)
      say(p, one.tooLong
                 ? "the line is too long (more than " + std::to_string(one.room) +
                       " characters); ignored"
                 : "cannot read this line (expected \"key = value\" or \"[section]\"); ignored");
  }
  if (p.unsaid > 0)
    messages.push_back(shownPath + ": " + std::to_string(p.unsaid) + " more problem" +
                       (p.unsaid == 1 ? "" : "s") + " in this file not shown");
  // Reached also when single lines had problems: the good values count, and the function still
  // returns true.
  s = out;
  return true;
}

std::string defaultSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative value is passed over, as the XDG rules ask, and HOME is tried next. With neither
  // usable the result is empty, and main() then reads no file.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tapdoor/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/tapdoor/settings.ini";
  return {};
}

// Returned rather than printed, since main() sends it to stdout for --help and to stderr after a
// mistake. Limits and default folders are written out by hand here, so a change to them elsewhere
// must be repeated.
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
  // Returns a copy of the result, so a mistake can be handled in one step as `return bad(...)`.
  auto bad = [&](std::string why) {
    r.what = Parsed::What::Bad;
    r.error = std::move(why);
    return r;
  };
  // The value each option took, to tell which one wins when one is given again.
  std::map<std::string, std::string> given;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::optional<std::string> inlineValue;
    if (a.rfind("--", 0) == 0) {
      // Splits at the first '=', so "--settings=a=b" has the value "a=b". "--settings=" has an
      // empty value, which is not the same as none.
      if (auto eq = a.find('='); eq != std::string::npos) {
        inlineValue = a.substr(eq + 1);
        a.resize(eq);
      }
    }
    // The option's value: after '=', or the next argument unless that is an
    // option itself (then `error` says so).
    std::string error;
    // Using the next argument moves `i` past it, so the loop does not read it again as an option.
    // A value that begins with "--" can still be given after '='; "-1" is accepted here and left
    // to the range check.
    auto value = [&](const char* wanted, std::string& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 >= argc) {
        error = a + " needs " + wanted;
        return false;
      } else if (const std::string next = argv[i + 1]; next.rfind("--", 0) == 0 || next == "-h") {
        error = a + " needs " + wanted + ", but the option \"" + shownText(next) + "\" follows it";
        return false;
      } else {
        out = argv[++i];
      }
      // `a` has lost its "=value" part, so "--scale=1 --scale 2" counts as the same option twice:
      // the note names 1 and 2, and 2 is used.
      if (auto [it, fresh] = given.try_emplace(a, out); !fresh) {
        r.notes.push_back(a + " is given more than once (\"" + shownText(it->second) +
                          "\", then \"" + shownText(out) + "\"); the last one, \"" +
                          shownText(out) + "\", is used");
        it->second = out;
      }
      return true;
    };
    auto noValue = [&] { return !inlineValue; };
    std::string v;
    if (a == "--help" || a == "-h") {
      if (!noValue()) return bad(a + " takes no value");
      // Returns at once, so "--help --bogus" shows the help, while "--bogus --help" is an error.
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
      if (!value("a number", v)) return bad(error);
      // Uses realOf(), not scaleOf(), so "fit" is not accepted on the command line; leaving the
      // option out lets the settings file decide.
      auto d = realOf(v);
      if (!d || !(*d >= 0.1 && *d <= 8))
        return bad("--scale: \"" + shownText(v) + "\" is not a number from 0.1 to 8");
      r.options.scale = *d;
    } else if (a == "--settings") {
      if (!value("a file", v)) return bad(error);
      if (v.empty()) return bad("--settings needs a file");
      r.options.settingsFile = v;
    } else if (a == "--data-dir") {
      if (!value("a folder", v)) return bad(error);
      if (v.empty()) return bad("--data-dir needs a folder");
      r.options.dataDir = v;
    } else if (a == "--ticks") {
      if (!value("a number", v)) return bad(error);
      auto n = integerOf(v);
      // 0 is refused because Options::ticks uses it for "not in this mode".
      if (!n || *n < 1)
        return bad("--ticks: \"" + shownText(v) + "\" is not a whole number of ticks, 1 or more");
      r.options.ticks = *n;
    } else if (a == "--screenshot") {
      if (!value("a file", v)) return bad(error);
      if (v.empty()) return bad("--screenshot needs a file");
      r.options.screenshot = v;
    } else {
      // Shows argv[i] rather than `a`, so that a part after '=' is seen too.
      return bad("unknown option \"" + shownText(argv[i]) + "\"");
    }
  }
  return r;
}

}  // namespace app
