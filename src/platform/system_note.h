#pragma once
// A short note in the system's own message box, for what must be said before the game has a
// window of its own (a refused start). Returns false where no box can be shown (no display).

#include <string>

namespace kestrelle {

bool ShowSystemNote(const std::string& title, const std::string& text);

}  // namespace kestrelle
