// The game's stages: each is one declaration in its own folder, listed once in
// stages/all.cpp.
#pragma once

namespace frame {
struct StageDecl;
}
namespace shell {
class Catalog;
}

namespace stages {

// Registers the parts the stages share and every declared stage; a stage not
// written yet gets a bare board that still stands and can be left.
void registerStages(shell::Catalog& c);

// The declarations, one per stage folder.
const frame::StageDecl& stage01();
const frame::StageDecl& stage02();

}  // namespace stages
