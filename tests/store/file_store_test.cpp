// The save store's everyday behaviour: values, sharing, names, folders.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include "store_test_support.h"

namespace {

using platform::FileStoreProvider;
using platform::Value;
using store_test::Lines;
using store_test::StoreFolder;

using FileStoreBasics = StoreFolder;

// get tells a missing key from a stored zero by giving no value, while the typed reads turn a
// missing key into false, 0 or 0.0.
TEST_F(FileStoreBasics, UnwrittenKeysGiveNoValueAndTypedReadsGiveZero) {
  Lines log;
  FileStoreProvider stores(dir, log);
  platform::Store& s = stores.open("app");
  EXPECT_EQ(s.get("coin"), std::nullopt);
  EXPECT_FALSE(s.flag("opflag"));
  EXPECT_EQ(s.integer("coin"), 0);
  EXPECT_EQ(s.number("startTime"), 0.0);
  EXPECT_TRUE(log.lines.empty()) << "a fresh install is not an error";
  EXPECT_FALSE(store_test::exists(path("app.save"))) << "reading alone writes nothing";
}

TEST_F(FileStoreBasics, EveryValueTypeSurvivesFlushAndReopen) {
  // The ends of the integer range and the doubles that are easily lost: a fraction, negative zero,
  // infinity, the smallest denormal and NaN.
  const std::vector<std::pair<std::string, Value>> values = {
      {"on", true},
      {"off", false},
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"max", std::numeric_limits<std::int32_t>::max()},
      {"zero", 0},
      {"minus", -1},
      {"startTime", 1718000000123.25},
      {"negzero", -0.0},
      {"inf", std::numeric_limits<double>::infinity()},
      {"tiny", std::numeric_limits<double>::denorm_min()},
      {"nan", std::numeric_limits<double>::quiet_NaN()},
      {"retyped", 5},
  };
  Lines log;
  {
    FileStoreProvider stores(dir, log);
    platform::Store& s = stores.open("app");
    for (const auto& [k, v] : values) s.set(k, v);
    s.set("retyped", 2.5);  // a later write of another type replaces the value
    // Bitwise comparison through sameValue, which also checks the type, so an integer left over
    // from the first write would not pass.
    EXPECT_TRUE(store_test::sameValue(*s.get("retyped"), Value{2.5})) << "seen before any flush";
    EXPECT_TRUE(s.flush());
  }
  platform::StoreEntries expected;
  // Built from the same list, then corrected for the one key that was written twice.
  for (const auto& [k, v] : values) expected[k] = v;
  expected["retyped"] = 2.5;
  // A plain == on the maps would fail here even for a perfect file, because NaN is not equal to
  // itself.
  EXPECT_TRUE(store_test::sameEntries(reopen(log), expected));
  EXPECT_TRUE(log.lines.empty());

