// Stage 5: not written yet.
#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

const frame::StageDecl& stage05() {
  static const frame::StageDecl s{};  // stage 0: not registered
  return s;
}

}  // namespace stages
