// Placeholder drawings for the content: a labelled rectangle per clip.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/clip.h"

namespace shell {

// The logical screen, origin top left.
inline constexpr double kScreenW = 640, kScreenH = 1136;

// A clip definition of `frames` frames that draws one labelled rectangle of
// w x h at (x, y) on every frame.
rt::ClipDef boxDef(std::string className, int frames, double w, double h, std::uint32_t rgba,
                   std::string label = {}, double x = 0, double y = 0);
// A look for some frames only.
rt::LookSpan look(int from, int to, double w, double h, std::uint32_t rgba, std::string label,
                  double x = 0, double y = 0);
// The same look with a picture (an emoji, UTF-8) drawn in its box.
rt::LookSpan withPicture(rt::LookSpan span, std::string picture);
// The same definition with the picture on every one of its looks.
rt::ClipDef withPicture(rt::ClipDef def, const std::string& picture);
// A transparent hit area.
rt::LookSpan hitArea(int from, int to, double w, double h, double x = 0, double y = 0);

// A timeline child standing on the frames from..to of its holder.
rt::Placement place(std::string name, int from, int to, double x, double y, int layer,
                    rt::Placement::Maker make);
// A placement factory for a holder without actions: a plain clip of the
// definition `def` returns (the definition marks it as staying put).
rt::Placement::Maker still(const rt::ClipDef& (*def)());
// A one-frame labelled box that stays put.
rt::ClipDef stillDef(const char* className, double w, double h, std::uint32_t rgba,
                     const char* label);

}  // namespace shell
