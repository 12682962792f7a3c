#include "platform/desktop/draw_list.h"

#include <algorithm>

namespace platform::desktop {

Letterbox Letterbox::fit(double windowW, double windowH, double logicalW, double logicalH) {
  Letterbox b;
  if (!(windowW > 0 && windowH > 0 && logicalW > 0 && logicalH > 0)) return b;
  b.scale = std::min(windowW / logicalW, windowH / logicalH);
  b.offX = (windowW - logicalW * b.scale) / 2;
  b.offY = (windowH - logicalH * b.scale) / 2;
  return b;
}

namespace {

void walk(const rt::Node& n, double ox, double oy, float alpha, std::vector<DrawItem>& out,
          const rt::Rect& clip) {
  if (!n.visible) return;
  alpha *= static_cast<float>(std::clamp(n.alpha, 0.0, 1.0));
  if (alpha <= 0) return;
  const double x = ox + n.x, y = oy + n.y;
  if (const rt::Look* look = n.look(); look && !look->empty() && !look->hitOnly) {
    DrawItem it;
    it.rect = look->rect().moved(x, y);
    if (it.rect.overlaps(clip)) {
      it.rgba = look->rgba;
      it.alpha = alpha;
      if (const auto* t = dynamic_cast<const rt::Text*>(&n)) {
        it.kind = DrawItem::Kind::Text;
        it.label = t->text;
        it.textRgba = t->textRgba;
      } else {
        it.label = look->label;
        it.picture = look->picture;
        it.badge = look->badge;
        it.mirror = look->mirror;
        it.cls = n.className();
        it.holds = n.childCount() > 0;
        if (n.isClip()) {
          const auto& c = static_cast<const rt::Clip&>(n);
          it.frame = c.frame();
          // Decoration that takes no touch (a touch ripple) is not waited on,
          // nor a clip of two frames (a screen stepping on to the frame it
          // rests on, which would flash a bar for one tick).
          if (c.playing() && c.totalFrames() > 2 && n.touchable)
            it.progress = static_cast<float>(c.frame()) / static_cast<float>(c.totalFrames());
        }
      }
      out.push_back(it);
    }
  }
  for (const rt::Node* k : n.children()) walk(*k, x, y, alpha, out, clip);
}

}  // namespace

void buildDrawList(const rt::Node& root, std::vector<DrawItem>& out, rt::Rect clip) {
  // The root's own position counts like any holder's.
  walk(root, 0, 0, 1.0f, out, clip);
}

}  // namespace platform::desktop
