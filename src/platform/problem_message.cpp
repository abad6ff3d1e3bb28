/*
 * Writes the problem text to standard error with a "kestrelle: " prefix, and also shows an SDL
 * error box when the DISPLAY or WAYLAND_DISPLAY variable is set and non-empty.
 */
#include "platform/problem_message.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

namespace kestrelle {

void ShowProblemMessage(const std::string& title, const std::string& text) {
  std::cerr << "kestrelle: " << text << '\n';
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace kestrelle
