// The placeholder sounds: a file of the effect's own wins over the system
// sound theme, the theme over silence; a missing theme is one message and
// silence; every effect the stages, the final scenes and the frame play has
// its row.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/declare.h"
#include "platform/desktop/audio.h"
#include "platform/desktop/sound_theme.h"
#include "testing/game_driver.h"
#include "tests/stages/stage01_road.h"
#include "wav.h"

namespace {

namespace fs = std::filesystem;
namespace pd = platform::desktop;

struct Lines : platform::Log {
  std::vector<std::string> lines;
  void line(std::string_view t) override { lines.emplace_back(t); }
  int count(std::string_view start) const {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(start, 0) == 0;
    return n;
  }
};

// A quarter of a second of a quiet tone.
void writeWav(const fs::path& p) { testwav::writeWav(p, 250); }

class PlaceholderSounds : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() /
           ("tapdoor-theme-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "assets" / "sound");
    fs::create_directories(dir_ / "theme");
    // The effect's own file, and the theme's sounds for ClickSE and getSE;
    // the theme has nothing for keySE.
    writeWav(dir_ / "assets" / "sound" / "ClickSE.wav");
    writeWav(dir_ / "theme" / std::string(pd::themeSound("ClickSE")->sound).append(".oga"));
    writeWav(dir_ / "theme" / std::string(pd::themeSound("getSE")->sound).append(".oga"));
    paths_.assets = (dir_ / "assets").string();
    paths_.soundTheme = (dir_ / "theme").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  pd::AssetPaths paths_;
  Lines log_;
  pd::MissingFiles missing_{log_};
};

TEST_F(PlaceholderSounds, FileWinsOverTheThemeAndTheThemeOverSilence) {
  const std::string sound = paths_.soundDir(), theme = paths_.soundTheme;
  EXPECT_EQ(pd::findEffect("ClickSE", sound, theme), sound + "/ClickSE.wav");
  EXPECT_EQ(pd::findEffect("getSE", sound, theme),
            theme + "/" + std::string(pd::themeSound("getSE")->sound) + ".oga");
  EXPECT_EQ(pd::findEffect("keySE", sound, theme), "") << "the theme lacks its sound";
  EXPECT_EQ(pd::findEffect("dogSE", sound, theme), "") << "deliberately silent";
  EXPECT_EQ(pd::findEffect("noSuchSE", sound, theme), "");
  EXPECT_EQ(pd::findEffect("getSE", "", ""), "");

  pd::MixerAudio a(paths_, missing_, log_);
  ASSERT_TRUE(a.available());
  a.announceSounds();
  a.announceSounds();
  ASSERT_EQ(log_.count("sound:"), 1);
  EXPECT_EQ(log_.lines.back(),
            "sound: effects from the system sound theme; put files in assets/sound/ to replace "
            "them");
  // A theme sound plays as any effect does, at the one volume.
  a.setVolume(0.5);
  a.effect("getSE");
  EXPECT_EQ(Mix_Playing(-1), 1);
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch)) {
      EXPECT_EQ(Mix_Volume(ch, -1), 64);
    }
  a.effect("ClickSE");
  a.effect("keySE");
  EXPECT_EQ(Mix_Playing(-1), 2);
  a.setVolume(0);
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) EXPECT_EQ(Mix_Volume(ch, -1), 0);
  // What stayed silent is listed at the end, what played is not.
  log_.lines.clear();
  missing_.report();
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_NE(log_.lines[0].find("keySE"), std::string::npos) << log_.lines[0];
  EXPECT_EQ(log_.lines[0].find("getSE"), std::string::npos) << log_.lines[0];
  EXPECT_EQ(log_.lines[0].find("ClickSE"), std::string::npos) << log_.lines[0];
}

TEST_F(PlaceholderSounds, NoThemeAndNoSoundFolderIsOneMessageAndSilence) {
  fs::remove_all(dir_ / "assets" / "sound");
  paths_.soundTheme = (dir_ / "no-theme").string();
  pd::MixerAudio a(paths_, missing_, log_);
  ASSERT_TRUE(a.available());
  a.announceSounds();
  for (const pd::ThemeSound& s : pd::themeSounds()) a.effect(s.effect);
  EXPECT_EQ(Mix_Playing(-1), 0);
  missing_.report();
  ASSERT_EQ(log_.count("sound:"), 1);
  EXPECT_NE(log_.lines[0].find("effects are silent"), std::string::npos) << log_.lines[0];
  EXPECT_NE(log_.lines[0].find("sound-theme-freedesktop"), std::string::npos) << log_.lines[0];
}

TEST_F(PlaceholderSounds, SoundFolderWithoutThemeSaysNothingAtStartAndListsTheSilentOnes) {
  paths_.soundTheme = "";
  pd::MixerAudio a(paths_, missing_, log_);
  ASSERT_TRUE(a.available());
  a.announceSounds();
  EXPECT_EQ(log_.count("sound:"), 0);
  a.effect("ClickSE");
  a.effect("getSE");
  EXPECT_EQ(Mix_Playing(-1), 1);
  missing_.report();
  ASSERT_EQ(log_.count("sound:"), 1);
  EXPECT_NE(log_.lines.back().find("getSE"), std::string::npos);
}

void soundsOf(const frame::Acts& acts, std::set<std::string>& out) {
  for (const frame::Act& a : acts) {
    if (a.kind == frame::Act::Kind::Sound) out.insert(a.name);
    soundsOf(a.then, out);
    soundsOf(a.otherwise, out);
  }
}

