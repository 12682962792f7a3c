// The painter on an offscreen surface: pictures in their boxes, art that wins
// over them, the plain boxes when the emoji font is missing, the progress bar
// of a playing clip, and labels that a panel over them hides.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/assets.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/painter.h"
#include "tree.h"

namespace {

namespace fs = std::filesystem;
namespace pd = platform::desktop;
using desktop_test::Trees;

// Keeps the messages apart so that a test can tell one report from a repeated one.
struct Lines : platform::Log {
  std::vector<std::string> all;
  void line(std::string_view s) override { all.emplace_back(s); }
  // Counts the messages that contain the text; a message holding it twice counts once.
  int count(const std::string& what) const {
    int n = 0;
    for (const std::string& l : all) n += l.find(what) != std::string::npos;
    return n;
  }
};

// Plain ints, so colour values can be compared and subtracted without wrapping. Alpha is left out.
struct Rgb {
  int r, g, b;
};

// The software renderer draws into the surface's own memory, so a test can read pixels right after
// paint(). The painter is made on first use, which leaves a test time to set up an art folder or
// choose other fonts.
class Paint : public testing::Test {
 protected:
  void SetUp() override {
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine; at() relies on
    // that.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    root_ = trees_.holder("Top");
    engine_.setRoot(root_);
  }
  // The painter goes before the renderer it draws with, and the renderer before its surface. The
  // null checks matter because this also runs when SetUp stopped half way.
  void TearDown() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (!artRoot_.empty()) fs::remove_all(artRoot_);
  }
  // The font list counts in the first call only; later calls give back the same painter whatever
  // they pass.
  pd::Painter& painter(const std::vector<std::string>& emojiFonts =
                           pd::Painter::emojiFontCandidates()) {
    if (!painter_)
      painter_ = std::make_unique<pd::Painter>(renderer_, paths_, missing_, log_, emojiFonts);
    return *painter_;
  }
  void paint() {
    std::vector<pd::DrawItem> items;
    pd::buildDrawList(*engine_.root(), items);
    // The window has the logical size, so the scale is 1, there are no bars, and tree coordinates
    // are pixel coordinates.
    painter().paint(items, pd::Letterbox::fit(640, 1136), 640, 1136);
  }
  // Rows are stepped by the pitch, which may be more than width * 4. The point is not checked, so
  // it must lie on the surface.
  Rgb at(int x, int y) const {
    const auto* p =
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels of the rectangle that the test holds.
  int countIn(int l, int t, int r, int b, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) n += test(at(x, y));
    return n;
  }
  // Packs each pixel as 0xRRGGBB. One entry means a flat area; text brings in more through the
  // blended edges of its letters.
  std::set<std::uint32_t> coloursIn(int l, int t, int r, int b) const {
    std::set<std::uint32_t> c;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) {
        const Rgb p = at(x, y);
        c.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | std::uint32_t(p.b));
      }
    return c;
  }
  // An art folder holding art/<cls>.png in one flat colour.
  void artFor(const std::string& cls, std::uint32_t rgb) {
    artRoot_ = fs::temp_directory_path() / ("tapdoor-paint-" + std::to_string(::getpid()));
    fs::create_directories(artRoot_ / "art");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 255));
    ASSERT_EQ(IMG_SavePNG(s, (artRoot_ / "art" / (cls + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    paths_.assets = artRoot_.string();
  }
  // Green and blue must be low as well, so white and the grey 0x808080 do not count as red.
  static bool red(Rgb p) { return p.r > 150 && p.g < 90 && p.b < 90; }

  Trees trees_;
  rt::Engine engine_;
  std::shared_ptr<rt::Clip> root_;
  Lines log_;
  pd::AssetPaths paths_;
  // Built from log_, which is why it is declared after it.
  pd::MissingFiles missing_{log_};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<pd::Painter> painter_;
  fs::path artRoot_;
};

// Looks for the file only; whether the font opens is checked separately, so a broken font fails
// instead of being skipped.
bool emojiFontInstalled() {
  for (const std::string& p : pd::Painter::emojiFontCandidates())
    if (fs::is_regular_file(p)) return true;
  return false;
}

// Skips only when no emoji font file is there; one that is there must open.
#define SKIP_WITHOUT_EMOJI_FONT()                                                             \
  if (!emojiFontInstalled())                                                                  \
    GTEST_SKIP() << "no colour emoji font (Debian's fonts-noto-color-emoji) on this machine; " \
                    "the pictures cannot be checked";                                         \
  ASSERT_TRUE(painter().hasPictures()) << (log_.all.empty() ? "" : log_.all.back())

TEST_F(Paint, PictureIsDrawnInItsBoxAboveItsLabel) {
  SKIP_WITHOUT_EMOJI_FONT();
  Trees::put(*root_, trees_.clip("Apple", 1, 200, 200, 0x808080ff, "apple", "🍎", false), 100, 100);
  paint();
  // A grey box and dark text hold no red: the red is the apple's.
  const int inUpperPart = countIn(100, 100, 300, 240, red);
  // Roughly a tenth of the 200 by 140 area, enough to tell a picture from stray pixels.
  EXPECT_GT(inUpperPart, 3000);
  EXPECT_EQ(countIn(100, 268, 300, 300, red), 0) << "the label strip holds text only";
  EXPECT_EQ(countIn(0, 0, 640, 100, red) + countIn(0, 300, 640, 1136, red), 0);
  EXPECT_GT(coloursIn(110, 266, 290, 296).size(), 2u) << "the label beneath";
  EXPECT_EQ(log_.count("pictures:"), 0);
}

// Needs no emoji font: the art must be what is seen whether or not a picture could be drawn.
TEST_F(Paint, ArtFileWinsOverThePicture) {
  artFor("Apple", 0x2040c0);
  Trees::put(*root_, trees_.clip("Apple", 1, 200, 200, 0x808080ff, "apple", "🍎", false), 100, 100);
  paint();
  EXPECT_EQ(countIn(100, 100, 300, 300, red), 0);
  const Rgb mid = at(200, 200);
  // The exact bytes of 0x2040c0 in the middle of the box: the art is neither tinted nor blended
  // with the grey.
  EXPECT_EQ(mid.r, 0x20);
  EXPECT_EQ(mid.g, 0x40);
  EXPECT_EQ(mid.b, 0xc0);
}

TEST_F(Paint, NoEmojiFontDrawsThePlainBoxAndSaysSoOnce) {
  // Creates the painter with a font that is not there. The message is counted before anything is
  // painted, so it must come from the creation.
  painter({"/nonexistent/NotoColorEmoji.ttf"});
  EXPECT_FALSE(painter().hasPictures());
  EXPECT_EQ(log_.count("pictures:"), 1);
  EXPECT_EQ(log_.count("fonts-noto-color-emoji"), 1);
  // No label, so with the picture gone nothing but the fill is left inside the box.
  Trees::put(*root_, trees_.clip("Apple", 1, 200, 200, 0x808080ff, "", "🍎", false), 100, 100);
  paint();
  paint();
  EXPECT_EQ(countIn(100, 100, 300, 300, red), 0);
  // The sample stays 10 pixels inside the box to keep clear of its outline.
  EXPECT_EQ(coloursIn(110, 110, 290, 290), (std::set<std::uint32_t>{0x808080}));
  EXPECT_EQ(log_.count("pictures:"), 1);
}

TEST_F(Paint, PlayingClipShowsHowFarItHasCome) {
  auto walk = trees_.clip("Walk", 10, 300, 100, 0x808080ff, "");
  rt::Clip* w = walk.get();
  Trees::put(*root_, walk, 100, 100);
  Trees::put(*root_, trees_.clip("Still", 10, 300, 100, 0x808080ff, "", {}, false), 100, 400);
  while (w->frame() < 5) engine_.tick();
  paint();
  auto yellow = [](Rgb p) { return p.r > 200 && p.g > 170 && p.b < 140; };
  // Half way: the bar along its foot is filled on the left half only.
  EXPECT_GT(countIn(110, 180, 230, 200, yellow), 100);
  EXPECT_EQ(countIn(270, 180, 400, 200, yellow), 0);
  EXPECT_EQ(countIn(100, 400, 400, 500, yellow), 0) << "a stopped clip shows no bar";
}

TEST_F(Paint, PanelOverLabelsHidesThem) {
  Trees::put(*root_, trees_.clip("Part", 1, 300, 100, 0xe0e0e0ff, "old man", {}, false), 100, 100);
  paint();
  // The control: without it, a label that was missing all along would pass the check below.
  EXPECT_GT(coloursIn(104, 104, 396, 196).size(), 2u) << "the label shows without the panel";
  // A dimming panel over the whole screen, with a title of its own and a
  // button below the part.
  rt::Node* menu =
      Trees::put(*root_, trees_.clip("Menu", 1, 640, 1136, 0x000000c0, "menu", {}, false), 0, 0);
  Trees::put(*menu, trees_.box("Close", 300, 100), 100, 600);
  paint();
  // The panel's alpha is 0xc0, so a label left beneath would still shine through. One colour means
  // that just the dimmed fill is there.
  EXPECT_EQ(coloursIn(104, 104, 396, 196).size(), 1u) << "the label beneath is not drawn";
  EXPECT_GT(coloursIn(0, 0, 640, 44).size(), 2u) << "the panel's own title is";
}

TEST_F(Paint, FrameAfterFrameOfTheSameScreenLooksTheSame) {
  // The second and later frames copy an opaque part's picture box from what
  // the first drew: the same pixels, but for a shade where the picture's or
  // the label's edge was blended. A see-through part is drawn each time.
  SKIP_WITHOUT_EMOJI_FONT();
  // Opaque and as large as the surface, so nothing of the frame before shows through the
  // see-through parts.
  Trees::put(*root_, trees_.box("Ground", 640, 1136, 0x9ab0c8ff), 0, 0);
  Trees::put(*root_, trees_.clip("Apple", 1, 200, 200, 0x808080ff, "apple", "🍎", false), 100, 100);
  Trees::put(*root_, trees_.clip("Start", 1, 300, 100, 0x2a9d8fff, "start", "▶️", false), 170,
             440);
  rt::Look man{0, 0, 120, 220, 0x7a7aa8ff, "old man (turned)", "👴"};
  man.badge = "🔒";
  man.mirror = true;
  Trees::put(*root_, trees_.look("Man", man), 350, 100);
  Trees::put(*root_, trees_.clip("Small", 1, 40, 30, 0xe9c46aff, "", "⭐", false), 20, 20);
  Trees::put(*root_, trees_.clip("Glass", 1, 200, 160, 0xffffff80, "glass", "🥛", false), 100,
             700);
  auto pixels = [&] {
    paint();
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels);
    // A copy, since the next paint() writes over the same memory.
    return std::vector<std::uint8_t>(p, p + static_cast<std::size_t>(surface_->pitch) * surface_->h);
  };
  const std::vector<std::uint8_t> first = pixels();
  // Both later frames are held against the first, so a small change that grew from frame to frame
  // would show.
  for (int frame = 2; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    const std::vector<std::uint8_t> later = pixels();
    int most = 0, glassOff = 0;
    for (int y = 0; y < surface_->h; ++y)
      for (int x = 0; x < surface_->w; ++x)
        for (int c = 0; c < 3; ++c) {
          const std::size_t i = static_cast<std::size_t>(y) * surface_->pitch + x * 4 + c;
          const int d = std::abs(int(first[i]) - int(later[i]));
          most = std::max(most, d);
          // Counts differing colour values inside Glass's box, 200 by 160 from (100, 700).
          glassOff += d > 0 && x >= 100 && x < 300 && y >= 700 && y < 860;
        }
    EXPECT_LE(most, 3);
    EXPECT_EQ(glassOff, 0);
  }
}

}  // namespace
