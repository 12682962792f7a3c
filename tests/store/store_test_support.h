// Shared pieces of the save store tests: a log that keeps its lines, a
// throw-away folder per test, file helpers and an exact comparison of stores.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/file_store.h"

namespace store_test {

struct Lines : platform::Log {
  std::vector<std::string> lines;
  void line(std::string_view text) override { lines.emplace_back(text); }
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Equal to the bit, so NaN and -0.0 count as kept only when kept exactly.
inline bool sameValue(const platform::Value& a, const platform::Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* d = std::get_if<double>(&a)) {
    return std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(std::get<double>(b));
  }
  return a == b;
}

inline bool sameEntries(const platform::StoreEntries& a, const platform::StoreEntries& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || !sameValue(ia->second, ib->second)) return false;
  }
  return true;
}

inline const platform::StoreEntries& entriesOf(platform::Store& s) {
  return dynamic_cast<platform::FileStore&>(s).entries();
}

// A fresh folder for each test, removed afterwards.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tapdoor-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string path(const std::string& file) const { return dir + "/" + file; }
  // Empties the folder between the cases of one test.
  void clearFolder() const {
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e);
  }
  // What a fresh launch finds in the folder.
  platform::StoreEntries reopen(Lines& log, const std::string& name = "app") const {
    platform::FileStoreProvider fresh(dir, log);
    return entriesOf(fresh.open(name));
  }

  std::string dir;
};

}  // namespace store_test
