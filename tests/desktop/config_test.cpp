// The settings file and the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/config.h"

namespace {

namespace fs = std::filesystem;

// Each test writes a settings file into its own temporary folder, reads it into s_ and looks at
// what was added to messages_. s_ starts out with the defaults, so a refused key shows as an
// unchanged field.
class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tapdoor-settings-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& text) {
    const std::string p = (dir_ / "settings.ini").string();
    // Binary mode keeps line endings and odd bytes exactly as given. The unnamed stream closes at
    // the end of this statement, so the file is complete before anything reads it.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // The message that names this line, or "" when none does.
  std::string at(int line) const {
    // The colon in front keeps line numbers apart: ":1: " is not found in a message that has ":11:
    // ".
    const std::string tag = ":" + std::to_string(line) + ": ";
    for (const std::string& m : messages_)
      if (m.find(tag) != std::string::npos) return m;
    return {};
  }

  fs::path dir_;
  app::Settings s_;
  std::vector<std::string> messages_;
};

// Besides plain values, the file holds what the reader must put up with: comment lines, section
// headings, a CRLF ending and a comment after a value.
TEST_F(SettingsFile, GoodFileSetsEveryKey) {
  const std::string p = write(
      "; tapdoor\n"
      "[game]\n"
      "media_code = 1234567890\n"
      "privacy_host = https://privacy.example.org/\n"
      "shop_host = https://shop.example.org\n"
      "author_number = 4711\n"
      "tick_rate = 60\n"
      "[window]\r\n"
      "scale = 0.75   ; a comment\n"
      "data_dir = /tmp/somewhere\n");
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  // messages_.front() is evaluated only if the check fails, and then there is a message to show.
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_EQ(s_.game.mediaCode, "1234567890");
  // The file has a slash at the end of this address; the reader takes it off.
  EXPECT_EQ(s_.game.privacyHost, "https://privacy.example.org");
  EXPECT_EQ(s_.game.shopHost, "https://shop.example.org");
  EXPECT_EQ(s_.game.authorNumber, "4711");
  EXPECT_EQ(s_.game.tickRate, 60);
  EXPECT_DOUBLE_EQ(s_.window.scale, 0.75);
  EXPECT_EQ(s_.window.dataDir, "/tmp/somewhere");
}

TEST_F(SettingsFile, BrokenFileNamesFileLineAndKeyAndKeepsDefaults) {
  const std::string p = write(
      "tick_rate = 30x\n"                      // 1
      "media_code = 12345\n"                   // 2
      "this line has no equals sign\n"         // 3
      "privacy_host = http://plain.example\n"  // 4
      "colour = blue\n"                        // 5
      "scale = 0\n"                            // 6
      "author_number = 12\n");                 // 7: good, still read
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  // Compares with a fresh Settings instead of fixed numbers, so a changed default needs no change
  // in these checks.
  const app::Settings d;
  EXPECT_EQ(s_.game.tickRate, d.game.tickRate);
  EXPECT_EQ(s_.game.mediaCode, d.game.mediaCode);
  EXPECT_EQ(s_.game.privacyHost, d.game.privacyHost);
  EXPECT_DOUBLE_EQ(s_.window.scale, d.window.scale);
  EXPECT_EQ(s_.game.authorNumber, "12");

  struct Want {
    int line;
    const char* key;
  };
  for (const Want& w : {Want{1, "tick_rate"}, Want{2, "media_code"}, Want{4, "privacy_host"},
                        Want{5, "colour"}, Want{6, "scale"}}) {
    const std::string m = at(w.line);
    ASSERT_FALSE(m.empty()) << "no message for line " << w.line;
    // rfind with position 0 tests for a prefix: the message must begin with the path and line
    // number, as in "settings.ini:4: ".
    EXPECT_EQ(m.rfind(p + ":" + std::to_string(w.line) + ": ", 0), 0u) << m;
    EXPECT_NE(m.find(w.key), std::string::npos) << m;
  }
  EXPECT_FALSE(at(3).empty());
  EXPECT_TRUE(at(7).empty());
  // The message must also say which value is used instead.
  EXPECT_NE(at(1).find("default 30"), std::string::npos) << at(1);
}

// The line is 412 characters long: 12 up to the slash, then 400. Cutting it short would leave a
// plausible but wrong folder, so the value is dropped and the message still names the key.
TEST_F(SettingsFile, OverlongLineIsRefusedNotTruncated) {
  const std::string p = write("data_dir = /" + std::string(400, 'a') + "\n");
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  EXPECT_TRUE(s_.window.dataDir.empty());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(":1: key data_dir"), std::string::npos) << messages_[0];
}

// The result is false only when the file itself can't be read, in contrast to a file with bad
// lines, which gives true.
TEST_F(SettingsFile, MissingFileIsOneMessageAndDefaults) {
  s_.game.tickRate = 30;
  EXPECT_FALSE(app::readSettingsFile((dir_ / "absent.ini").string(), s_, messages_));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("absent.ini"), std::string::npos);
  EXPECT_EQ(s_.game.tickRate, 30);
}

