// The letterbox mapping and the draw list built from the display tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/desktop/draw_list.h"
#include "tree.h"

namespace {

using platform::desktop::buildDrawList;
using platform::desktop::DrawItem;
using platform::desktop::LabelSize;
using platform::desktop::Letterbox;
using platform::desktop::layOutPlaceholder;
using platform::desktop::PlaceholderForm;
using platform::desktop::PlaceholderLayout;
using desktop_test::Trees;

// One row of the mapping table. The same pair of points is checked in both directions, so a row
// must hold from window to logical screen and back.
struct MapCase {
  const char* name;
  double winW, winH;
  double wx, wy;      // a window point
  double lx, ly;      // the logical point it shows
  double scale, offX, offY;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in a failure instead
// of its raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class LetterboxMap : public testing::TestWithParam<MapCase> {};

TEST_P(LetterboxMap, WindowPointToLogicalPointAndBack) {
  const MapCase& c = GetParam();
  // The smaller ratio decides and the space left over is split into two equal bars: 1200 by 568
  // gives min(1.875, 0.5) = 0.5, and (1200 - 640 * 0.5) / 2 = 440 on the left.
  const Letterbox b = Letterbox::fit(c.winW, c.winH);
  EXPECT_DOUBLE_EQ(b.scale, c.scale);
  EXPECT_DOUBLE_EQ(b.offX, c.offX);
  EXPECT_DOUBLE_EQ(b.offY, c.offY);
  // The offset comes off before the division: window x 450 in the wide case is (450 - 440) / 0.5 =
  // 20. Nothing is clamped, so x 100 on the bar gives -680.
  EXPECT_DOUBLE_EQ(b.toLogicalX(c.wx), c.lx);
  EXPECT_DOUBLE_EQ(b.toLogicalY(c.wy), c.ly);
  EXPECT_DOUBLE_EQ(b.toWindowX(c.lx), c.wx);
  EXPECT_DOUBLE_EQ(b.toWindowY(c.ly), c.wy);
}

// The lambda at the end turns a row's name into part of the test's name, so the names must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxMap,
    testing::Values(
        // The window at the logical size.
        MapCase{"Exact", 640, 1136, 100, 200, 100, 200, 1, 0, 0},
        // Half size: every window pixel is two logical ones.
        MapCase{"HalfScale", 320, 568, 160, 284, 320, 568, 0.5, 0, 0},
        // Twice the size.
        MapCase{"DoubleScale", 1280, 2272, 1279, 2270, 639.5, 1135, 2, 0, 0},
        // A wide window: bars left and right, height decides the scale.
        MapCase{"WideWindowBarsOnTheSides", 1200, 568, 440 + 10, 5, 20, 10, 0.5, 440, 0},
        // A tall window: bars above and below, width decides the scale.
        MapCase{"TallWindowBarsAboveAndBelow", 320, 1000, 0, 216, 0, 0, 0.5, 0, 216},
        // A point on a bar maps outside the logical screen.
        MapCase{"PointOnTheLeftBar", 1200, 568, 100, 100, -680, 200, 0.5, 440, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LetterboxMap, AreaIsTheLogicalScreenInWindowPixels) {
  const Letterbox b = Letterbox::fit(1200, 568);
  const rt::Rect a = b.area();
  EXPECT_DOUBLE_EQ(a.l, 440);
  // The left bar plus the scaled width: 440 + 640 * 0.5 = 760.
  EXPECT_DOUBLE_EQ(a.r, 760);
  EXPECT_DOUBLE_EQ(a.t, 0);
  EXPECT_DOUBLE_EQ(a.b, 568);
}

// A zero size would make the ratio 0, and the way back to logical points would divide by it.
TEST(LetterboxMap, DegenerateWindowKeepsScaleOne) {
  const Letterbox b = Letterbox::fit(0, 0);
  EXPECT_DOUBLE_EQ(b.scale, 1);
}

// --- draw list ---------------------------------------------------------------

class DrawList : public testing::Test {
 protected:
  // The root is a holder without a box of its own, so it adds no item and the tests can count just
  // what they put in.
  void SetUp() override {
    root_ = trees_.holder("Top");
    engine_.setRoot(root_);
  }
  // Reads the tree as it stands, without a tick, so a change to a node shows in the next call.
  std::vector<DrawItem> build() {
    std::vector<DrawItem> out;
    buildDrawList(*engine_.root(), out);
    return out;
  }
  // Gives the first, that is the lowest, item of the class, or null. The pointer goes into the
  // caller's vector and is good only as long as that vector is.
  static const DrawItem* find(const std::vector<DrawItem>& items, std::string_view cls) {
    for (const DrawItem& it : items)
      if (it.cls == cls) return &it;
    return nullptr;
  }

  Trees trees_;
  rt::Engine engine_;
  std::shared_ptr<rt::Clip> root_;
};

TEST_F(DrawList, PositionsAddUpDownTheTreeAndOrderIsBottomToTop) {
  // The box's own offset (5, 6) adds to the node's place (10, 20), which puts its corner at (15,
  // 26).
  rt::Node* a = Trees::put(*root_, trees_.box("A", 100, 50, 0x112233ff, 5, 6), 10, 20);
  Trees::put(*a, trees_.box("B", 10, 10), 30, 40);
  Trees::put(*root_, trees_.box("C", 10, 10), 0, 0);
  const auto items = build();
  ASSERT_EQ(items.size(), 3u);
  // A parent comes before its children, and a whole branch before the next sibling: B lies over A,
  // and C over both.
  EXPECT_EQ(items[0].cls, "A");
  EXPECT_EQ(items[1].cls, "B");
  EXPECT_EQ(items[2].cls, "C");
  EXPECT_DOUBLE_EQ(items[0].rect.l, 15);
  EXPECT_DOUBLE_EQ(items[0].rect.t, 26);
  EXPECT_DOUBLE_EQ(items[0].rect.r, 115);
  EXPECT_DOUBLE_EQ(items[0].rect.b, 76);
  // The child starts from A's place, not from A's shifted box: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_DOUBLE_EQ(items[1].rect.l, 40);
  EXPECT_DOUBLE_EQ(items[1].rect.t, 60);
  EXPECT_EQ(items[0].rgba, 0x112233ffu);
  EXPECT_EQ(items[0].label, "A");
  EXPECT_EQ(items[0].frame, 1);
}

TEST_F(DrawList, HiddenClipDrawsNothingAndNeitherDoItsChildren) {
  rt::Node* a = Trees::put(*root_, trees_.box("A", 100, 50), 0, 0);
  Trees::put(*a, trees_.box("B", 10, 10), 0, 0);
  Trees::put(*root_, trees_.box("C", 10, 10), 0, 0);
  // Set on the parent alone: B stays visible by its own flag and must still go, while the sibling
  // C is unaffected.
  a->visible = false;
  const auto items = build();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].cls, "C");
}

TEST_F(DrawList, AlphaMultipliesDownTheTree) {
  rt::Node* a = Trees::put(*root_, trees_.holder("A"), 0, 0);
  rt::Node* b = Trees::put(*a, trees_.box("B", 10, 10, 0xff000080), 0, 0);
  rt::Node* c = Trees::put(*b, trees_.box("C", 10, 10), 0, 0);
  a->alpha = 0.5;
  b->alpha = 0.5;
  c->alpha = 0.8;
  const auto items = build();
  // The holder A gives no item, yet its alpha counts for those below it: B gets 0.5 * 0.5 = 0.25.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  // The colour's own alpha comes on top for the fill.
  EXPECT_NEAR(items[0].fillAlpha(), 0.25f * 128 / 255, 1e-6);
  // 0.25 * 0.8 = 0.2. The half-clear colour of B's fill is not handed down to its child.
  EXPECT_FLOAT_EQ(items[1].alpha, 0.2f);
}

TEST_F(DrawList, FullyTransparentHolderDrawsNothing) {
  rt::Node* a = Trees::put(*root_, trees_.box("A", 10, 10), 0, 0);
  Trees::put(*a, trees_.box("B", 10, 10), 0, 0);
  // Zero alpha drops the whole branch, B included, although B's own alpha is untouched.
  a->alpha = 0;
  EXPECT_TRUE(build().empty());
}

TEST_F(DrawList, HitAreasAndEmptyLooksAreNotPainted) {
  Trees::put(*root_, trees_.box("Hit", 100, 100, 0, 0, 0, true), 0, 0);
  // A box of no height has no area to paint.
  Trees::put(*root_, trees_.box("Flat", 100, 0), 0, 0);
  rt::Node* kept = Trees::put(*root_, trees_.box("Kept", 10, 10), 0, 0);
  kept->touchable = false;  // decoration is still drawn
  const auto items = build();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].cls, "Kept");
}

