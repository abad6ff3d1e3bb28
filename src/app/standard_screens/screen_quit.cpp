/*
 * Shows the close query with the state of failed player-file saves and acts on its buttons.
 * OnShowing and the retry button both go through ShowSaveState, which asks the saves anew each
 * time. The application is closed through the engine, either by the exit button or when any screen
 * shown above this one closes.
 */
#include "app/standard_screens/screen_quit.h"

#include "app/standard_screens/screen_helpers.h"
#include "data/failed_saves.h"

namespace kestrelle {

void TGameScreenQuit::OnShowing(const ParamsRef& params) {
  TGameScreen::OnShowing(params);
  ShowSaveState(false);
}

// failedAgain only chooses which label shows; when no save is failing, the whole group and both
// labels are hidden.
void TGameScreenQuit::ShowSaveState(bool failedAgain) {
  const bool failing = PlayerFileSaves().AnyFailing();
  screens::ShowWidget(FindWidget("save_failed"), failing);
  screens::ShowWidget(FindWidget("save_failed/label_save_failed"), failing && !failedAgain);
  screens::ShowWidget(FindWidget("save_failed/label_failed_again"), failing && failedAgain);
}

void TGameScreenQuit::SlaveClosed(const std::string& name, const ParamsRef& result) {
  TGameScreen::SlaveClosed(name, result);
  if (EngineRef engine = GetEngine()) engine->Close();
}

void TGameScreenQuit::OnEvent(const WidgetRef& sender, int32_t code, const ParamsRef& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (code != screens::kEventClicked) return;
  std::string name = screens::WidgetName(sender);
  if (name == "button_exit") {
    if (EngineRef engine = GetEngine()) engine->Close();
  } else if (name == "button_cancel") {
    if (GameScreenOwnerRef owner = GetOwner()) owner->CloseScreen(SelfAs<IGameScreenSlave>(), nullptr);
  } else if (name == "button_retry") {
    // A false result from RetryAll means the retry failed, so the "failed again" label shows while
    // saves still fail.
    ShowSaveState(!PlayerFileSaves().RetryAll());
  }
}

}  // namespace kestrelle
