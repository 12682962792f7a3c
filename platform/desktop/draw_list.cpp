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

PlaceholderLayout layOutPlaceholder(double w, double h, bool pictured, bool labelled, bool holds,
                                    bool playing, const LabelSetter& set) {
  PlaceholderLayout l;
  const bool big = w >= 400 && h >= 400, screen = holds && big;
  // The bar's track, and the band it keeps clear along the foot. On a
  // screen-sized box it runs under the title strip (a banner may cover the
  // foot). A box too small for a bar shows none.
  double band = 0;
  if (playing && w >= 12 && h >= 8) {
    const double bh = std::clamp(h * 0.05, 3.0, 8.0), inset = std::min(w * 0.04, 6.0);
    if (big) {
      l.bar = {inset, kTitleStrip, w - inset, kTitleStrip + bh};
    } else {
      const double foot = std::min(h * 0.04, 4.0);
      l.bar = {inset, h - bh - foot, w - inset, h - foot};
      band = bh + foot + 1;
    }
  }
  // The label set for its box, centred in its area and cut to it.
  auto write = [&](const rt::Rect& area, double typeW, double typeH, double fitH,
                   const LabelSize* already = nullptr) {
    l.labelArea = area;
    l.typeW = typeW;
    l.typeH = typeH;
    l.fitH = fitH;
    const LabelSize s = already ? *already : set(typeW, typeH, fitH);
    if (s.w <= 0 || s.h <= 0) return;
    const double aw = area.r - area.l, ah = area.b - area.t;
    const double tw = std::min(s.w, aw), th = std::min(s.h, ah);
    const double x = area.l + (aw - tw) / 2, y = area.t + (ah - th) / 2;
    l.text = {x, y, x + tw, y + th};
    l.cut = s.w > aw + 0.01 || s.h > ah + 0.01;
  };
  const double pad = std::clamp(std::min(w, h) * 0.06, 2.0, 6.0);
  const double top = h - band;  // what stands above the bar's band

  if (!pictured) {
    l.form = screen ? PlaceholderForm::Screen : PlaceholderForm::Plain;
    if (!labelled) return l;
    if (screen)
      write({0, 0, w, kTitleStrip}, w, kTitleStrip, kTitleStrip);
    else
      write({0, 0, w, top}, w, top, top);
    return l;
  }
  if (screen) {
    // The picture beside its title, the two centred in the strip.
    l.form = PlaceholderForm::PictureScreen;
    constexpr double side = 34, gap = 8;
    const LabelSize s = labelled ? set(w - 60, kTitleStrip, kTitleStrip) : LabelSize{};
    const double lw = s.w > 0 ? std::min(s.w, w - side - 3 * gap) : 0;
    const double x0 = (w - side - (lw > 0 ? gap + lw : 0)) / 2;
    l.picture = {x0, (kTitleStrip - side) / 2, x0 + side, (kTitleStrip + side) / 2};
    if (lw > 0)
      write({x0 + side + gap, 0, x0 + side + gap + lw, kTitleStrip}, w - 60, kTitleStrip,
            kTitleStrip, &s);
    return l;
  }
  if (!labelled) {
    l.form = PlaceholderForm::Picture;
    l.picture = {pad, pad, w - pad, top - pad};
    return l;
  }
  if (w >= 2 * h) {
    // Wide and low: the picture on the left of its label, the two centred.
    l.form = PlaceholderForm::PictureBeside;
    const double side = top - 2 * pad, textW = w - side - 3 * pad;
    const LabelSize s = set(textW, top, top);
    const double lw = std::min(s.w, textW);
    const double x0 = std::max(pad, (w - side - pad - lw) / 2);
    l.picture = {x0, pad, x0 + side, pad + side};
    write({x0 + side + pad, 0, x0 + side + pad + lw, top}, textW, top, top, &s);
    return l;
  }
  // The picture above, the label beneath in small type; a label that does not
  // fit the strip even in the smallest type takes more of the box.
  l.form = PlaceholderForm::PictureAbove;
  double strip = std::clamp(h * 0.26, 12.0, 34.0), fitH = strip;
  const double typeW = w - 2 * pad;
  LabelSize s = set(typeW, strip, strip);
  if (s.h > strip) {
    const double most = std::max(strip, top / 2);
    const LabelSize taller = set(typeW, strip, most);
    if (taller.h > 0) {
      s = taller;
      fitH = most;
      strip = std::clamp(s.h, strip, most);
    }
  }
  l.picture = {pad, pad, w - pad, top - strip};
  write({pad, top - strip, w - pad, top}, typeW, strip, fitH, &s);
  return l;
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
