// What the window shows, as plain data: the display tree flattened into a
// list of rectangles in logical screen coordinates, and the letterbox that
// maps the logical screen into a window. No SDL here, so both can be tested
// without a window.
#pragma once

#include <cstdint>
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

// Appends what `root`'s subtree draws, bottom to top: every visible node whose
// look has an area and is not a bare hit area, with the opacity of its
// holders multiplied in and the progress of clips that play. A hidden node
// hides its subtree; a fully transparent one too. Items wholly outside `clip`
// are left out (their children are still visited: they may stand elsewhere).
// The views point into the nodes: use the list before the tree changes.
void buildDrawList(const rt::Node& root, std::vector<DrawItem>& out,
                   rt::Rect clip = {0, 0, kLogicalW, kLogicalH});

}  // namespace platform::desktop
