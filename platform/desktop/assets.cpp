/*
 * Chooses the assets folder from an ordered list of candidates and collects the names that had no
 * file. find() keeps both the first folder that exists and the whole list, which searchedText()
 * later turns into message text. Misses build up in sets during the run, so report() can print one
 * line per kind with each name once.
 */
#include "platform/desktop/assets.h"

#include <filesystem>
#include <system_error>

namespace platform::desktop {

namespace fs = std::filesystem;

namespace {
// The error_code overload makes an unreadable or absent path count as no folder instead of
// throwing.
bool isDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
}  // namespace

std::string AssetPaths::programDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
}

AssetPaths AssetPaths::find(const std::string& exeDir, const std::string& sourceDir) {
  AssetPaths a;
  a.exeDir = exeDir;
  std::vector<fs::path> tries;
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (!ec) tries.push_back(cwd / "assets");
  if (!exeDir.empty()) {
    fs::path d = exeDir;
    // Tries the program's folder and three above it: from /a/b/c/d/e these are /a/b/c/d/e,
    // /a/b/c/d, /a/b/c and /a/b.
    for (int up = 0; up <= 3 && !d.empty(); ++up) {
      tries.push_back(d / "assets");
      // A root folder is its own parent, so climbing stops there.
      if (d == d.parent_path()) break;
      d = d.parent_path();
    }
  }
  if (!sourceDir.empty()) tries.push_back(fs::path(sourceDir) / "assets");
  for (const fs::path& t : tries) {
    const std::string s = t.lexically_normal().string();
    // Starting points can overlap, as when the program is run from its own folder; a repeated path
    // keeps its first place and is listed once.
    bool seen = false;
    for (const std::string& x : a.searched) seen = seen || x == s;
    if (seen) continue;
    a.searched.push_back(s);
    // The first hit wins, but the loop goes on so that searched names every candidate.
    if (a.assets.empty() && isDir(t)) a.assets = s;
  }
  return a;
}

std::vector<std::string> AssetPaths::musicCandidates(std::string_view file) const {
  std::vector<std::string> out;
  if (!exeDir.empty()) out.push_back(exeDir + "/" + std::string(file));
  if (!assets.empty()) out.push_back(assets + "/" + std::string(file));
  return out;
}

std::string AssetPaths::searchedText() const {
  std::string s;
  for (std::size_t i = 0; i < searched.size(); ++i) {
    if (i) s += i + 1 == searched.size() ? " or " : ", ";
    s += searched[i];
  }
  return s;
}

std::string nameList(const std::set<std::string, std::less<>>& names, std::size_t shown) {
  std::string s;
  std::size_t i = 0;
  for (const std::string& n : names) {
    // With 35 names and shown at 30, thirty are written and then " and 5 more".
    if (i == shown) {
      s += " and " + std::to_string(names.size() - shown) + " more";
      break;
    }
    if (i) s += ", ";
    s += n;
    ++i;
  }
  return s;
}

void MissingFiles::absent(Kind k, const std::string& line) {
  // insert() reports true only for a new kind, so repeated calls print a single line.
  if (absent_.insert(k).second) log_.line(line);
}

void MissingFiles::miss(Kind k, std::string_view name) {
  if (absent_.count(k)) return;
  auto& set = names_[k];
  if (set.find(name) == set.end()) set.emplace(name);
}

bool MissingFiles::missed(Kind k, std::string_view name) const {
  auto it = names_.find(k);
  return it != names_.end() && it->second.find(name) != it->second.end();
}

void MissingFiles::report() {
  if (reported_) return;
  reported_ = true;
  for (const auto& [kind, names] : names_) {
    if (names.empty()) continue;
    const std::string n = std::to_string(names.size());
    switch (kind) {
      case Kind::Art:
        log_.line("art: no art found for " + n + (names.size() == 1 ? " class" : " classes") +
                  "; drew placeholders: " + nameList(names));
        break;
      case Kind::Sound:
        log_.line("sound: no file found for " + n + (names.size() == 1 ? " effect" : " effects") +
                  "; they were silent: " + nameList(names));
        break;
      case Kind::Music:
        log_.line("music: no file found for " + nameList(names) + "; no music played");
        break;
    }
  }
}

}  // namespace platform::desktop
