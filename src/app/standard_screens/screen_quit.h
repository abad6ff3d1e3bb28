#pragma once
// The close query of the game: "button_exit" closes the application, "button_cancel" the query.
// Any screen shown above it and closed again closes the application too.
// While a player file could not be written, the query's group "save_failed" is shown with
// "button_retry", which tries the failed writes again: the group hides once they succeed, and
// shows "label_failed_again" in place of "label_save_failed" while they still fail.

#include "app/game_screen.h"

namespace kestrelle {

// "GameScreenQuit"
class TGameScreenQuit : public TGameScreen {
 public:
  void OnShowing(const ParamsRef& params) override;
  void SlaveClosed(const std::string& name, const ParamsRef& result) override;
  void OnEvent(const WidgetRef& sender, int32_t code, const ParamsRef& params) override;

 private:
  void ShowSaveState(bool failedAgain);
};

}  // namespace kestrelle
