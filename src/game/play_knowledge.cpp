#include "game/play_knowledge.h"

#include <array>
#include <string>
#include <string_view>

#include "app/play_targets.h"

namespace kestrelle {

namespace {

// The buttons a player presses to go on: through the start-up, into the map, into a level,
// past a level's results and a finished minigame.
constexpr std::array<std::string_view, 6> kProgressButtons = {"button_continue", "button_start", "button_play",
                                                              "button_ok",       "button_next",  "button_close"};

// The screens where the player's money is spent (the actions and the room's things).
constexpr std::array<std::string_view, 4> kPurchaseScreens = {"GS_Actions", "GS_Action", "GS_ItemDesc", "GS_Room"};

// The quit question: its "exit" button and its keys end the program, and with it the run.
constexpr std::string_view kQuitScreen = "GS_Quit";

template <size_t N>
bool Holds(const std::array<std::string_view, N>& names, const std::string& name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

}  // namespace

void InstallPlayKnowledge() {
  PlayKnowledge& knowledge = GamePlayKnowledge();
  knowledge.progressButton = [](const std::string& name) { return Holds(kProgressButtons, name); };
  knowledge.purchaseScreen = [](const std::string& screen) { return Holds(kPurchaseScreens, screen); };
  knowledge.menuScreen = "GS_MainMenu";
  knowledge.levelScreen = "GS_GameMain";
  knowledge.nameScreen = "GS_NewUser";
  knowledge.avoidButton = [](const std::string& screen, const std::string& name) {
    return screen == kQuitScreen && (name == "button_exit" || name.rfind("key:", 0) == 0);
  };
}

}  // namespace kestrelle
