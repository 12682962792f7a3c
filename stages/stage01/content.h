// Content helpers shared by the stage folders.
#pragma once

#include "shell/looks.h"

namespace stages {

using shell::place;
inline rt::Placement::Maker stillMaker(const rt::ClipDef& (*def)()) { return shell::still(def); }

}  // namespace stages
