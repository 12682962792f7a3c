// What a stage's start clip shows while it runs: the stage's number.
#pragma once

#include <string>

#include "runtime/clip.h"

namespace frame {

// A placement factory for the room's start clip `startMc` of stage k: the
// clip with a card naming the stage over it.
rt::Placement::Maker startClip(int stage);
// The same for a start clip of class `cls` ("RoomStartAnim",
// "Stage30RoomStartAnim") with its own caption.
rt::Placement::Maker startClip(std::string cls, std::string caption);

}  // namespace frame
