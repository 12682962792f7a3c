// What a stage's start clip shows while it runs: the stage's number.
#pragma once

#include "runtime/clip.h"

namespace frame {

// A placement factory for the room's start clip `startMc` of stage k: the
// clip with a card naming the stage over it.
rt::Placement::Maker startClip(int stage);

}  // namespace frame
