/*
 * Fills the catalogue and the item library, then builds the application root on them.
 */
#include "game/game.h"

#include <string>

#include "finale/finale.h"
#include "frame/register.h"
#include "itemlib/library.h"
#include "screens/register.h"
#include "shell/music.h"
#include "stages/stages.h"

namespace game {

void registerAll() {
  // The initialiser of this static runs the registrations on the first call; if one throws, the
  // next call starts again from the top.
  static const bool done = [] {
    shell::Catalog& c = shell::catalog();
    shell::registerClasses(c);
    shell::registerMusic(c);
    frame::registerFrame(c);
    stages::registerStages(c);
    finale::registerFinale(c);
    itemlib::registerLibrary();
    screens::registerHome(c);
    screens::registerSelectAlbum(c);
    screens::registerEnding(c);
    return true;
  }();
  (void)done;
}

std::shared_ptr<shell::AppRoot> makeRoot(const platform::Services& svc,
                                         const shell::Settings& settings) {
  registerAll();
  return std::make_shared<shell::AppRoot>(svc, settings);
}

}  // namespace game
