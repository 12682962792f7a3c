// Registration of the stage frame's own classes in the root's catalogue.
#pragma once

namespace shell {
class Catalog;
}

namespace frame {

// Rooms, start animation, arrows, item window, menu button, the key item,
// the door family, the old man's failure, failure overlays and pictures,
// clear panels, clear animation and pictures, share button, the in-stage
// menu and the hint panels.
void registerFrame(shell::Catalog& c);

}  // namespace frame
