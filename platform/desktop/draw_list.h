// What the window shows, as plain data: the display tree flattened into a
// list of rectangles in logical screen coordinates, and the letterbox that
// maps the logical screen into a window. No SDL here, so both can be tested
// without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/clip.h"

namespace platform::desktop {

// The logical screen the game is laid out on.
inline constexpr double kLogicalW = 640, kLogicalH = 1136;

// The logical screen scaled to fit a window of w x h pixels, keeping its
// shape, centred, with bars on the two sides that are left over.
struct Letterbox {
  double scale = 1;
  double offX = 0, offY = 0;  // window pixels left of / above the logical screen

  static Letterbox fit(double windowW, double windowH, double logicalW = kLogicalW,
                       double logicalH = kLogicalH);

  double toWindowX(double x) const { return offX + x * scale; }
  double toWindowY(double y) const { return offY + y * scale; }
  double toLogicalX(double wx) const { return (wx - offX) / scale; }
  double toLogicalY(double wy) const { return (wy - offY) / scale; }
  // The logical screen's area in window pixels.
  rt::Rect area(double logicalW = kLogicalW, double logicalH = kLogicalH) const {
    return {offX, offY, offX + logicalW * scale, offY + logicalH * scale};
  }
};

// One thing to paint, bottom to top.
struct DrawItem {
  enum class Kind : std::uint8_t {
    Box,   // a clip's look: its art if there is some, else a labelled rectangle
    Text,  // a text field: its background colour, then its text
  };
  Kind kind = Kind::Box;
  rt::Rect rect;            // logical screen coordinates
  std::uint32_t rgba = 0;   // fill colour 0xRRGGBBAA (its own alpha not yet applied)
  std::uint32_t textRgba = 0x000000ff;
  float alpha = 1;          // opacity multiplied down the holders
  std::string_view label;   // the look's label, or the text field's text
  std::string_view cls;     // class name, for art ("" for text fields)
  std::string_view picture; // the look's picture, an emoji ("" for none)
  std::string_view badge;   // a small second picture in the top right corner
  bool mirror = false;      // the picture drawn mirrored
  int frame = 0;            // the clip's current frame (0: not a clip)
  bool holds = false;       // the node holds children (a screen, a panel, a board)
  // How far a playing clip of more than two frames has come (frame /
  // frames); negative for anything else and for decoration that takes no
  // touch.
  float progress = -1;
  // Effective opacity of the fill: the colour's own alpha times `alpha`.
  float fillAlpha() const { return alpha * static_cast<float>(rgba & 0xffu) / 255.0f; }
};

// How a box's placeholder is laid out, in logical units from the box's top
// left corner: where its picture goes, where its label is written, and where
// its progress bar runs. The painter draws by it, and the check that text
// fits reads it, so the two cannot disagree.
enum class PlaceholderForm : std::uint8_t {
  Plain,          // a labelled rectangle: the label over the whole box
  Screen,         // a screen, a board, an overlay: the title in a strip along its top
  PictureScreen,  // the same with its picture beside the title
  Picture,        // the picture alone, no label
  PictureBeside,  // wide and low (a button): the picture left of its label
  PictureAbove,   // the picture above, the label in a strip beneath
};

// A label as the font sets it, in logical units; 0 x 0 when it is not drawn.
struct LabelSize {
  double w = 0, h = 0;
};
// Sets a label for a box of typeW x typeH: the largest type size, up to one
// that suits typeH, at which it fits typeW on one line or wrapped within
// fitH lines' height (at the smallest size it may still be larger).
using LabelSetter = std::function<LabelSize(double typeW, double typeH, double fitH)>;

struct PlaceholderLayout {
  PlaceholderForm form = PlaceholderForm::Plain;
  rt::Rect picture;    // the area the picture is fitted into (empty: none)
  rt::Rect labelArea;  // the area the label is centred in; what lies outside it is cut
  double typeW = 0, typeH = 0, fitH = 0;  // what the label was set for
  rt::Rect text;       // what of the label is drawn (empty: no label)
  bool cut = false;    // the label as set is larger than its area
  rt::Rect bar;        // the progress bar's track (empty: none)
};

// The title strip along the top of a screen-sized box.
inline constexpr double kTitleStrip = 44;
// A screen, a board, an overlay: a big box (one that may cover a screen's
// worth of what lies beneath it) that holds other parts.
inline bool isBigBox(const rt::Rect& r) { return r.r - r.l >= 400 && r.b - r.t >= 400; }

// The layout of a w x h box: `pictured` when its picture is drawn (the emoji
// font has it), `labelled` when it has a label, `holds` when it holds
// children, `playing` when it shows a progress bar. A playing box keeps a
// band along its foot for the bar, and its label and picture stand above
// it, so the bar never lies over them. A label too long for the strip
// beneath a picture gets a taller strip, up to half the box. `set` sets the
// label (not called for a box without one).
PlaceholderLayout layOutPlaceholder(double w, double h, bool pictured, bool labelled, bool holds,
                                    bool playing, const LabelSetter& set);

// Appends what `root`'s subtree draws, bottom to top: every visible node whose
// look has an area and is not a bare hit area, with the opacity of its
// holders multiplied in and the progress of clips that play. A hidden node
// hides its subtree; a fully transparent one too. Items wholly outside `clip`
// are left out (their children are still visited: they may stand elsewhere).
// The views point into the nodes: use the list before the tree changes.
void buildDrawList(const rt::Node& root, std::vector<DrawItem>& out,
                   rt::Rect clip = {0, 0, kLogicalW, kLogicalH});

}  // namespace platform::desktop