  // A second provider on the same folder checks the typed reads against values that came from
  // disk, not from the memory of the first store.
  FileStoreProvider again(dir, log);
  platform::Store& s = again.open("app");
  EXPECT_TRUE(s.flag("on"));
  EXPECT_EQ(s.integer("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(s.integer("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(s.number("startTime"), 1718000000123.25);
  EXPECT_TRUE(std::isnan(s.number("nan")));
}

TEST_F(FileStoreBasics, OpensOfOneNameShareOneStore) {
  Lines log;
  FileStoreProvider stores(dir, log);
  platform::Store& a = stores.open("app");
  // The name is put together at run time, so the two opens match by their text and not by the
  // address of a literal.
  platform::Store& b = stores.open(std::string("ap") + "p");
  platform::Store& other = stores.open("other");
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &other);
  a.set("coin", 100);
  EXPECT_EQ(b.integer("coin"), 100);
  b.put("coin", 90);
  EXPECT_EQ(a.integer("coin"), 90);
  EXPECT_EQ(other.get("coin"), std::nullopt);
  // There is no flush call in this test: put has already brought the value to disk, where set
  // changed memory. The fresh provider finds 90 although the first one is still open.
  EXPECT_EQ(reopen(log).at("coin"), Value{90});
}

TEST_F(FileStoreBasics, KeyTheFileCannotHoldIsRefusedWithAMessage) {
  Lines log;
  FileStoreProvider stores(dir, log);
  platform::Store& s = stores.open("app");
  // An empty key, a space, one character too many, a control character and bytes outside ASCII.
  for (std::string key : {std::string(), std::string("two words"), std::string(256, 'k'),
                          std::string("tab\tkey"), std::string("caf\xc3\xa9")}) {
    // Cleared for each key, so the count below belongs to this key alone.
    log.lines.clear();
    s.set(key, 1);
    EXPECT_EQ(s.get(key), std::nullopt) << key;
    EXPECT_EQ(log.lines.size(), 1u) << key;
  }
  // 255 is the longest key allowed, the largest number its one length byte can hold.
  s.set(std::string(255, 'k'), 3);
  EXPECT_TRUE(s.flush());
  Lines fresh;
  // One entry in the file: the refused keys did not reach the disk either.
  EXPECT_EQ(reopen(fresh).size(), 1u);
  EXPECT_TRUE(fresh.lines.empty());
}

// A refused name still gets a working store, but one that lives in memory and whose flush reports
// failure. The second half checks that names close to the limits are accepted.
TEST_F(FileStoreBasics, NamesThatCouldLeaveTheFolderGetAMemoryStore) {
  // The length 3 is needed for the name with a zero byte, since the string would otherwise end
  // after "x". The last name is one character over the limit of 100.
  const std::string bad[] = {"",        ".",          "..",       "../evil", "a/b",
                             "/abs",    ".hidden",    "a b",      "caf\xc3\xa9",
                             std::string("x\0y", 3),  std::string(101, 'n')};
  // A folder that does not exist yet, so that creating it for a bad name would be noticed.
  std::string inner = path("saves");
  Lines log;
  FileStoreProvider stores(inner, log);
  for (const std::string& name : bad) {
    SCOPED_TRACE("name \"" + name + "\"");
    log.lines.clear();
    platform::Store& s = stores.open(name);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("not allowed"), std::string::npos) << log.lines[0];
    s.set("coin", 3);
    EXPECT_EQ(s.integer("coin"), 3);
    EXPECT_FALSE(s.flush());
    // Opening the bad name again gives the same store, so its values are still there, and adds no
    // second message.
    EXPECT_EQ(&stores.open(name), &s);
    EXPECT_EQ(log.lines.size(), 1u) << "one message per name";
  }
  EXPECT_FALSE(store_test::exists(inner)) << "a bad name touches no file";
  // Where "../evil" would have ended up, one level above the save folder.
  EXPECT_FALSE(store_test::exists(path("evil.save")));

  // Dots are fine inside a name, even two in a row, as long as the name does not start with one.
  for (const std::string& name : {std::string("com.example.tapdoor"), std::string("a"),
                                  std::string("A-b_9..x"), std::string(100, 'n')}) {
    log.lines.clear();
    // Nothing was set, yet the flush succeeds and writes a file for the empty store.
    EXPECT_TRUE(stores.open(name).flush()) << name;
    EXPECT_TRUE(store_test::exists(inner + "/" + name + ".save")) << name;
    EXPECT_TRUE(log.lines.empty()) << name;
  }
}

TEST_F(FileStoreBasics, FolderThatCannotBeCreatedGivesOneMessageAndAMemoryStore) {
  // A regular file stands where a parent folder is needed, so making the folder below it fails,
  // for root too.
  store_test::writeBytes(path("blocker"), "a regular file");
  const std::string folder = path("blocker") + "/saves";
  Lines log;
  FileStoreProvider stores(folder, log);
  platform::Store& s = stores.open("app");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(folder), std::string::npos) << log.lines[0];
  s.set("coin", 40);
  // put has no file to write to here, but it must still keep the value and add no message.
  s.put("opflag", true);
  EXPECT_FALSE(s.flush());
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.integer("coin"), 40);
  EXPECT_TRUE(s.flag("opflag"));
  EXPECT_EQ(log.lines.size(), 1u) << "no message at every flush";
  EXPECT_EQ(store_test::readBytes(path("blocker")), "a regular file");
}

