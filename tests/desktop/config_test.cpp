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
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // The message that names this line, or "" when none does.
  std::string at(int line) const {
    const std::string tag = ":" + std::to_string(line) + ": ";
    for (const std::string& m : messages_)
      if (m.find(tag) != std::string::npos) return m;
    return {};
  }

  fs::path dir_;
  app::Settings s_;
  std::vector<std::string> messages_;
};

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
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_EQ(s_.game.mediaCode, "1234567890");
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
    EXPECT_EQ(m.rfind(p + ":" + std::to_string(w.line) + ": ", 0), 0u) << m;
    EXPECT_NE(m.find(w.key), std::string::npos) << m;
  }
  EXPECT_FALSE(at(3).empty());
  EXPECT_TRUE(at(7).empty());
  EXPECT_NE(at(1).find("default 30"), std::string::npos) << at(1);
}

TEST_F(SettingsFile, OverlongLineIsRefusedNotTruncated) {
  const std::string p = write("data_dir = /" + std::string(400, 'a') + "\n");
  EXPECT_TRUE(app::readSettingsFile(p, s_, messages_));
  EXPECT_TRUE(s_.window.dataDir.empty());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(":1: key data_dir"), std::string::npos) << messages_[0];
}

TEST_F(SettingsFile, MissingFileIsOneMessageAndDefaults) {
  s_.game.tickRate = 30;
  EXPECT_FALSE(app::readSettingsFile((dir_ / "absent.ini").string(), s_, messages_));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("absent.ini"), std::string::npos);
  EXPECT_EQ(s_.game.tickRate, 30);
}

// --- command line ----------------------------------------------------------------

struct ArgCase {
  const char* name;
  std::vector<const char*> args;
  app::Parsed::What what;
};
void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

class Args : public testing::TestWithParam<ArgCase> {};

TEST_P(Args, Outcome) {
  std::vector<const char*> argv = {"tapdoor"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const app::Parsed p = app::parseArgs(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(p.what, GetParam().what) << p.error;
  if (p.what == app::Parsed::What::Bad) {
    EXPECT_FALSE(p.error.empty());
  }
}

using W = app::Parsed::What;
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

TEST(Args, ValuesAreKept) {
  const char* argv[] = {"tapdoor", "--scale=0.5", "--data-dir", "/d", "--ticks", "200",
                        "--screenshot", "/s.png"};
  const app::Parsed p = app::parseArgs(8, argv);
  ASSERT_EQ(p.what, W::Run);
  EXPECT_DOUBLE_EQ(*p.options.scale, 0.5);
  EXPECT_EQ(*p.options.dataDir, "/d");
  EXPECT_EQ(p.options.ticks, 200);
  EXPECT_EQ(p.options.screenshot, "/s.png");
  EXPECT_FALSE(p.options.fullscreen);
  EXPECT_FALSE(p.options.settingsFile);
}

}  // namespace
