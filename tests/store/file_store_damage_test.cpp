// The save store against crashes in the middle of a flush and damaged files.
#include <cstring>
#include <random>

#include "store_test_support.h"

namespace {

using platform::FileStoreProvider;
using platform::StoreEntries;
using platform::Value;
using store_test::Lines;
using store_test::StoreFolder;

// CRC-32 as zlib computes it, written out here so the file layout is checked
// against the documented format, not against the store's own code.
std::uint32_t crc32Of(std::string_view bytes) {
  // The register starts at all ones and is complemented on return, so empty input gives
  // ~0xffffffff, which is 0.
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // Bits leave at the low end. The term 0u - (crc & 1u) is all ones when the outgoing bit is 1
    // and zero when it is 0, so the polynomial is mixed in without a branch.
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites four bytes in place, lowest byte first, whatever the byte order of the machine: the
// value 2 becomes 02 00 00 00. The string must already reach at least to at + 4, because nothing
// here makes it longer.
void put32At(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// A fresh checksum over an edited file, so only the edit is wrong with it.
std::string resealed(std::string bytes) {
  // The checksum covers everything before the last four bytes, and it is computed before those
  // bytes are overwritten. The input must hold at least four bytes, or the subtraction wraps
  // around.
  put32At(bytes, bytes.size() - 4, crc32Of(std::string_view(bytes).substr(0, bytes.size() - 4)));
  return bytes;
}

// One value of each stored type, with the keys in sorted order. The damage cases below rely on
// this: "coin" is the first entry in the file and there are three entries.
const StoreEntries kOld = {{"coin", 100}, {"opflag", true}, {"startTime", 12345.5}};

// --- Crash in the middle of a flush -------------------------------------------

using CrashDuringFlush = StoreFolder;

// Runs the same flush again and again, crashing it one step later each time, until a round gets
// through without a crash. After each crash a second provider plays the relaunched game and must
// find one complete store, not a mixture of old and new values.
TEST_F(CrashDuringFlush, EveryStepLeavesTheOldOrTheNewStore) {
  const std::string oldBytes = platform::encodeStore(kOld);
  StoreEntries fresh = kOld;
  fresh["coin"] = 95;
  fresh["stc2"] = true;

  int oldSeen = 0;
  int newSeen = 0;
  int step = 1;
  // The loop has no end condition of its own; it ends at the break below, once the step number
  // lies beyond the last step of the flush.
  for (;; ++step) {
    SCOPED_TRACE("crash at step " + std::to_string(step));
    clearFolder();
    // Each round needs the old save again, because the round before it ended by writing coin = 1
    // over the file.
    store_test::writeBytes(path("app.save"), oldBytes);

    Lines log;
    platform::CrashingFileOps ops(platform::posixFileOps());
    FileStoreProvider stores(dir, log, ops);
    platform::Store& s = stores.open("app");
    ASSERT_TRUE(store_test::sameEntries(store_test::entriesOf(s), kOld));
    s.set("coin", 95);
    s.set("stc2", true);
    // Armed after the open and the two writes to memory, so the crash falls inside the flush and
    // not in the reading of the old save.
    ops.crashAt(step);
    bool flushed = s.flush();
    if (!ops.crashed()) {
      EXPECT_TRUE(flushed);
      break;  // every step of the flush has had its turn
    }
    // A flush that was cut short has to report failure, even when the rename was already done and
    // the new store is on disk.
    EXPECT_FALSE(flushed);

    Lines relaunch;
    // Opened without the crashing file steps, so it sees just what the crash left in the folder.
    FileStoreProvider after(dir, relaunch);
    platform::Store& r = after.open("app");
    const StoreEntries& got = store_test::entriesOf(r);
    // The text after << is evaluated only when the check fails, and then there is at least one
    // line; front() on an empty list would be undefined.
    EXPECT_TRUE(relaunch.lines.empty()) << relaunch.lines.front();
    // The reference got looks into the live store, so both comparisons have to come before the set
    // further down changes "coin".
    bool isOld = store_test::sameEntries(got, kOld);
    bool isNew = store_test::sameEntries(got, fresh);
    EXPECT_TRUE(isOld || isNew) << "got " << got.size() << " keys";
    oldSeen += isOld;
    newSeen += isNew;
    // The relaunched game saves normally over whatever the crash left.
    r.set("coin", 1);
    EXPECT_TRUE(r.flush());
    EXPECT_TRUE(relaunch.lines.empty());
  }
  EXPECT_GE(step, 6) << "a flush takes at least create, write, sync, close, rename, sync folder";
  // Both outcomes must turn up across the rounds. Without these two counts the test would also
  // pass if each crash left the same one of the two stores.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0) << "a crash after the rename keeps the new store";
}

// --- A step that fails while the others work ------------------------------------

// The real file steps, except that one chosen step fails with a chosen error
// every time; a failing write first writes half its data, as a disk that
// fills up does.
class FailingStepOps : public platform::FileOps {
 public:
  // The steps that can be made to fail; the other operations are passed on to the real ones
  // unchanged.
  enum class Step { Write, Fsync, Rename };
  FailingStepOps(Step step, int error) : step_(step), error_(error) {}

  int makeDirs(const std::string& d) override { return real().makeDirs(d); }
  int readFile(const std::string& p, std::size_t max, std::string& out) override {
    return real().readFile(p, max, out);
  }
  int openWrite(const std::string& p, int& fd) override { return real().openWrite(p, fd); }
  int write(int fd, std::string_view data) override {
    if (step_ != Step::Write) return real().write(fd, data);
    // The result of the real write is dropped and the chosen error is returned in any case. With
    // 58 bytes of data, 29 reach the file, so the store is left with a partly written temporary
    // file to clear away.
    real().write(fd, data.substr(0, data.size() / 2));
    return error_;
  }
  // When sync is the chosen step, the real one is not called at all; the error is returned in its
  // place.
  int fsync(int fd) override { return step_ == Step::Fsync ? error_ : real().fsync(fd); }
  // Closing still works after a failed write or sync, so the descriptor can be given back in those
  // cases too.
  int close(int fd) override { return real().close(fd); }
  int rename(const std::string& from, const std::string& to) override {
    // A failing rename leaves both names as they were: the finished temporary file is still there
    // and the old save has not been touched.
    return step_ == Step::Rename ? error_ : real().rename(from, to);
  }
  int renameNoReplace(const std::string& from, const std::string& to) override {
    return real().renameNoReplace(from, to);
  }
  int fsyncDir(const std::string& d) override { return real().fsyncDir(d); }
  int remove(const std::string& p) override { return real().remove(p); }

 private:
  static platform::FileOps& real() { return platform::posixFileOps(); }
  Step step_;
  // An errno value such as ENOSPC; the test looks for its strerror text in the message.
  int error_;
};

using FailingFlush = StoreFolder;

// Each case lets one step fail on two flushes in a row, then checks the log, the values in memory,
// the folder and what a relaunch reads.
TEST_F(FailingFlush, LeavesTheOldSaveWholeAndNoTemporaryFile) {
  using Step = FailingStepOps::Step;
  struct Case {
    const char* what;
    Step step;
    int error;
  };
  const Case cases[] = {
      {"write: no space left", Step::Write, ENOSPC},
      {"write: file size limit", Step::Write, EFBIG},
      {"sync: input/output error", Step::Fsync, EIO},
      {"rename: not allowed", Step::Rename, EACCES},
  };
  const std::string oldBytes = platform::encodeStore(kOld);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearFolder();
    store_test::writeBytes(path("app.save"), oldBytes);

    Lines log;
    FailingStepOps ops(c.step, c.error);
    FileStoreProvider stores(dir, log, ops);
    platform::Store& s = stores.open("app");
    s.set("coin", 95);
    EXPECT_FALSE(s.flush());
    s.set("stc2", true);
    // The second flush follows a new change and fails the same way. It is there to show that a
    // lasting fault is reported once, not at each flush.
    EXPECT_FALSE(s.flush());
    // One message, the one any flush that cannot write gives; the values
    // stay in memory.
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the given text.
    EXPECT_EQ(log.lines[0].rfind("save store: cannot write " + path("app.save") + " (", 0), 0u)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find(std::strerror(c.error)), std::string::npos) << log.lines[0];
    EXPECT_EQ(s.integer("coin"), 95);
    EXPECT_TRUE(s.flag("stc2"));

    // The save on disk is the old one, byte for byte, and the folder holds
    // nothing else: no temporary file, nothing moved aside.
    EXPECT_EQ(store_test::readBytes(path("app.save")), oldBytes);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      files.push_back(e.path().filename().string());
    // Comparing the whole listing catches any leftover file, whatever name it was given.
    EXPECT_EQ(files, std::vector<std::string>{"app.save"});

    Lines relaunch;
    // reopen makes its own provider with the real file steps, so the failing ones have no part in
    // this reading.
    EXPECT_TRUE(store_test::sameEntries(reopen(relaunch), kOld));
    EXPECT_TRUE(relaunch.lines.empty()) << relaunch.lines.front();
  }
}

// --- Damaged files ----------------------------------------------------------

struct BadFile {
  // Shown in the trace, so a failure tells which kind of damage was not caught.
  std::string name;
  std::string bytes;
};

// Two kinds of damage. Cuts and flipped bytes keep the old checksum or lose part of it, while the
// resealed cases carry a correct one, so the checksum cannot catch them and the check on the field
// itself has to. The layout used here is magic at 0, version at 4, entry count at 8, payload
// length at 12, entries from 16 and the checksum in the last four bytes.
std::vector<BadFile> badFiles() {
  const std::string good = platform::encodeStore(kOld);
  const std::size_t n = good.size();
  std::vector<BadFile> cases;
  cases.push_back({"empty", ""});
  // The cuts fall on and beside the borders of the layout. Header and checksum take 16 + 4 = 20
  // bytes, so 19 is one too short for even an empty store, and n - 4 removes exactly the checksum.
  for (std::size_t cut : {std::size_t{1}, std::size_t{4}, std::size_t{12}, std::size_t{19},
                          std::size_t{20}, n / 2, n - 4, n - 1}) {
    cases.push_back({"truncated to " + std::to_string(cut), good.substr(0, cut)});
  }
  // One byte from each part of the file: magic, version, count, payload length, the first key's
  // first letter, the middle, the last payload byte and the last checksum byte.
  for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{9}, std::size_t{13},
                         std::size_t{17}, n / 2, n - 5, n - 1}) {
    std::string b = good;
    b[at] = static_cast<char>(b[at] ^ 0xff);
    cases.push_back({"byte " + std::to_string(at) + " flipped", b});
  }
  auto edited = [&](std::string name, std::size_t at, std::uint32_t v) {
    std::string b = good;
    put32At(b, at, v);
    cases.push_back({std::move(name), resealed(b)});
  };
  edited("version 2", 4, 2);
  edited("version 0", 4, 0);
  edited("huge entry count", 8, 0xffffffffu);
  // The store has three entries, so a count of 4 asks for one more after the payload has run out.
  edited("one entry too many", 8, 4);
  edited("huge payload length", 12, 0xffffffffu);
  // The true payload length is n - 20, the file without header and checksum; this is one less, so
  // the last entry no longer fits.
  edited("payload length off by one", 12, static_cast<std::uint32_t>(n - 20 - 1));
  {
    std::string b = good;
    b.replace(0, 4, "TDSX");
    cases.push_back({"wrong magic", resealed(b)});
  }
  {
    std::string b = good;
    // A length of 255 is one a key may have, but here it reaches past the end of the payload.
    b[16] = static_cast<char>(0xff);  // the first key's length
    cases.push_back({"huge key length", resealed(b)});
  }
  {
    std::string b = good;
    b[16] = 0;
    cases.push_back({"empty key", resealed(b)});
  }
  {
    std::string b = good;
    // Offset 21: the payload starts at 16, then come one length byte and the four letters of
    // "coin".
    b[16 + 1 + 4] = 9;  // the first entry's type
    cases.push_back({"unknown value type", resealed(b)});
  }
  {
    std::string b = good;
    // Six letters after the start of the key comes the type byte, and one further the flag itself.
    b[b.find("opflag") + 6 + 1] = 2;
    cases.push_back({"flag neither 0 nor 1", resealed(b)});
  }
  {
    std::string b = good;
    b[b.find("opflag")] = ' ';
    cases.push_back({"space in a key", resealed(b)});
  }
  {
    std::string b = good;
    // The new key also has nine letters, so the length byte and all later offsets stay right and
    // the order is the only thing wrong.
    b.replace(b.find("startTime"), 9, "aaaaaaaaa");  // now sorts before the others
    cases.push_back({"keys out of order", resealed(b)});
  }
  {
    std::string b = platform::encodeStore({{"k1", 1}, {"k2", 2}});
    // Turns "k2" into "k1", giving two equal neighbours; a reader that accepted them would have to
    // drop one value.
    b[b.find("k2") + 1] = '1';
    cases.push_back({"same key twice", resealed(b)});
  }
  {
    std::string b = good;
    b.insert(n - 4, 1, '\0');
    // The length is raised along with the extra byte, so header, file size and checksum agree and
    // only the end of the entries gives the damage away.
    put32At(b, 12, static_cast<std::uint32_t>(n - 20 + 1));
    cases.push_back({"a byte after the last entry", resealed(b)});
  }
  cases.push_back({"a byte after the checksum", good + '\0'});
  // One byte over 1 MiB, 1048577 in all.
  cases.push_back({"larger than any save", std::string((1u << 20) + 1, 'x')});
  return cases;
}

