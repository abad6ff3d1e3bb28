#pragma once
// The program and user-data folders and the text files kept in them.

#include <string>

namespace kestrelle {

// The program's data folder (read only), with a trailing separator: the folder set by
// `SetAppPath`, else the one `ChooseDataFolder` finds for this executable.
std::string GetAppPath();
// Overrides the data folder (the headless runner's --app-dir, tests).
void SetAppPath(const std::string& folder);

// Where the data folder is, in this order: `environmentValue` ($KESTRELLE_DATA_DIR) when not
// empty; `relativeToExecutable` (the installed layout, "../share/games/kestrelle") taken from the
// executable's folder when that folder exists; else the executable's own folder (a build tree).
// The result has a trailing separator.
std::string ChooseDataFolder(const std::string& environmentValue, const std::string& executableFolder,
                             const std::string& relativeToExecutable);

// The per-user data folder, with a trailing separator, created if needed:
// $KESTRELLE_USER_DIR when set, else $XDG_DATA_HOME (default ~/.local/share) + "Halvenor/Kestrelle/".
// When the maker or product level cannot be created, the base folder itself; when even that
// fails, "": nothing is ever written into the data folder instead. Computed afresh on every call.
std::string GetUserDataPath();
// "" when the user folder exists or can be made; otherwise the sentence that tells the player
// which folder could not be made and that the game stops.
std::string UserFolderProblem();

// Text of a file in the user-data folder; "" when missing or unreadable.
std::string LoadUserTextFile(const std::string& fileName);
// Writes the text as CR LF lines (a final CR LF added) atomically; true when written. False
// without a user folder.
bool SaveUserTextFile(const std::string& text, const std::string& fileName);
// The data folder is read only: nothing is written, a log line names the file; always false.
bool SaveAppTextFile(const std::string& text, const std::string& fileName);
// The CR LF line form written by the two savers.
std::string ToCrLfLines(const std::string& text);

}  // namespace kestrelle