TEST_F(DrawList, OffScreenBoxesAreLeftOutButTheirChildrenStillCount) {
  // A wide board moved to its middle view: its own box lies partly on
  // screen, a part on the first view lies wholly off it.
  rt::Node* board = Trees::put(*root_, trees_.box("Board", 1890, 940), -624, 0);
  // Lands at -624 + 100 = -524 and ends at -424, left of the screen, while the board itself
  // reaches from -624 to 1266.
  Trees::put(*board, trees_.box("FirstViewPart", 100, 100), 100, 100);
  rt::Node* off = Trees::put(*root_, trees_.holder("OffHolder"), -2000, 0);
  // -2000 + 2100 = 100 is on the screen again. Leaving a branch out because its parent is far off
  // would lose this box.
  Trees::put(*off, trees_.box("BackOnScreen", 10, 10), 2100, 0);
  const auto items = build();
  EXPECT_NE(find(items, "Board"), nullptr);
  EXPECT_EQ(find(items, "FirstViewPart"), nullptr);
  const DrawItem* back = find(items, "BackOnScreen");
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->rect.l, 100);
}

TEST_F(DrawList, TextFieldsCarryTheirTextAndColours) {
  // The third argument is the background, which ends up in the item's rgba; the text's colour
  // travels apart from it.
  auto t = std::make_shared<rt::Text>(200, 40, 0xffffff80);
  t->text = "125";
  t->textRgba = 0x00ff00ff;
  Trees::put(*root_, t, 50, 60);
  const auto items = build();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, DrawItem::Kind::Text);
  EXPECT_EQ(items[0].label, "125");
  EXPECT_EQ(items[0].textRgba, 0x00ff00ffu);
  EXPECT_EQ(items[0].rgba, 0xffffff80u);
  // A text field has no class name, so it is looked up by index here and not through find().
  EXPECT_TRUE(items[0].cls.empty());
  EXPECT_DOUBLE_EQ(items[0].rect.l, 50);
}