using DamagedFile = StoreFolder;

// For each kind of damage the bad file must be renamed and kept, the store must start empty, and
// it must be able to save again under the old name.
TEST_F(DamagedFile, IsMovedAsideWithOneMessageAndTheStoreStartsEmpty) {
  for (const BadFile& c : badFiles()) {
    SCOPED_TRACE(c.name);
    clearFolder();
    const std::string save = path("app.save");
    // The folder is emptied for each case, so the number is 1 each time.
    const std::string aside = save + ".bad-1";
    store_test::writeBytes(save, c.bytes);

    Lines log;
    {
      FileStoreProvider stores(dir, log);
      platform::Store& s = stores.open("app");
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find(save + " "), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find(aside), std::string::npos) << log.lines[0];
      EXPECT_TRUE(store_test::entriesOf(s).empty());
      EXPECT_EQ(s.get("coin"), std::nullopt);
      EXPECT_FALSE(store_test::exists(save));
      // Compared inside EXPECT_TRUE so that a failure does not print both contents, which exceed a
      // megabyte in the largest case.
      EXPECT_TRUE(store_test::readBytes(aside) == c.bytes) << "the damaged file is kept as it was";

      s.set("coin", 7);
      EXPECT_TRUE(s.flush());
    }
    Lines relaunch;
    StoreEntries got = reopen(relaunch);
    EXPECT_TRUE(store_test::sameEntries(got, {{"coin", 7}}));
    EXPECT_TRUE(relaunch.lines.empty());
  }
}

