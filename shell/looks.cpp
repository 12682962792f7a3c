/*
 * Small builders that fill in clip definitions, looks and placements, so content code can describe
 * a labelled box in one call. They hold no state; the picture helpers take their argument by value
 * and return the changed copy.
 */
#include "shell/looks.h"

namespace shell {

rt::ClipDef boxDef(std::string className, int frames, double w, double h, std::uint32_t rgba,
                   std::string label, double x, double y) {
  rt::ClipDef d;
  // Must come before className is moved from on the next line, or an unlabelled box would lose its
  // default text.
  if (label.empty()) label = className;
  d.className = std::move(className);
  d.frames = frames;
  d.looks.push_back(look(1, frames, w, h, rgba, std::move(label), x, y));
  return d;
}

rt::LookSpan look(int from, int to, double w, double h, std::uint32_t rgba, std::string label,
                  double x, double y) {
  return {from, to, rt::Look{x, y, w, h, rgba, std::move(label), {}, false}};
}

rt::LookSpan withPicture(rt::LookSpan span, std::string picture) {
  span.look.picture = std::move(picture);
  return span;
}

// Looks that are only hit areas are left out, so a picture never appears on a transparent touch
// zone.
rt::ClipDef withPicture(rt::ClipDef def, const std::string& picture) {
  for (rt::LookSpan& s : def.looks)
    if (!s.look.hitOnly) s.look.picture = picture;
  return def;
}

rt::LookSpan hitArea(int from, int to, double w, double h, double x, double y) {
  return {from, to, rt::Look{x, y, w, h, 0x00000000, {}, {}, true}};
}

rt::Placement place(std::string name, int from, int to, double x, double y, int layer,
                    rt::Placement::Maker make) {
  rt::Placement p;
  p.name = std::move(name);
  p.from = from;
  p.to = to;
  p.x = x;
  p.y = y;
  p.layer = layer;
  p.make = std::move(make);
  return p;
}

// Keeps the function pointer and calls it when the clip is made, so the definition is not built
// before it is needed.
rt::Placement::Maker still(const rt::ClipDef& (*def)()) {
  return [def] { return rt::make<rt::Clip>(def()); };
}

rt::ClipDef stillDef(const char* className, double w, double h, std::uint32_t rgba,
                     const char* label) {
  rt::ClipDef c = boxDef(className, 1, w, h, rgba, label);
  c.staysPut = true;
  return c;
}

}  // namespace shell
