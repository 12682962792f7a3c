#include "shell/looks.h"

namespace shell {

rt::ClipDef boxDef(std::string className, int frames, double w, double h, std::uint32_t rgba,
                   std::string label, double x, double y) {
  rt::ClipDef d;
  if (label.empty()) label = className;
  d.className = std::move(className);
  d.frames = frames;
  d.looks.push_back(look(1, frames, w, h, rgba, std::move(label), x, y));
  return d;
}

rt::LookSpan look(int from, int to, double w, double h, std::uint32_t rgba, std::string label,
                  double x, double y) {
  return {from, to, rt::Look{x, y, w, h, rgba, std::move(label), false}};
}

rt::LookSpan hitArea(int from, int to, double w, double h, double x, double y) {
  return {from, to, rt::Look{x, y, w, h, 0x00000000, {}, true}};
}

}  // namespace shell