TEST_F(FileStoreBasics, FolderInAFileSystemThatTakesNoNewFoldersNamesTheRealCause) {
  // /proc exists, but nothing can be made in it: the system says "permission
  // denied" to a user and "no such file" to root, which the message must not
  // pass on as it stands.
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no /proc here";
  // One folder directly in /proc and one a level deeper, where the parent is missing as well. The
  // message must name the requested folder in both cases.
  for (const std::string folder : {"/proc/tapdoor-nope", "/proc/tapdoor-nope/saves"}) {
    SCOPED_TRACE(folder);
    Lines log;
    FileStoreProvider stores(folder, log);
    platform::Store& s = stores.open("app");
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& m = log.lines[0];
    const std::string head = "cannot create the save folder " + folder + " (";
    // Either cause is accepted, because the system's answer depends on the user who runs the test.
    EXPECT_TRUE(m.find(head + "no folder can be made in /proc)") != std::string::npos ||
                m.find(head + std::strerror(EACCES) + ")") != std::string::npos)
        << m;
    s.set("coin", 3);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.integer("coin"), 3);
  }
}

TEST_F(FileStoreBasics, FlushThatCannotWriteSaysSoOnceAndKeepsValues) {
  // The temporary file's name is taken by a folder, so creating it fails.
  std::filesystem::create_directory(path("app.save.tmp"));
  Lines log;
  FileStoreProvider stores(dir, log);
  platform::Store& s = stores.open("app");
  // Opening finds no save and does not try to write, so the blocked temporary name shows up first
  // at the flush.
  EXPECT_TRUE(log.lines.empty());
  // The value changes each round, so each flush has something new to write, and memory must follow
  // although the disk does not.
  for (int i = 0; i < 3; ++i) {
    s.set("coin", i);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.integer("coin"), i);
  }
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(path("app.save")), std::string::npos) << log.lines[0];
  std::filesystem::remove(path("app.save.tmp"));
  EXPECT_TRUE(s.flush()) << "the next flush tries again";
  Lines fresh;
  // 2 is the last value of the loop; it was kept through three failed flushes and written by the
  // fourth.
  EXPECT_EQ(reopen(fresh).at("coin"), Value{2});
}

// A save that cannot be read is not treated as a damaged one: it is not moved aside, and no flush
// may replace it. A folder under the save's name serves as the unreadable file.
TEST_F(FileStoreBasics, UnreadableSaveIsLeftAloneAndTheStoreStaysInMemory) {
  std::filesystem::create_directory(path("app.save"));
  Lines log;
  FileStoreProvider stores(dir, log);
  platform::Store& s = stores.open("app");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(path("app.save")), std::string::npos) << log.lines[0];
  s.set("coin", 1);
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(std::filesystem::is_directory(path("app.save")));
  EXPECT_FALSE(store_test::exists(path("app.save.bad-1")));
}

// Puts the two environment variables back after each test, so changing them cannot affect other
// tests in the same process.
class DataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // Copied into a string, because the pointer from getenv may become invalid once setenv is
      // called. No value means the variable was not set, which differs from being set to an empty
      // text.
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, v] : saved_) {
      if (v) {
        // The last argument 1 allows overwriting; with 0 the value set by the test would stay.
        setenv(name.c_str(), v->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Goes through the sources in order of preference, changing the environment before each call, so
// each step depends on the variables left by the one before.
TEST_F(DataDir, FollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/data/user", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(platform::defaultDataDir(), "/data/user/tapdoor");
  // A relative path is passed over as if the variable were not set, and HOME decides.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(platform::defaultDataDir(), "/home/u/.local/share/tapdoor");
  unsetenv("XDG_DATA_HOME");
  // The slash at the end must not appear twice in the result.
  setenv("HOME", "/home/u/", 1);
  EXPECT_EQ(platform::defaultDataDir(), "/home/u/.local/share/tapdoor");
  // With neither variable set, the place is left open; it must just not be empty and must contain
  // the game's name.
  unsetenv("HOME");
  std::string fallback = platform::defaultDataDir();
  EXPECT_FALSE(fallback.empty());
  EXPECT_NE(fallback.find("tapdoor"), std::string::npos) << fallback;
}

}  // namespace
