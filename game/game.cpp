#include "game/game.h"

#include "frame/register.h"
#include "screens/register.h"
#include "shell/music.h"
#include "stages/register.h"

namespace game {

void registerAll() {
  static const bool done = [] {
    shell::Catalog& c = shell::catalog();
    shell::registerClasses(c);
    shell::registerMusic(c);
    frame::registerAttempt(c);
    frame::registerEndings(c);
    frame::registerMenus(c);
    stages::registerStage01(c);
    stages::registerStage02(c);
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
