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

// Registers the parts the stages share and every stage.
void registerStages(shell::Catalog& c);

// The declarations, one per stage folder.
const frame::StageDecl& stage01();
const frame::StageDecl& stage02();
const frame::StageDecl& stage03();
const frame::StageDecl& stage04();
const frame::StageDecl& stage05();
const frame::StageDecl& stage06();
const frame::StageDecl& stage07();
const frame::StageDecl& stage08();
const frame::StageDecl& stage09();
const frame::StageDecl& stage10();
const frame::StageDecl& stage11();
const frame::StageDecl& stage12();
const frame::StageDecl& stage13();
const frame::StageDecl& stage14();
const frame::StageDecl& stage15();
const frame::StageDecl& stage16();
const frame::StageDecl& stage17();
const frame::StageDecl& stage18();
const frame::StageDecl& stage19();
const frame::StageDecl& stage20();
const frame::StageDecl& stage21();
const frame::StageDecl& stage22();
const frame::StageDecl& stage23();
const frame::StageDecl& stage24();
const frame::StageDecl& stage25();
const frame::StageDecl& stage26();
const frame::StageDecl& stage27();
const frame::StageDecl& stage28();
const frame::StageDecl& stage29();

}  // namespace stages