// The effects of declared parts, and of the declared classes they hold (the
// parts shared between stages or scenes), each class walked once.
struct EffectWalk {
  std::set<std::string> effects;
  std::set<std::string> walked;

  void kids(const std::vector<frame::Kid>& ks) {
    for (const frame::Kid& k : ks)
      if (const frame::PartDecl* p = frame::declaredPart(k.cls)) part(*p);
  }
  void part(const frame::PartDecl& p) {
    if (!walked.insert(p.cls).second) return;
    for (const auto& [f, acts] : p.on) soundsOf(acts, effects);
    kids(p.kids);
  }
  // A stage or a final scene: its board, parts and item kinds.
  template <class Decl>
  void decl(const Decl& s) {
    for (const frame::PartDecl& p : s.parts) part(p);
    for (const auto& [f, acts] : s.board.on) soundsOf(acts, effects);
    for (const frame::BoardListen& l : s.board.listens) soundsOf(l.acts, effects);
    soundsOf(s.board.beforeDoorFailure, effects);
    soundsOf(s.board.onDoorFailure, effects);
    kids(s.board.parts);
    for (const frame::ItemKind& k : s.items)
      for (const frame::ItemTarget& t : k.targets) soundsOf(t.effects, effects);
  }
};

// Every effect a declared stage or final scene plays: the test covers each
// of them as it is declared.
std::set<std::string> declaredEffects() {
  drive::GameDriver d;  // registers the game
  EffectWalk stages, scenes;
  for (const frame::StageDecl* s : frame::declaredStages()) stages.decl(*s);
  EXPECT_EQ(frame::declaredScenes().size(), 6u) << "every final scene is declared";
  for (const frame::SceneDecl* s : frame::declaredScenes()) scenes.decl(*s);
  EXPECT_FALSE(stages.effects.empty());
  EXPECT_FALSE(scenes.effects.empty());
  stages.effects.merge(scenes.effects);
  return stages.effects;
}

TEST(PlaceholderSoundTable, EveryEffectTheGamePlaysHasARow) {
  std::set<std::string> effects = declaredEffects();
  // The frame's and the screens' own: buttons, the item window, the door,
  // the failure and clear, the capsule machine.
  for (const char* e : {"ClickSE", "getSE", "keySE", "doorSE", "sippaiSE", "seicouSE", "tyaSE",
                        "buSE", "jingSE"})
    effects.insert(e);
  for (const std::string& e : effects) EXPECT_NE(pd::themeSound(e), nullptr) << e << " has no row";
}

TEST(PlaceholderSoundTable, EverySoundNamedIsInTheSystemThemeOnce) {
  std::set<std::string_view> seen;
  for (const pd::ThemeSound& s : pd::themeSounds())
    EXPECT_TRUE(seen.insert(s.effect).second) << s.effect << " twice";
  std::error_code ec;
  if (!fs::is_directory(std::string(pd::kSystemSoundTheme), ec))
    GTEST_SKIP() << "no system sound theme here (Debian's sound-theme-freedesktop)";
  for (const pd::ThemeSound& s : pd::themeSounds()) {
    if (s.sound.empty()) continue;
    EXPECT_NE(pd::findEffect(s.effect, "", std::string(pd::kSystemSoundTheme)), "")
        << s.effect << ": no " << s.sound << " in the theme";
  }
  // And the mixer reads them.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Lines log;
  pd::MissingFiles missing(log);
  pd::AssetPaths paths;
  pd::MixerAudio a(paths, missing, log);
  ASSERT_TRUE(a.available());
  a.setVolume(0);
  for (const pd::ThemeSound& s : pd::themeSounds()) {
    if (s.sound.empty()) continue;
    a.effect(s.effect);
    EXPECT_FALSE(missing.missed(pd::MissingFiles::Kind::Sound, s.effect)) << s.effect;
  }
  EXPECT_EQ(log.count("sound: cannot play"), 0) << (log.lines.empty() ? "" : log.lines.back());
}

// A touch, a pickup, a door, a failure and a clear of stage 1, as played with
// no sound files: each effect they play has a sound of the system theme.
TEST(PlaceholderSoundTable, StageOnesTouchPickupDoorFailureAndClearEachSound) {
  std::error_code ec;
  if (!fs::is_directory(std::string(pd::kSystemSoundTheme), ec))
    GTEST_SKIP() << "no system sound theme here (Debian's sound-theme-freedesktop)";
  std::vector<std::string> played;
  {
    drive::GameDriver d;
    d.sim().stores().open("tapdoor").put("opflag", true);  // the tutorial was seen
    d.toHome();
    d.enterStage(1);
    d.tap("game.meBtn");
    d.tap("me.closeBtn");
    road01(d);
    played = d.sounds();
  }
  {
    drive::GameDriver d;
    d.sim().stores().open("tapdoor").put("opflag", true);
    d.toHome();
    d.enterStage(1);
    d.tap(d.findClass(&d.board(), "OjiProp"), "the old man");
    const auto failed = [&] {
      const auto s = d.sounds();
      return std::find(s.begin(), s.end(), "sippaiSE") != s.end();
    };
    d.tickUntil(failed, 600);
    for (const std::string& e : d.sounds()) played.push_back(e);
  }
  const std::set<std::string> heard(played.begin(), played.end());
  for (const char* e : {"ClickSE", "getSE", "keySE", "doorSE", "seicouSE", "sippaiSE"})
    EXPECT_EQ(heard.count(e), 1u) << e << " was not played";
  for (const std::string& e : heard)
    EXPECT_NE(pd::findEffect(e, "", std::string(pd::kSystemSoundTheme)), "") << e << " is silent";
}

}  // namespace
