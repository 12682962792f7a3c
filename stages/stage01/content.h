// Small content helpers shared by the stage folders.
#pragma once

#include <string>
#include <utility>

#include "runtime/clip.h"

namespace stages {

// A placement factory for a holder without actions: a plain clip of the
// definition `def` returns (the definition marks it as staying put).
inline rt::Placement::Maker stillMaker(const rt::ClipDef& (*def)()) {
  return [def] { return rt::make<rt::Clip>(def()); };
}

// A timeline child standing on the frames from..to of its holder.
inline rt::Placement place(std::string name, int from, int to, double x, double y, int layer,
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

}  // namespace stages
