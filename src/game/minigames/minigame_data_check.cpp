/*
 * Registers the data check "minigames" and runs it. It looks at every game screen that is a main
 * menu holding a "minigame_defs" collection. Each definition there is handed to the control of the
 * screen "GS_MiniGame_" + its name. The control's DefinitionFaults are then reported, each with a
 * file and a path down to that definition. A definition without such a screen or control is passed
 * over with no report.
 */
#include "game/minigames/minigame_data_check.h"

#include <memory>
#include <string>

#include "app/game.h"
#include "data/process_settings.h"
#include "game/data_checks.h"
#include "game/map/main_menu_screen.h"
#include "game/minigames/minigame_control.h"
#include "game/minigames/minigame_screen.h"

namespace kestrelle {

namespace {

// Null when the game has no screens, no screen of that name that is a minigame screen, or no
// widget under the screen's control name that is a minigame control; e.g. the minigame "path" is
// looked up as "GS_MiniGame_path".
std::shared_ptr<TKestrelleMinigameControl> ControlFor(TGame& game, const std::string& minigame) {
  GameScreenCollectionRef screens = game.GetScreens();
  auto screen =
      screens ? std::dynamic_pointer_cast<TKestrelleMinigameScreen>(screens->Get(Variant("GS_MiniGame_" + minigame)))
              : nullptr;
  return screen ? std::dynamic_pointer_cast<TKestrelleMinigameControl>(screen->FindWidget(screen->GetControlName()))
                : nullptr;
}

void CheckMinigames(const DataCheckContext& context) {
  if (!context.game) return;
  GameScreenCollectionRef screens = context.game->GetScreens();
  for (int i = 0; screens && i < screens->GetCount(); ++i) {
    auto menu = std::dynamic_pointer_cast<TKestrelleGameScreenMain>(screens->Get(Variant(i)));
    auto definitions =
        menu ? std::dynamic_pointer_cast<TMinigameDefCollection>(menu->Content().Get("minigame_defs")) : nullptr;
    if (!definitions) continue;
    std::string file = OuterStorageFile(definitions->GetOutStorage());
    std::string path = definitions->GetStorageName();
    // An empty outer storage file means the definitions are stored in the game file itself, so the
    // path is rooted at the screen, e.g. game "main" and menu "map" give
    // "game[main]/gamescreens/gamescreen[map]/" + the storage name.
    if (file.empty()) {
      file = Settings().GameFileName;
      path = "game[" + context.game->GetName() + "]/gamescreens/gamescreen[" + menu->GetName() + "]/" + path;
    }
    for (int j = 0; j < definitions->GetCount(); ++j) {
      auto definition = definitions->GetItem(j);
      auto control = definition ? ControlFor(*context.game, definition->GetName()) : nullptr;
      if (!control) continue;
      // Every fault of one definition carries the same location: the collection's path plus
      // "/minigame_def[" + name + "]".
      for (const std::string& fault : control->DefinitionFaults(*definition))
        context.report({file, path + "/minigame_def[" + definition->GetName() + "]", fault});
    }
  }
}

}  // namespace

void AddMinigameCheck() { AddDataCheck("minigames", CheckMinigames); }

}  // namespace kestrelle
