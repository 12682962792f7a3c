#include "frame/declare.h"
#include "stages/stages.h"

namespace stages {

const frame::StageDecl& stage26() {
  static const frame::StageDecl s{};
  return s;
}

}  // namespace stages