TEST_F(DrawList, FrameFollowsTheClip) {
  // Static, so that the definition outlives the clip and the fixture's engine.
  static const rt::ClipDef two = [] {
    rt::ClipDef d;
    d.className = "Two";
    d.frames = 2;
    d.staysPut = true;
    d.looks.push_back({1, 2, rt::Look{0, 0, 10, 10, 0xffffffff, "two", {}, false}});
    return d;
  }();
  auto c = std::make_shared<rt::Clip>(two);
  rt::Clip* raw = c.get();
  Trees::put(*root_, c, 0, 0);
  // Moves the clip without a tick, so the list must read the frame from the clip at the time of
  // the build.
  raw->jumpStop(2);
  const auto items = build();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].frame, 2);
}

// Pictures are carried; a clip that plays over more than two frames gives its
// progress, anything else (stopped, one or two frames, decoration) none.
TEST_F(DrawList, PicturesAndTheProgressOfPlayingClips) {
  auto walk = trees_.clip("Walk", 10, 10, 10, 0xffffffff, "walk", "🚶");
  auto still = trees_.clip("Still", 10, 10, 10, 0xffffffff, "still", {}, false);
  auto one = trees_.clip("One", 1, 10, 10, 0xffffffff, "one");
  auto two = trees_.clip("Two", 2, 10, 10, 0xffffffff, "two");
  auto ripple = trees_.clip("Ripple", 10, 10, 10, 0xffffffff, "ripple");
  ripple->touchable = false;
  rt::Clip* w = walk.get();
  for (auto& c : {walk, still, one, ripple}) Trees::put(*root_, c, 0, 0);
  // Moves Walk off its first frame. Two is added after the ticks so that it is still on frame 1
  // when the list is built.
  for (int i = 0; i < 4; ++i) engine_.tick();
  Trees::put(*root_, two, 0, 0);  // on its first frame, playing
  const auto items = build();
  const DrawItem* walking = find(items, "Walk");
  ASSERT_NE(walking, nullptr);
  ASSERT_GT(w->frame(), 1);
  // The frame over the total of 10, so frame 5 would give 0.5. Reading the frame from the clip
  // keeps the test free of the exact number of ticks.
  EXPECT_FLOAT_EQ(walking->progress, static_cast<float>(w->frame()) / 10);
  EXPECT_EQ(walking->picture, "🚶");
  for (const char* cls : {"Still", "One", "Two", "Ripple"}) {
    const DrawItem* it = find(items, cls);
    ASSERT_NE(it, nullptr) << cls;
    // A negative progress stands for none.
    EXPECT_LT(it->progress, 0) << cls;
    EXPECT_TRUE(it->picture.empty()) << cls;
  }
  w->stop();
  // The list is a temporary that lives to the end of this expression, just long enough for the
  // pointer from find() to be read.
  EXPECT_LT(find(build(), "Walk")->progress, 0);
}

