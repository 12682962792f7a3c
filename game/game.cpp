#include "game/game.h"

#include <string>

#include "frame/register.h"
#include "itemlib/library.h"
#include "screens/register.h"
#include "shell/music.h"
#include "stages/stages.h"

namespace game {

void registerAll() {
  static const bool done = [] {
    shell::Catalog& c = shell::catalog();
    shell::registerClasses(c);
    shell::registerMusic(c);
    frame::registerFrame(c);
    stages::registerStages(c);
    itemlib::registerLibrary();
    // The final stage and the ending are not built yet: their frames stand
    // with a placeholder that says so.
    for (int n = 1; n <= 6; ++n) c.addPending("Stage30Scene" + std::to_string(n) + "Room");
    c.addPending("EndingMovieAnim");
    c.addPending("EndScreen");
    screens::registerHome(c);
    screens::registerSelectAlbum(c);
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
