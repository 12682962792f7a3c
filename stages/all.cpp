#include "frame/declare.h"
#include "frame/old_man.h"
#include "shell/app.h"
#include "stages/stages.h"

namespace stages {

namespace {

// Every stage, in stage order.
using Declaration = const frame::StageDecl& (*)();
constexpr Declaration kStages[] = {
    stage01,
    stage02,
    stage03,
    stage04,
    stage05,
    stage06,
    stage07,
    stage08,
    stage09,
    stage10,
    stage11,
    stage12,
    stage13,
    stage14,
    stage15,
    stage16,
    stage17,
    stage18,
    stage19,
    stage20,
    stage21,
    stage22,
    stage23,
    stage24,
    stage25,
    stage26,
    stage27,
    stage28,
    stage29,
};

}  // namespace

void registerStages(shell::Catalog& c) {
  // The old man of the early stages: one class, whose frame 3 holds the walk
  // that only stage 2 sends him to.
  frame::registerOldMan(c, "OjiProp", "Stage2OjiAnim");

  for (Declaration stage : kStages)
    frame::registerStage(c, stage());
}

}  // namespace stages
