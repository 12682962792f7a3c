// Registration of the screens around the stages in the root's catalogue.
#pragma once

namespace shell {
class Catalog;
}

namespace screens {

// Home screen, web links, press-button family, capsule machine, prize
// displays and collection.
void registerHome(shell::Catalog& c);
// Stage select, opening movie, tutorial, album with its entries and replays.
void registerSelectAlbum(shell::Catalog& c);
// The ending movie and the last screen.
void registerEnding(shell::Catalog& c);

}  // namespace screens
