// Stand-ins for methods that are being written elsewhere right now; the real definitions
// replace them at link time. Goes away once they have landed.
#include "director/game_director.h"

namespace mansion {

__attribute__((weak)) void GameDirector::boxsentakuC() {}
__attribute__((weak)) void GameDirector::idoSkesi() {}
__attribute__((weak)) void GameDirector::idoRLkesi() {}

}  // namespace mansion
