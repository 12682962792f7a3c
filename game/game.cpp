#include "game/game.h"

#include "frame/register.h"
#include "screens/register.h"
#include "shell/music.h"
#include "stages/register.h"

// Stand-ins until the screens' own registrations are linked in.
namespace screens {
__attribute__((weak)) void registerHome(shell::Catalog&) {}
__attribute__((weak)) void registerSelectAlbum(shell::Catalog&) {}
}  // namespace screens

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
