#pragma once
// A message the player must read before the game stops, shown where the player can see it.

#include <string>

namespace kestrelle {

// Writes the text to standard error and, when a desktop is there, shows it in a message box.
void ShowProblemMessage(const std::string& title, const std::string& text);

}  // namespace kestrelle
