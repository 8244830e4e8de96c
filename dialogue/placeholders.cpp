// Steps that the landed code schedules before their own parts exist. Each does nothing, as a
// delayed call to a missing method would; its part replaces it.
#include "director/game_director.h"

namespace mansion {

void GameDirector::bookSSSx1KB() {}

}  // namespace mansion
