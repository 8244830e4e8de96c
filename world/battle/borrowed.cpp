// Steps of other parts that the battle and the end screens schedule before those parts land.
#include "director/game_director.h"

namespace mansion {

// borrowed until the typewriter lands
void GameDirector::S000() {}
void GameDirector::S001() {}
void GameDirector::S002() {}
void GameDirector::S003() {}
void GameDirector::S004() {}
void GameDirector::S005() {}
void GameDirector::S006() {}
void GameDirector::S007() {}
void GameDirector::S008() {}
void GameDirector::S009() {}
void GameDirector::S010() {}
void GameDirector::S011() {}
void GameDirector::S012() {}
void GameDirector::S013() {}
void GameDirector::S014() {}
void GameDirector::S015() {}
void GameDirector::S2000M() {}
void GameDirector::S2001() {}
void GameDirector::S2002() {}
void GameDirector::S2003() {}
void GameDirector::S2004() {}
void GameDirector::S2005() {}
void GameDirector::S2006() {}
void GameDirector::S2007() {}
void GameDirector::S2008() {}
void GameDirector::S2009() {}
void GameDirector::S2010() {}
void GameDirector::S2011() {}
void GameDirector::S2012() {}
void GameDirector::S2013() {}
void GameDirector::S2014() {}
void GameDirector::S2015() {}
void GameDirector::DAMI() {}
void GameDirector::SERIHUtap() {}

// borrowed until the guide book lands
void GameDirector::bookNO3yes() {}

}  // namespace mansion
