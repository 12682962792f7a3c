// Registration of the stage frame's classes in the root's catalogue.
#pragma once

namespace shell {
class Catalog;
}

namespace frame {

// Rooms, start animations, arrows, item window, menu button, board protocol,
// items and pickups.
void registerAttempt(shell::Catalog& c);
// Door family, old man, failure overlays and pictures, clear panels,
// clear animation and pictures, share button.
void registerEndings(shell::Catalog& c);
// The in-stage menu and the hint panels.
void registerMenus(shell::Catalog& c);

}  // namespace frame
