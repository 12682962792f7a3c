// Registration of the stages' classes (boards, parts, pickups, item kinds).
#pragma once

namespace shell {
class Catalog;
}

namespace stages {

void registerStage01(shell::Catalog& c);
void registerStage02(shell::Catalog& c);

}  // namespace stages
