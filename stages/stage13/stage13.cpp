// Stage 13: not written yet.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

const frame::StageDecl& stage13() {
  static const frame::StageDecl s{};  // stage 0: not registered
  return s;
}

}  // namespace stages
