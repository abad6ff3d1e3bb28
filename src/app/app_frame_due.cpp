#include "app/app_frame_due.h"

#include "app/cursors.h"
#include "app/frame_due.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app/gs_collection.h"
#include "app/standard_screens/screen_splash.h"

namespace kestrelle {

namespace {

// Now while the shown notice is to come, else as the window says.
uint32_t ScreenFrameDue(TGameScreen& screen) {
  return screen.IsShowing() ? kFrameDueNow : FrameDueOf(screen.GetWindowWidget());
}

// The bar moves every frame while loading; the finished state is as still as its window.
uint32_t LoadingScreenFrameDue(TGameScreenSplashProgress& screen) {
  return screen.IsLoaded() ? ScreenFrameDue(screen) : kFrameTickDue;
}

bool PlaysEffect(const GameScreenRef& screen) {
  WidgetRef window = screen ? screen->GetWindowWidget() : nullptr;
  try {
    return window && window->GetProperty("applyingeffect").ToBool(false);
  } catch (...) {
    return false;
  }
}

// The tick while starting and loading; now while a screen below the top plays its disappearing
// effect; otherwise as the top screen and the cursor say.
uint32_t GameFrameDue(TGame& game) {
  if (game.IsLoading() || game.IsLogosShown() || game.IsLoadCompletePending()) return kFrameTickDue;
  uint32_t due = kFrameNeverDue;
  if (const std::shared_ptr<TGSCollection>& stack = game.GetStack()) {
    const int count = stack->GetCount();
    for (int i = 0; i + 1 < count; ++i)
      if (PlaysEffect(stack->Get(Variant(i)))) return kFrameDueNow;
    if (count > 0) due = FrameDueOf(stack->Get(Variant(count - 1)));
  }
  if (std::shared_ptr<ICursorCollection> cursors = game.GetCursors())
    if (CursorRef cursor = cursors->GetCurrent())
      if (WidgetRef widget = cursor->GetWidget(); widget && !widget->GetPaused())
        due = SoonerFrameDue(due, FrameDueOf(widget));
  return due;
}

}  // namespace

void RegisterAppFrameDueRules() {
  SetFrameDueRule<TGameScreen, &ScreenFrameDue>();
  SetFrameDueRule<TGameScreenSplashProgress, &LoadingScreenFrameDue>();
  SetFrameDueRule<TGame, &GameFrameDue>();
}

}  // namespace kestrelle
