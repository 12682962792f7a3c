// The save store kept in files (format in file_store.h).
#include "platform/store/file_store.h"

#include <pwd.h>
#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

// The array has no closing zero byte, so its size is exactly the 4 bytes written to the file, and
// every use passes the length explicitly.
constexpr char kMagic[4] = {'T', 'D', 'S', 'V'};
constexpr std::uint32_t kVersion = 1;
// Four fields of 4 bytes each. With the checksum, the smallest valid file is 16 + 4 = 20 bytes, a
// store with no entries.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kChecksumBytes = 4;
// Far above what the game stores; a larger file is treated as damaged.
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr std::size_t kMaxNameLength = 100;
// Bounds the search for a free name in load. If every number is taken, the last result is EEXIST
// and the store goes memory-only.
constexpr int kMaxAsideNumber = 1000;

// These numbers are written into save files, so changing one makes existing files decode wrongly
// or not at all.
enum Type : std::uint8_t { kFlag = 1, kInteger = 2, kNumber = 3 };

// Shifting puts the low byte first whatever the byte order of the machine: 0x01020304 is appended
// as 04 03 02 01.
void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Does no bounds check: the caller must know that at + width lies within bytes, and width may be
// at most 8.
std::uint64_t getLE(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t v = 0;
  for (int i = 0; i < width; ++i) {
    v |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return v;
}

// The inner call with a null buffer gives zlib's starting value for a CRC. The outer call then
// runs over all the bytes.
std::uint32_t checksum(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// A name fit for a log line: anything outside printable ASCII as \xNN.
std::string shown(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    // Quotes and backslashes are escaped too, because callers put the result between quotes. A
    // newline comes out as \x0a.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string joinPath(const std::string& folder, std::string_view file) {
  return folder + "/" + std::string(file);
}

// An empty folder becomes "." because joinPath would otherwise turn it into a path at the root.
// Trailing slashes go, so "saves//" gives "saves", but a lone "/" is kept.
std::string cleanFolder(std::string folder) {
  if (folder.empty()) return ".";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Why a folder could not be made, in words: the system's reason, except for
// a folder that exists above it yet refuses new entries (such as /proc),
// which the system reports as "no such file".
std::string whyNoFolder(const std::string& folder, int e) {
  if (e == ENOENT) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::path(folder).parent_path();
    // Climbs to the nearest ancestor that exists: for /proc/a/b it passes /proc/a and stops at
    // /proc. Links are not followed, so a dangling link counts as existing but not as a folder,
    // and the plain system reason is used.
    while (!p.empty() && !fs::exists(fs::symlink_status(p, ec))) {
      // The root is its own parent, so without this test the loop could run forever.
      if (p == p.parent_path()) break;
      p = p.parent_path();
    }
    if (!p.empty() && fs::is_directory(fs::symlink_status(p, ec)))
      return "no folder can be made in " + p.string();
  }
  return std::strerror(e);
}

}  // namespace

// --- Format -----------------------------------------------------------------

bool validStoreKey(std::string_view key) {
  // The length is stored in one byte, so 255 is the longest key the format can express.
  if (key.empty() || key.size() > 255) return false;
  for (unsigned char c : key) {
    if (c < 0x21 || c > 0x7e) return false;
  }
  return true;
}

std::string encodeStore(const StoreEntries& entries) {
  std::string payload;
  // The map iterates in ascending key order, which decodeStore insists on. A key over 255 bytes
  // would have its length cut to one byte here, so set refuses such keys beforehand.
  for (const auto& [key, value] : entries) {
    payload.push_back(static_cast<char>(key.size()));
    payload += key;
    if (auto* b = std::get_if<bool>(&value)) {
      payload.push_back(static_cast<char>(kFlag));
      payload.push_back(*b ? 1 : 0);
    } else if (auto* i = std::get_if<std::int32_t>(&value)) {
      payload.push_back(static_cast<char>(kInteger));
      put32(payload, static_cast<std::uint32_t>(*i));
    } else {
      payload.push_back(static_cast<char>(kNumber));
      // Copies the exact bits of the double, so negative zero and NaN survive a save and load
      // unchanged.
      put64(payload, std::bit_cast<std::uint64_t>(std::get<double>(value)));
    }
  }
  std::string out(kMagic, sizeof kMagic);
  put32(out, kVersion);
  put32(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, static_cast<std::uint32_t>(payload.size()));
  out += payload;
  // The checksum is computed before put32 appends anything, so it covers the header and payload
  // but not itself.
  put32(out, checksum(out));
  return out;
}

std::optional<StoreEntries> decodeStore(std::string_view bytes, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<StoreEntries> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty file");
  // Must come before the header reads and the subtractions below, which would otherwise read out
  // of range or wrap around.
  if (bytes.size() < kHeaderBytes + kChecksumBytes) return fail("truncated header");
  if (bytes.substr(0, 4) != std::string_view(kMagic, 4)) return fail("not a save file");
  std::uint64_t version = getLE(bytes, 4, 4);
  if (version != kVersion) return fail("unknown format version " + std::to_string(version));
  std::uint64_t count = getLE(bytes, 8, 4);
  std::uint64_t payloadBytes = getLE(bytes, 12, 4);
  // One flag under the key "a" takes 1 + 1 + 1 + 1 = 4 payload bytes, so that file must be exactly
  // 24 bytes long.
  if (payloadBytes != bytes.size() - kHeaderBytes - kChecksumBytes) {
    return fail("length " + std::to_string(payloadBytes) + " does not match the file size");
  }
  std::size_t end = bytes.size() - kChecksumBytes;
  if (getLE(bytes, end, 4) != checksum(bytes.substr(0, end))) return fail("wrong checksum");

  StoreEntries entries;
  std::size_t at = kHeaderBytes;
  std::string_view previous;
  for (std::uint64_t n = 0; n < count; ++n) {
    if (at >= end) return fail("fewer entries than counted");
    std::size_t keyLength = static_cast<unsigned char>(bytes[at++]);
    // at never passes end, so end - at cannot wrap. Comparing with what is left also avoids adding
    // a length taken from the file.
    if (keyLength > end - at) return fail("entry runs past the end");
    std::string_view key = bytes.substr(at, keyLength);
    at += keyLength;
    if (!validStoreKey(key)) return fail("bad key");
    // Strict order rules out duplicates as well, so the emplace below always inserts. previous is
    // a view into bytes and stays valid for the whole loop.
    if (n > 0 && key <= previous) return fail("keys out of order");
    previous = key;
    if (at >= end) return fail("entry runs past the end");
    auto type = static_cast<unsigned char>(bytes[at++]);
    // Width 0 marks an unknown type. Its length cannot be known, so the entries after it could not
    // be found either.
    std::size_t width = type == kFlag ? 1 : type == kInteger ? 4 : type == kNumber ? 8 : 0;
    if (width == 0) return fail("unknown value type " + std::to_string(type));
    if (width > end - at) return fail("entry runs past the end");
    std::uint64_t raw = getLE(bytes, at, static_cast<int>(width));
    at += width;
    Value value;
    if (type == kFlag) {
      if (raw > 1) return fail("bad flag value");
      value = raw == 1;
    } else if (type == kInteger) {
      // Going through 32 unsigned bits restores the sign: ff ff ff ff is read back as -1.
      value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    } else {
      value = std::bit_cast<double>(raw);
    }
    entries.emplace(std::string(key), value);
  }
  if (at != end) return fail("bytes after the last entry");
  return entries;
}

// --- FileStore --------------------------------------------------------------

FileStore::FileStore(std::string folder, std::string fileName, Log& log, FileOps& ops)
    : log_(log), ops_(ops), folder_(cleanFolder(std::move(folder))) {
  // load reads path_, so it has to be set first.
  path_ = joinPath(folder_, fileName);
  load();
}

// folder_ and path_ stay empty. ops_ is a reference and must be bound to something, but flush
// returns before using it.
FileStore::FileStore(Log& log) : log_(log), ops_(posixFileOps()), memoryOnly_(true) {}

// Nothing sets memoryOnly_ back to false, so from here on flush fails for the life of the store,
// while get and set keep working.
void FileStore::goMemoryOnly(const std::string& why) {
  log_.line("save store: " + why + "; progress is kept in memory only");
  memoryOnly_ = true;
}

void FileStore::load() {
  if (int e = ops_.makeDirs(folder_)) {
    goMemoryOnly("cannot create the save folder " + folder_ + " (" + whyNoFolder(folder_, e) + ")");
    return;
  }
  std::string bytes;
  int e = ops_.readFile(path_, kMaxFileBytes, bytes);
  // The store stays empty but is not memory-only, so the first flush creates the file.
  if (e == ENOENT) return;  // a fresh install
  std::string why;
  if (e == EFBIG) {
    why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else if (e != 0) {
    // The file may be intact although it could not be read. Going memory-only keeps a later flush
    // from replacing it with an almost empty store.
    goMemoryOnly("cannot read " + path_ + " (" + std::strerror(e) + "), left as it is");
    return;
  } else if (auto decoded = decodeStore(bytes, &why)) {
    entries_ = std::move(*decoded);
    return;
  }

  // Damaged: keep it for a look, under the first free name.
  std::string aside;
  for (int n = 1; n <= kMaxAsideNumber; ++n) {
    aside = path_ + ".bad-" + std::to_string(n);
    e = ops_.renameNoReplace(path_, aside);
    // Only a taken name leads to the next number. With .bad-1 and .bad-2 present, the file ends up
    // as .bad-3 and the older copies are untouched.
    if (e != EEXIST) break;
  }
  if (e == 0) {
    log_.line("save store: " + path_ + " is damaged (" + why + "); moved it to " + aside +
              " and started from an empty store");
  } else {
    // The damaged file still stands at path_, and memory-only mode keeps flush from overwriting
    // it.
    goMemoryOnly(path_ + " is damaged (" + why + ") and could not be moved to " + aside + " (" +
                 std::strerror(e) + ")");
  }
}

std::optional<Value> FileStore::get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void FileStore::set(std::string_view key, Value v) {
  if (!validStoreKey(key)) {
    log_.line("save store: key \"" + shown(key) +
              "\" refused (a key is 1 to 255 printable ASCII characters, no spaces)");
    return;
  }
  // The map compares string views directly, so a std::string is built only for a new key. The
  // change reaches the file at the next flush.
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second = v;
  } else {
    entries_.emplace(std::string(key), v);
  }
}

int FileStore::writeFile(const char*& failedStep) {
  // The temporary file sits in the same folder as the save, so the rename stays within one folder
  // and a single fsyncDir covers it.
  const std::string temp = path_ + ".tmp";
  const std::string bytes = encodeStore(entries_);
  int fd = -1;
  if (int e = ops_.openWrite(temp, fd)) {
    failedStep = "creating the temporary file";
    return e;
  }
  // From here on a failure deletes the temporary file: the save stays as it
  // was and nothing half written is left in the folder.
  auto fail = [&](const char* step, int e) {
    failedStep = step;
    ops_.remove(temp);
    return e;
  };
  if (int e = ops_.write(fd, bytes)) {
    ops_.close(fd);
    return fail("writing the temporary file", e);
  }
  // The data must be on disk before the rename. Otherwise a power loss could leave the save's name
  // pointing at incomplete contents.
  if (int e = ops_.fsync(fd)) {
    ops_.close(fd);
    return fail("syncing the temporary file", e);
  }
  if (int e = ops_.close(fd)) return fail("closing the temporary file", e);
  if (int e = ops_.rename(temp, path_)) return fail("renaming the temporary file", e);
  // The new file already stands at path_ and the temporary name is gone, so this failure bypasses
  // fail. The caller still gets an error, since the rename may not survive a power loss.
  if (int e = ops_.fsyncDir(folder_)) {
    failedStep = "syncing the folder";
    return e;
  }
  return 0;
}

bool FileStore::flush() {
  if (memoryOnly_) return false;
  const char* step = "";
  int e = writeFile(step);
  if (e == 0) {
    flushFailureLogged_ = false;
    return true;
  }
  // Logs once per run of failures, so repeated flushes on a full disk give one line. The next
  // success arms the message again.
  if (!flushFailureLogged_) {
    log_.line("save store: cannot write " + path_ + " (" + step + ": " + std::strerror(e) +
              "); progress is kept in memory until a save succeeds");
    flushFailureLogged_ = true;
  }
  return false;
}

// --- FileStoreProvider ------------------------------------------------------

FileStoreProvider::FileStoreProvider(std::string folder, Log& log, FileOps& ops)
    : folder_(cleanFolder(std::move(folder))), log_(log), ops_(ops) {}

// With no slash allowed and no leading dot, a name cannot be ".." or lead out of the folder once
// joined to it.
bool FileStoreProvider::validName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

Store& FileStoreProvider::open(std::string_view name) {
  auto it = stores_.find(name);
  if (it != stores_.end()) return *it->second;
  std::unique_ptr<FileStore> store;
  if (validName(name)) {
    store = std::make_unique<FileStore>(folder_, std::string(name) + ".save", log_, ops_);
  } else {
    log_.line("save store: name \"" + shown(name) +
              "\" is not allowed (1 to 100 of A-Z a-z 0-9 . _ -, not starting with '.'); "
              "progress under it is kept in memory only");
    // This store is kept under the refused name like any other, so later opens find the same
    // values and the message is not repeated.
    store = std::make_unique<FileStore>(log_);
  }
  return *stores_.emplace(std::string(name), std::move(store)).first->second;
}

// --- Data folder ------------------------------------------------------------

std::string defaultDataDir(Log* log) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored and the search goes on with HOME.
  if (xdg && xdg[0] == '/') return cleanFolder(xdg) + "/tapdoor";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return cleanFolder(home) + "/.local/share/tapdoor";
  // sysconf gives -1 when it knows no limit, and the buffer then gets a fixed size.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found left null, so both are tested. pw_dir points into
  // buf, which must live until the path is built.
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] != '\0') {
    return cleanFolder(found->pw_dir) + "/.local/share/tapdoor";
  }
  if (log) {
    log->line("save store: no home folder known (HOME is not set); saving in ./tapdoor-data");
  }
  return "tapdoor-data";
}

}  // namespace platform
