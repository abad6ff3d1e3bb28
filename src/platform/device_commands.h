#pragma once
// System commands (WM_SYSCOMMAND, wParam & 0xFFF0) the device layer makes of its own keys.

#include <cstdint>

namespace kestrelle {

// Alt+Enter or F11: switch between the window and full screen. The keys that ask for it never
// reach the game.
inline constexpr uintptr_t kToggleFullScreenCommand = 0xF1F0;

}  // namespace kestrelle
