// The save store kept in files: one store per file in a data folder.
//
// File format, version 1 (all integers little-endian):
//
//   offset  size  field
//   0       4     magic "TDSV"
//   4       4     format version (1)
//   8       4     number of entries
//   12      4     payload length in bytes (P)
//   16      P     entries, keys in strictly ascending byte order:
//                   1 byte   key length L (1..255)
//                   L bytes  key, printable ASCII (0x21..0x7E)
//                   1 byte   type: 1 flag, 2 integer, 3 real number
//                   value:   flag 1 byte (0 or 1), integer 4 bytes
//                            (two's complement), real 8 bytes (IEEE-754 bits)
//   16+P    4     CRC-32 (zlib) of bytes 0 .. 16+P-1
//
// The file is exactly 20+P bytes and at most 1 MiB. Anything else (other
// magic, other version, wrong checksum, bad lengths, bad entries, extra bytes)
// makes the whole file unreadable: it is renamed to "<file>.bad-<n>" (the
// first free n from 1), one line is logged, and the store starts empty.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace platform {

// --- File steps ---------------------------------------------------------------

// The file steps the store takes. Every step gives 0 on success or an errno
// value. A test wraps the real steps to make one of them fail.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // Creates the folder and any missing parents.
  virtual int makeDirs(const std::string& dir) = 0;
  // The whole file into `out`; ENOENT when it does not exist, EFBIG when it is
  // larger than `maxBytes`.
  virtual int readFile(const std::string& path, std::size_t maxBytes, std::string& out) = 0;
  // Creates or truncates a file for writing.
  virtual int openWrite(const std::string& path, int& fd) = 0;
  // Writes all of `data`.
  virtual int write(int fd, std::string_view data) = 0;
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  // Replaces `to` with `from` in one step.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // Like rename, but EEXIST when `to` is already there.
  virtual int renameNoReplace(const std::string& from, const std::string& to) = 0;
  // Makes the folder's entries (a rename in it) durable.
  virtual int fsyncDir(const std::string& dir) = 0;
  // Deletes a file.
  virtual int remove(const std::string& path) = 0;
};

// The real steps (POSIX).
FileOps& posixFileOps();

// Wraps other steps and stops them at a chosen step, as if the process died
// there: that step fails with EIO (a failing write writes only the first half
// of its data) and every step after it fails without doing anything.
class CrashingFileOps : public FileOps {
 public:
  explicit CrashingFileOps(FileOps& inner) : inner_(inner) {}

  // Counting starts again from this call; the `step`-th step from now fails
  // (1 = the next one). 0 disarms.
  void crashAt(int step) {
    counted_ = 0;
    crashAt_ = step;
    dead_ = false;
  }
  // Steps taken since the last crashAt (or since construction).
  int steps() const { return counted_; }
  bool crashed() const { return dead_; }

  int makeDirs(const std::string& dir) override;
  int readFile(const std::string& path, std::size_t maxBytes, std::string& out) override;
  int openWrite(const std::string& path, int& fd) override;
  int write(int fd, std::string_view data) override;
  int fsync(int fd) override;
  int close(int fd) override;
  int rename(const std::string& from, const std::string& to) override;
  int renameNoReplace(const std::string& from, const std::string& to) override;
  int fsyncDir(const std::string& dir) override;
  int remove(const std::string& path) override;

 private:
  // True when this step is to go ahead.
  bool next();

  FileOps& inner_;
  int counted_ = 0;
  int crashAt_ = 0;
  bool dead_ = false;
};

// --- Format -----------------------------------------------------------------

using StoreEntries = std::map<std::string, Value, std::less<>>;

// A key the file can hold: 1..255 printable ASCII characters, no space.
bool validStoreKey(std::string_view key);
// The file bytes for these entries (every key valid).
std::string encodeStore(const StoreEntries& entries);
// The entries of a file, or nothing when the file is not a well-formed
// version-1 store with a matching checksum (then `why`, if given, says what is
// wrong with it).
std::optional<StoreEntries> decodeStore(std::string_view bytes, std::string* why = nullptr);

// --- Stores -----------------------------------------------------------------

class FileStore : public Store {
 public:
  // A store kept in `<folder>/<fileName>`; loads the file at once, creating the
  // folder if needed.
  FileStore(std::string folder, std::string fileName, Log& log, FileOps& ops = posixFileOps());
  // A store held in memory only: flush always fails.
  explicit FileStore(Log& log);

  std::optional<Value> get(std::string_view key) const override;
  // A key the file cannot hold is refused with a message.
  void set(std::string_view key, Value v) override;
  // Replaces the file atomically: temporary file, fsync, rename, fsync folder.
  // When a step fails the save file is left as it was, the temporary file is
  // deleted, and the values stay in memory for the next flush.
  bool flush() override;

  // Everything the store holds, in key order.
  const StoreEntries& entries() const { return entries_; }
  // The file, or empty for a store held in memory only.
  const std::string& path() const { return path_; }
  bool inMemoryOnly() const { return memoryOnly_; }

 private:
  void load();
  void goMemoryOnly(const std::string& why);
  // Writes the file; 0 or the errno of the step that failed, and its name.
  int writeFile(const char*& failedStep);

  Log& log_;
  FileOps& ops_;
  std::string folder_;
  std::string path_;
  StoreEntries entries_;
  bool memoryOnly_ = false;
  bool flushFailureLogged_ = false;
};

// Opens the stores of one folder; a store `name` lives in `<folder>/<name>.save`.
class FileStoreProvider : public StoreProvider {
 public:
  FileStoreProvider(std::string folder, Log& log, FileOps& ops = posixFileOps());
  // Every open of one name gives the same store. A name other than 1..100 of
  // [A-Za-z0-9._-], not starting with '.', gets a message and a store held in
  // memory only.
  Store& open(std::string_view name) override;

  static bool validName(std::string_view name);

 private:
  std::string folder_;
  Log& log_;
  FileOps& ops_;
  std::map<std::string, std::unique_ptr<FileStore>, std::less<>> stores_;
};

// The per-user data folder: $XDG_DATA_HOME/tapdoor (when absolute), else
// $HOME/.local/share/tapdoor, else the home folder from the user database, else
// "tapdoor-data" in the working folder (with a message to `log`, if given).
std::string defaultDataDir(Log* log = nullptr);

}  // namespace platform
