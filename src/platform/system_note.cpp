/*
 * Shows an SDL information box without a parent window; true when SDL reports success.
 */
#include "platform/system_note.h"

#include <SDL.h>

namespace kestrelle {

bool ShowSystemNote(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace kestrelle
