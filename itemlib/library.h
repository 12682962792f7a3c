// The item library: draggable item kinds that no part of the game hands out,
// each complete in itself and ready for a board that carries the parts and
// members it names. Every kind is a row of the one item mechanism.
#pragma once

#include <string>
#include <vector>

namespace itemlib {

// Registers every library kind.
void registerLibrary();

// The names of the library kinds, in the order they are registered.
const std::vector<std::string>& libraryKinds();

}  // namespace itemlib
