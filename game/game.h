// The whole game: every class registered, and the root built on services.
#pragma once

#include <memory>

#include "platform/services.h"
#include "shell/app.h"

namespace game {

// Registers every class of the game in the catalogue (once).
void registerAll();
// Registers everything and makes the application root.
std::shared_ptr<shell::AppRoot> makeRoot(const platform::Services& svc,
                                         const shell::Settings& settings = {});

}  // namespace game