// The folder is not emptied between rounds, so each damaged save meets the ones moved aside
// earlier and has to take the next number.
TEST_F(DamagedFile, NeverReplacesOneMovedAsideBefore) {
  const std::string save = path("app.save");
  for (int i = 1; i <= 3; ++i) {
    store_test::writeBytes(save, "damage " + std::to_string(i));
    Lines log;
    reopen(log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(save + ".bad-" + std::to_string(i)), std::string::npos)
        << log.lines[0];
  }
  // Checked after all three moves, because a later move could have overwritten an earlier file.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(store_test::readBytes(save + ".bad-" + std::to_string(i)),
              "damage " + std::to_string(i));
  }
}

// Changes encoded stores at random and accepts two outcomes: silence with exactly the original
// entries, or one message with an empty store and the file moved aside.
TEST_F(DamagedFile, NoValueFromAnyRandomOrMutatedFile) {
  std::mt19937 rng(20240611);  // fixed start value: the same files every run
  auto below = [&](std::size_t n) {
    // Gives 0 to n - 1. n must be at least 1, since n - 1 would wrap at 0.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  auto randomBytes = [&](std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(below(256));
    return s;
  };
  auto randomKey = [&] {
    // About one key in eight may have any length from 1 to 255; the others stay at 10 or less.
    std::size_t len = below(8) == 0 ? 1 + below(255) : 1 + below(10);
    std::string k(len, 'a');
    // 94 characters, from 0x21 to 0x7e: printable ASCII without the space, so the store accepts
    // each key.
    for (char& c : k) c = static_cast<char>(0x21 + below(0x7e - 0x21 + 1));
    return k;
  };
  auto randomValue = [&]() -> Value {
    switch (below(3)) {
      case 0: return below(2) == 1;
      case 1: return static_cast<std::int32_t>(static_cast<std::uint32_t>(rng()));
      default: {
        std::uint64_t bits = (std::uint64_t{rng()} << 32) | rng();
        // Any bit pattern may come up, NaN with odd payload bits included, which is why the
        // comparison of entries works on bits.
        return std::bit_cast<double>(bits);
      }
    }
  };

  const std::string save = path("app.save");
  const std::string aside = save + ".bad-1";
  int kept = 0;
  int movedAside = 0;
  for (int round = 0; round < 3000; ++round) {
    StoreEntries original;
    // Up to 11 entries, and fewer when the same key is drawn twice.
    for (std::size_t i = below(12); i > 0; --i) original[randomKey()] = randomValue();
    std::string bytes = platform::encodeStore(original);

    switch (below(9)) {
      case 0: break;  // left as it is
      case 1:
        for (std::size_t i = 1 + below(3); i > 0; --i) {
          // Two flips can hit the same bit and cancel out, so a changed file may equal the
          // original. The checks below therefore go by the log, not by which change was made.
          bytes[below(bytes.size())] ^= static_cast<char>(1u << below(8));
        }
        break;
      case 2: bytes[below(bytes.size())] = static_cast<char>(below(256)); break;
      case 3: bytes.resize(below(bytes.size())); break;
      case 4: bytes.insert(below(bytes.size() + 1), randomBytes(1 + below(8))); break;
      case 5: {
        std::size_t at = below(bytes.size());
        bytes.erase(at, 1 + below(bytes.size() - at));
        break;
      }
      case 6: {
        std::size_t at = below(bytes.size());
        bytes.insert(below(bytes.size()), bytes.substr(at, 1 + below(bytes.size() - at)));
        break;
      }
      case 7: bytes = randomBytes(below(64)); break;
      default:  // a believable header over random content
        bytes = bytes.substr(0, 16) + randomBytes(below(48));
        break;
    }

    store_test::writeBytes(save, bytes);
    Lines log;
    platform::FileStore s(dir, "app.save", log);
    // An empty log means the file was accepted, and then the entries must be the original ones,
    // whatever was done to the bytes.
    if (log.lines.empty()) {
      ASSERT_TRUE(store_test::sameEntries(s.entries(), original)) << "round " << round;
      ++kept;
    } else {
      ASSERT_EQ(log.lines.size(), 1u) << "round " << round;
      ASSERT_TRUE(s.entries().empty()) << "round " << round;
      ASSERT_TRUE(store_test::exists(aside)) << "round " << round;
      ASSERT_FALSE(store_test::exists(save)) << "round " << round;
      // Frees the name, so the next damaged file becomes .bad-1 again.
      std::filesystem::remove(aside);
      ++movedAside;
    }
  }
  // About one round in nine leaves the file alone, some 333 of 3000. The limits lie well below the
  // expected counts and show that both branches were really tested.
  EXPECT_GT(kept, 100);
  EXPECT_GT(movedAside, 2000);
}

}  // namespace
