#pragma once
// What in a minigame's definition leaves its board empty, unwinnable or over before it begins,
// one line per fault in the data author's words. Each minigame control names the rules that hold
// for its own definitions; `kestrelle-data check` lists the faults (the game itself stays
// playable: such a board can always be skipped).

#include <string>
#include <vector>

#include "game/content/minigame_defs.h"

namespace kestrelle {

using DefFaults = std::vector<std::string>;

// Find Pairs: every round up to "rounds_cnt" exists and deals at least two pictures (its
// "places", no more than the places it lists).
DefFaults FindPairsDefFaults(TMinigameDef& definition);
// Find the Differences, Remove Items: "diffs_cnt" is a count from 1 up to the diffs defined.
DefFaults PatchDefFaults(TMinigameDef& definition);
// Path: every cell of "rows" × "cols" has its piece defined (a cell without one gets a random
// piece, and the run may be impossible).
DefFaults PathDefFaults(TMinigameDef& definition);
// Hurdle: the objects' "init_place" values are the places, each once.
DefFaults HurdleDefFaults(TMinigameDef& definition);
// Odd One Out: "rounds_cnt" is at least 1 and each of its rounds exists.
DefFaults RedundantDefFaults(TMinigameDef& definition);
// Puzzle, Stamp: there are pieces to lay.
DefFaults ElementsDefFaults(TMinigameDef& definition);
// Satchel: the grid has rows and columns.
DefFaults SatchelDefFaults(TMinigameDef& definition);

}  // namespace kestrelle
