// The window's text layout for the content check: the painter's fonts set
// each label, and the painter's placeholder layout places it, at a window
// scale (1: the logical size), with no window. In a small window the type
// cannot shrink below its smallest readable size, so a label that fits at
// scale 1 may wrap further there and be cut.
#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/draw_list.h"
#include "platform/desktop/painter.h"
#include "testing/content_check.h"

namespace desktop_test {

class WindowText : public drive::TextLayout {
 public:
  explicit WindowText(platform::Log& log, double scale = 1) : text_(log), scale_(scale) {}

  bool hasFonts() const { return text_.hasFont() && text_.emoji() != nullptr; }

  drive::LaidOut layOut(const rt::Look& look, bool holds, bool playing) const override {
    namespace pd = platform::desktop;
    // With no art, a look with a picture the emoji font has is a picture box.
    const bool pictured = !look.picture.empty() && text_.canDraw(look.picture);
    const pd::PlaceholderLayout l = pd::layOutPlaceholder(
        look.w, look.h, pictured, !look.label.empty(), holds, playing,
        [&](double w, double h, double fitH) {
          return text_.measure(look.label, w, h, fitH, scale_);
        });
    return {l.text, l.cut, l.bar};
  }

 private:
  mutable platform::desktop::TextSetter text_;
  double scale_;
};

}  // namespace desktop_test