// True when every byte is printable ASCII: nothing a terminal would act on.
bool plainAscii(const std::string& m) {
  // Lets through 0x20 to 0x7e. Tabs, newlines, DEL and every byte of a multi-byte UTF-8 character
  // fail; an empty string passes.
  for (unsigned char c : m)
    if (c < 0x20 || c >= 0x7f) return false;
  return true;
}

// Messages quote text from the file, so control bytes in it must come out as visible escapes such
// as \x1b and not reach the terminal raw.
TEST_F(SettingsFile, BinaryJunkIsReportedLineByLineInOrderAndEscaped) {
  // The last literal is split before 45 because a hex escape takes in all hex digits that follow:
  // unsplit, \x8545 would be read as one number.
  const char raw[] =
      "\x01\x02junk\x7f\n"               // 1: no "=": unreadable
      "col\x1b[31mour = x\n"             // 2: unknown key with a terminal escape in it
      "tick_rate = \x07\n"               // 3: bad value, a bell
      "\xff\xfe garbage\n"               // 4: unreadable, not UTF-8
      "scale = 2\n"                      // 5: good
      "a\0b = 1\n"                       // 6: a NUL byte
      "[unclosed\n"                      // 7: unreadable
      "media_code = 12\xc2\x85" "45\n";  // 8: bad value with a C1 control
  const std::string p = write(std::string(raw, sizeof raw - 1));
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  EXPECT_DOUBLE_EQ(s_.window.scale, 2);
  std::vector<int> lines;
  for (const std::string& m : messages_) {
    EXPECT_TRUE(plainAscii(m)) << m;
    ASSERT_EQ(m.rfind(p + ":", 0), 0u) << m;
    // stoi stops at the colon after the number, so the rest of the message does no harm.
    lines.push_back(std::stoi(m.substr(p.size() + 1)));
  }
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
  EXPECT_NE(at(2).find("unknown key \"col\\x1b[31mour\""), std::string::npos) << at(2);
  EXPECT_NE(at(3).find("\"\\x07\""), std::string::npos) << at(3);
  // The bytes c2 85 are valid UTF-8, for the control character U+0085, so being well encoded is
  // not enough to be shown as it is.
  EXPECT_NE(at(8).find("\"12\\xc2\\x8545\""), std::string::npos) << at(8);
}

// The counterpart to the escaping above: é is also two bytes beyond ASCII, but printable, so it
// must stay readable.
TEST_F(SettingsFile, TextInOtherScriptsIsShownAsItIs) {
  const std::string p = write("café = 1\n");
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("unknown key \"café\""), std::string::npos) << messages_[0];
}

// Fifty bad lines give ten messages and one closing line that counts the other 50 - 10 = 40, hence
// 11 in all.
TEST_F(SettingsFile, MessagesForOneFileAreCapped) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "junk line\n";
  text += "tick_rate = 60\n";
  const std::string p = write(text);
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  EXPECT_EQ(s_.game.tickRate, 60) << "lines after the cap are still read";
  ASSERT_EQ(messages_.size(), 11u);
  for (int line = 1; line <= 10; ++line) EXPECT_FALSE(at(line).empty()) << line;
  EXPECT_NE(messages_.back().find("40 more problems"), std::string::npos) << messages_.back();
}

// A folder gives false, as a missing file does, but with its own wording. The 45 differs from the
// default of 30, so a reset of the settings would show.
TEST_F(SettingsFile, FolderInPlaceOfTheFileIsSaid) {
  s_.game.tickRate = 45;
  EXPECT_FALSE(app::readSettingsFile(dir_.string(), s_, messages_));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(dir_.string() + " is a folder"), std::string::npos) << messages_[0];
  EXPECT_EQ(s_.game.tickRate, 45);
}

// An empty value is refused like any other bad one. dataDir stays empty, which stands for the
// default folder, and the message says so.
TEST_F(SettingsFile, EmptyDataDirFallsBackToTheDefaultFolder) {
  const std::string p = write("data_dir =\n");
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("; using the default per-user data folder"), std::string::npos)
      << messages_[0];
  EXPECT_TRUE(s_.window.dataDir.empty());
}

// --- command line ----------------------------------------------------------------

struct ArgCase {
  const char* name;
  // The arguments after the program name, which the test puts in front itself.
  std::vector<const char*> args;
  app::Parsed::What what;
};
// GoogleTest finds this through the namespace of ArgCase and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

// Cases made from this class run under "Cases/Args"; the plain TEST(Args, ...) tests further down
// form a separate suite without a parameter.
class Args : public testing::TestWithParam<ArgCase> {};

