// Stage 7: not written yet.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

const frame::StageDecl& stage07() {
  static const frame::StageDecl s{};  // stage 0: not registered
  return s;
}

}  // namespace stages
