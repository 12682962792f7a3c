#include <map>
#include <memory>
#include <string>

#include "frame/declare.h"
#include "frame/old_man.h"
#include "shell/app.h"
#include "stages/stages.h"

namespace stages {

namespace {

// Every stage written so far, in stage order. A new stage adds its line here.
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

// The board of a stage not written yet: the room around it works.
rt::NodePtr bareBoard(int k) {
  static std::map<int, std::unique_ptr<rt::ClipDef>> defs;
  auto& d = defs[k];
  if (!d) {
    d = std::make_unique<rt::ClipDef>();
    d->className = "Stage" + std::to_string(k) + "Board";
    d->frames = 2;
    d->looks.push_back({1, 2, rt::Look{0, 0, 1890, 940, 0xd0d0d0ff,
                                       "stage " + std::to_string(k) + ": not built yet", "", false}});
  }
  return rt::make<frame::Board>(*d, frame::BoardSpec{});
}

}  // namespace

void registerStages(shell::Catalog& c) {
  // The old man of the early stages: one class, whose frame 3 holds the walk
  // that only stage 2 sends him to.
  frame::registerOldMan(c, "OjiProp", "Stage2OjiAnim");

  for (int k = 1; k <= 29; ++k)
    c.add("Stage" + std::to_string(k) + "Board", [k] { return bareBoard(k); });
  for (Declaration stage : kStages)
    if (stage().stage != 0) frame::registerStage(c, stage());
}

}  // namespace stages