TEST_P(Args, Outcome) {
  std::vector<const char*> argv = {"tapdoor"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const app::Parsed p = app::parseArgs(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(p.what, GetParam().what) << p.error;
  // A refusal must come with a reason to show the user.
  if (p.what == app::Parsed::What::Bad) {
    EXPECT_FALSE(p.error.empty());
  }
}

using W = app::Parsed::What;
// The last argument turns each case's name into the test's name, as in
// Cases/Args.Outcome/TicksZero, so the names must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Args,
    testing::Values(ArgCase{"None", {}, W::Run}, ArgCase{"Help", {"--help"}, W::Help},
                    ArgCase{"Version", {"--version"}, W::Version},
                    ArgCase{"AllForRunning",
                            {"--scale", "1.5", "--fullscreen", "--settings", "a.ini", "--data-dir",
                             "/tmp/x", "--ticks=10", "--screenshot", "s.png", "--report"},
                            W::Run},
                    ArgCase{"UnknownFlag", {"--frobnicate"}, W::Bad},
                    ArgCase{"StrayWord", {"play"}, W::Bad},
                    ArgCase{"ScaleNotANumber", {"--scale", "big"}, W::Bad},
                    ArgCase{"ScaleTooLarge", {"--scale", "20"}, W::Bad},
                    ArgCase{"ScaleMissing", {"--scale"}, W::Bad},
                    ArgCase{"TicksZero", {"--ticks", "0"}, W::Bad},
                    ArgCase{"TicksFraction", {"--ticks", "2.5"}, W::Bad},
                    ArgCase{"FlagWithValue", {"--fullscreen=yes"}, W::Bad},
                    ArgCase{"EmptyDataDir", {"--data-dir="}, W::Bad}),
    [](const auto& info) { return std::string(info.param.name); });

// Mixes the two ways of giving a value, "--scale=0.5" and "--ticks 200", which must work alike.
TEST(Args, ValuesAreKept) {
  const char* argv[] = {"tapdoor", "--scale=0.5", "--data-dir", "/d", "--ticks", "200",
                        "--screenshot", "/s.png"};
  const app::Parsed p = app::parseArgs(8, argv);
  // Ends the test if parsing failed, because the optional values below are dereferenced without a
  // further check.
  ASSERT_EQ(p.what, W::Run);
  EXPECT_DOUBLE_EQ(*p.options.scale, 0.5);
  EXPECT_EQ(*p.options.dataDir, "/d");
  EXPECT_EQ(p.options.ticks, 200);
  EXPECT_EQ(p.options.screenshot, "/s.png");
  EXPECT_FALSE(p.options.fullscreen);
  // An option that was not given stays unset, so the caller can tell it from one that was.
  EXPECT_FALSE(p.options.settingsFile);
}

// An option must not swallow the next one as its value: in "--settings --data-dir D", taking
// "--data-dir" as the file would leave D as a stray word and blame the wrong place.
TEST(Args, ValueThatIsAnOptionIsRefusedNamingTheOptionThatWantedIt) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--settings", "--data-dir", "D"},
       "--settings needs a file, but the option \"--data-dir\" follows it"},
      {{"--scale", "--fullscreen"},
       "--scale needs a number, but the option \"--fullscreen\" follows it"},
      {{"--screenshot", "-h"}, "--screenshot needs a file, but the option \"-h\" follows it"},
      {{"--data-dir"}, "--data-dir needs a folder"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"tapdoor"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const app::Parsed p = app::parseArgs(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(p.what, W::Bad) << c.error;
    // The whole text is compared, as naming the option that lacks its value is the point of this
    // test.
    EXPECT_EQ(p.error, c.error);
  }
  // Written with "=", a value may start with dashes.
  const char* argv[] = {"tapdoor", "--settings=--odd.ini"};
  const app::Parsed p = app::parseArgs(2, argv);
  ASSERT_EQ(p.what, W::Run) << p.error;
  EXPECT_EQ(*p.options.settingsFile, "--odd.ini");
}

// A repeated option is allowed and only noted. The two spellings count as the same option:
// "--scale 1" followed by "--scale=2" gives 2 and one note.
TEST(Args, OptionGivenTwiceSaysTheLastValueIsUsed) {
  const char* argv[] = {"tapdoor", "--scale", "1", "--report", "--scale=2", "--report",
                        "--data-dir", "/a", "--data-dir", "/b"};
  const app::Parsed p = app::parseArgs(10, argv);
  ASSERT_EQ(p.what, W::Run) << p.error;
  EXPECT_DOUBLE_EQ(*p.options.scale, 2);
  EXPECT_EQ(*p.options.dataDir, "/b");
  // Two notes for three repeated options, since --report takes no value that could be overridden.
  ASSERT_EQ(p.notes.size(), 2u) << "a switch given twice changes nothing and says nothing";
  EXPECT_EQ(p.notes[0],
            "--scale is given more than once (\"1\", then \"2\"); the last one, \"2\", is used");
  EXPECT_NE(p.notes[1].find("--data-dir"), std::string::npos) << p.notes[1];
  EXPECT_NE(p.notes[1].find("\"/b\", is used"), std::string::npos) << p.notes[1];
}

}  // namespace