// --- placeholder layout ---------------------------------------------------------

// A stand-in for the font: 7 units a character, lines 17 high, wrapped at the
// box's width (so a long label takes two or more lines and never shrinks).
LabelSize fakeSet(const std::string& text, double typeW) {
  const double perLine = std::max(1.0, std::floor((typeW - 8) / 7));
  const double lines = std::ceil(static_cast<double>(text.size()) / perLine);
  return {std::min(static_cast<double>(text.size()), perLine) * 7, lines * 17};
}

PlaceholderLayout layOut(double w, double h, bool pictured, const std::string& label, bool holds,
                         bool playing) {
  return layOutPlaceholder(w, h, pictured, !label.empty(), holds, playing,
                           [&](double tw, double, double) { return fakeSet(label, tw); });
}

bool inside(const rt::Rect& in, double w, double h) {
  return in.l >= 0 && in.t >= 0 && in.r <= w && in.b <= h;
}

struct LayoutCase {
  const char* name;
  double w, h;
  bool pictured;
  const char* label;
  bool holds, playing;
  PlaceholderForm form;
  bool cut;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public testing::TestWithParam<LayoutCase> {};

// Whatever the form, the label's text, the picture and the bar stay inside
// the box, and the bar of a playing box never lies over its text.
TEST_P(Layout, TextClearOfTheBarAndInsideTheBox) {
  const LayoutCase& c = GetParam();
  const PlaceholderLayout l = layOut(c.w, c.h, c.pictured, c.label, c.holds, c.playing);
  EXPECT_EQ(l.form, c.form);
  EXPECT_EQ(l.cut, c.cut);
  EXPECT_FALSE(l.text.empty());
  EXPECT_TRUE(inside(l.text, c.w, c.h));
  EXPECT_TRUE(inside(l.picture, c.w, c.h));
  EXPECT_EQ(l.bar.empty(), !c.playing);
  EXPECT_TRUE(inside(l.bar, c.w, c.h));
  EXPECT_FALSE(l.bar.overlaps(l.text)) << "the bar over the text";
  EXPECT_FALSE(l.picture.overlaps(l.text)) << "the picture over the text";
  if (c.playing && !c.holds) {
    EXPECT_FALSE(l.bar.overlaps(l.picture)) << "the bar over the picture";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Layout,
    testing::Values(
        // A door's failure: two lines in the strip beneath its picture.
        LayoutCase{"PictureAbovePlaying", 160, 260, true, "the door did not open", false, true,
                   PlaceholderForm::PictureAbove, false},
        LayoutCase{"PictureAboveStill", 160, 260, true, "the door did not open", false, false,
                   PlaceholderForm::PictureAbove, false},
        // A caption clip, wide and low: two lines beside its picture.
        LayoutCase{"PictureBesidePlaying", 200, 50, true, "too small... he watches", false, true,
                   PlaceholderForm::PictureBeside, false},
        LayoutCase{"PlainPlaying", 300, 60, false, "a plain box that plays", false, true,
                   PlaceholderForm::Plain, false},
        // A movie over the whole screen: its title in the strip, the bar below it.
        LayoutCase{"ScreenPlaying", 640, 1136, true, "ending", true, true,
                   PlaceholderForm::PictureScreen, false},
        LayoutCase{"PlainScreenPlaying", 640, 1136, false, "opening", true, true,
                   PlaceholderForm::Screen, false},
        // Far too long for its box: cut, and said so.
        LayoutCase{"TooLongIsCut", 60, 40, false,
                   "a label far too long for a box this small, however it is wrapped", false,
                   false, PlaceholderForm::Plain, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A label that does not fit the strip beneath a picture takes a taller strip
// (up to half the box): the picture gives way, nothing is cut.
TEST(Layout, LongLabelBeneathAPictureTakesMoreOfTheBox) {
  const PlaceholderLayout one = layOut(110, 120, true, "bag", false, false);
  const PlaceholderLayout two = layOut(110, 120, true, "the old man's bag (empty)", false, false);
  ASSERT_FALSE(two.cut);
  EXPECT_GT(two.labelArea.b - two.labelArea.t, one.labelArea.b - one.labelArea.t);
  EXPECT_LT(two.picture.b, one.picture.b);
  EXPECT_DOUBLE_EQ(two.labelArea.b, 120);
  EXPECT_LE(two.labelArea.b - two.labelArea.t, 60);
}

}  // namespace
