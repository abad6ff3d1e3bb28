#pragma once
// The data check "minigames": each minigame definition of the main menu's "minigame_defs" that
// has a screen ("GS_MiniGame_" + its name) is judged by that screen's control (for
// `kestrelle-data check`): data that leaves the board empty, unwinnable or over at once.

namespace kestrelle {

// Adds the check "minigames" to the game's data checks.
void AddMinigameCheck();

}  // namespace kestrelle
