// The real file steps, and the wrapper that stops them at a chosen step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/store/file_store.h"

namespace platform {
namespace {

// Each step returns 0 or an errno value and leaves the decision to the caller.
class PosixFileOps : public FileOps {
 public:
  int makeDirs(const std::string& dir) override {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Both categories carry errno values on POSIX.
    if (ec)
      return ec.category() == std::system_category() || ec.category() == std::generic_category()
                 ? ec.value()
                 : EIO;
    struct stat st {};
    // Confirms the result on the path itself: it must exist and be a folder, with links followed.
    if (::stat(dir.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  }

  int readFile(const std::string& path, std::size_t maxBytes, std::string& out) override {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      if (n == 0) break;
      // Tested before appending, so out never grows past the limit while a file of exactly
      // maxBytes passes. With a limit of 10000 and a first read of 8192, a second of 1808 fits and
      // one of 1809 gives EFBIG.
      if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
        err = EFBIG;
        break;
      }
      out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The caller gets the whole file or nothing, never the part read before an error.
    if (err) out.clear();
    return err;
  }

  int openWrite(const std::string& path, int& fd) override {
    // An existing file is emptied right here, before any new data is written.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? errno : 0;
  }

  int write(int fd, std::string_view data) override {
    // The system may accept fewer bytes than offered, so the rest is offered again until none is
    // left.
    while (!data.empty()) {
      ssize_t n = ::write(fd, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
  }

  int fsync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }

  // Not retried on EINTR: Linux has released the descriptor by then, and a second close could hit
  // one opened since.
  int close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }

  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int renameNoReplace(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These codes mean that the flag is not supported here. Any other, such as EEXIST, is the real
    // answer and goes back to the caller.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // The file system cannot refuse to replace in one step: a hard link can.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return 0;
    }
    if (errno == EEXIST) return EEXIST;
    struct stat st {};
    // lstat does not follow links, so even a dangling link counts as an existing target.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return rename(from, to);
  }

  int fsyncDir(const std::string& dir) override {
    // A rename changes the folder, not the file, so syncing the file alone does not make the new
    // name durable.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are as durable as
    // they get.
    return err == EINVAL ? 0 : err;
  }

  int remove(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
  }
};

}  // namespace

// One shared instance, built on first use; it holds no state of its own.
FileOps& posixFileOps() {
  static PosixFileOps ops;
  return ops;
}

// Decides whether a step may run. With crashAt_ at 3, steps 1 and 2 pass, step 3 fails and sets
// dead_, and all later steps fail too. They are still counted, and with crashAt_ at 0 nothing
// fails, so a full run gives the number of steps to try.
bool CrashingFileOps::next() {
  ++counted_;
  if (dead_) return false;
  if (crashAt_ > 0 && counted_ == crashAt_) {
    dead_ = true;
    return false;
  }
  return true;
}

int CrashingFileOps::makeDirs(const std::string& dir) {
  return next() ? inner_.makeDirs(dir) : EIO;
}

int CrashingFileOps::readFile(const std::string& path, std::size_t maxBytes, std::string& out) {
  if (next()) return inner_.readFile(path, maxBytes, out);
  out.clear();
  return EIO;
}

int CrashingFileOps::openWrite(const std::string& path, int& fd) {
  if (next()) return inner_.openWrite(path, fd);
  // Leaves no usable descriptor behind, which the test in close() relies on.
  fd = -1;
  return EIO;
}

int CrashingFileOps::write(int fd, std::string_view data) {
  // Noted before next(), which sets dead_ itself: only the step that crashes writes its half,
  // later ones write nothing. Five bytes leave two behind, one byte leaves none.
  bool wasDead = dead_;
  if (next()) return inner_.write(fd, data);
  // Dying in the middle of a write leaves part of it behind.
  if (!wasDead) inner_.write(fd, data.substr(0, data.size() / 2));
  return EIO;
}

int CrashingFileOps::fsync(int fd) { return next() ? inner_.fsync(fd) : EIO; }

int CrashingFileOps::close(int fd) {
  if (next()) return inner_.close(fd);
  // A dead process's files are closed all the same.
  if (fd >= 0) inner_.close(fd);
  return EIO;
}

int CrashingFileOps::rename(const std::string& from, const std::string& to) {
  // A crash at this step leaves both names as they were, as if the process had died just before
  // the rename.
  return next() ? inner_.rename(from, to) : EIO;
}

int CrashingFileOps::renameNoReplace(const std::string& from, const std::string& to) {
  return next() ? inner_.renameNoReplace(from, to) : EIO;
}

int CrashingFileOps::fsyncDir(const std::string& dir) {
  return next() ? inner_.fsyncDir(dir) : EIO;
}

int CrashingFileOps::remove(const std::string& path) {
  return next() ? inner_.remove(path) : EIO;
}

}  // namespace platform
