#pragma once
// What the game tells the headless runner's random player about its plain widgets: the buttons
// that move the game on, the screens where money is spent, the buttons that end the program.

namespace kestrelle {

void InstallPlayKnowledge();

}  // namespace kestrelle
