// Placeholder drawings for the content: a labelled rectangle per clip.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/clip.h"

namespace shell {

// A clip definition of `frames` frames that draws one labelled rectangle of
// w x h at (x, y) on every frame.
rt::ClipDef boxDef(std::string className, int frames, double w, double h, std::uint32_t rgba,
                   std::string label = {}, double x = 0, double y = 0);
// A look for some frames only.
rt::LookSpan look(int from, int to, double w, double h, std::uint32_t rgba, std::string label,
                  double x = 0, double y = 0);
// A transparent hit area.
rt::LookSpan hitArea(int from, int to, double w, double h, double x = 0, double y = 0);

}  // namespace shell
