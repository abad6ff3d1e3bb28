#pragma once
// The number of the game's last level comes from the level list, so that a world of any size ends
// where its levels end: the booking, the map's rules and the final score ask `LastGameLevel`.

#include <cstdint>

namespace kestrelle {

class ILevelDefRefCollection;

// The last level of the published level list; 0 while none is published.
int64_t LastGameLevel();

// Kept by the shop content when it publishes the level list.
void SetLastGameLevel(int64_t level);

// The end of the run of level numbers 1, 2, 3 ... in the list: a level kept apart from the run
// (such as the rules button's level 99) is not the game's last. 0 when the list has no level 1.
int64_t LastLevelOfList(const ILevelDefRefCollection& levels);

}  // namespace kestrelle
