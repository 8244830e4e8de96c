// Steps of other parts that the battle and the end screens schedule before those parts land.
#include "director/game_director.h"

namespace mansion {

// borrowed until the guide book lands
void GameDirector::bookNO3yes() {}

}  // namespace mansion
