#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

const frame::StageDecl& stage25() {
  static const frame::StageDecl s{};
  return s;
}

}  // namespace stages
