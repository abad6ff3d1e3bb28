/*
 * Finds the two folders the game uses, the read-only data folder and the per-user folder for
 * player files, and reads and writes player text files in the per-user folder. The data folder
 * comes from SetAppPath if set, else KESTRELLE_DATA_DIR, else the install layout relative to the
 * executable, else the executable's folder. The user folder is KESTRELLE_USER_DIR, or the system
 * base with maker and product levels under it, made on each call. Saved text gets CRLF line ends
 * before it is handed to WriteFileAtomic, and writes into the data folder are refused.
 */
#include "data/user_files.h"

#include <cstdlib>
#include <filesystem>

#include "data/file_system.h"
#include "data/os_files.h"
#include "data/process_settings.h"

// The installed layout's data folder as seen from the executable's folder; the build sets it from
// the install destinations.
#ifndef KESTRELLE_DATA_RELATIVE_PATH
#define KESTRELLE_DATA_RELATIVE_PATH "../share/games/kestrelle"
#endif

namespace kestrelle {

namespace {
// A function-local static, so the override exists before any use whatever the order of static
// initialisation; empty means no override.
std::string& AppPathOverride() {
  static std::string path;
  return path;
}

std::string WithSlash(std::string folder) {
  // Adds a '/' when the name does not end in one, so file names can be appended directly.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ExecutableFolder() {
  std::string exe = os::ExecutablePath();
  std::error_code ec;
  // When the system cannot tell the executable's path, the working folder is used instead.
  if (exe.empty()) return WithSlash(os::Utf8FromPath(std::filesystem::current_path(ec)));
  return WithSlash(os::Utf8FromPath(os::PathFromUtf8(exe).parent_path()));
}

// Makes one level of folder; true when it exists afterwards.
bool MakeLevel(const std::string& path) {
  std::error_code ec;
  // The error from create_directory is ignored, because an existing folder also counts as success;
  // the check afterwards decides.
  std::filesystem::create_directory(os::PathFromUtf8(path), ec);
  return DirectoryExists(path);
}
}  // namespace

std::string ChooseDataFolder(const std::string& environmentValue, const std::string& executableFolder,
                             const std::string& relativeToExecutable) {
  // An environment value is taken as given, without checking that the folder exists.
  if (!environmentValue.empty()) return WithSlash(environmentValue);
  if (!relativeToExecutable.empty()) {
    std::error_code ec;
    std::filesystem::path installed = os::PathFromUtf8(executableFolder) / os::PathFromUtf8(relativeToExecutable);
    // Resolves ".." against the executable's folder: "/usr/bin/" with "../share/games/kestrelle"
    // gives "/usr/share/games/kestrelle", which is used only if that folder exists.
    std::filesystem::path normal = std::filesystem::weakly_canonical(installed, ec);
    if (!ec && DirectoryExists(os::Utf8FromPath(normal))) return WithSlash(os::Utf8FromPath(normal));
  }
  return WithSlash(executableFolder);
}

std::string GetAppPath() {
  if (!AppPathOverride().empty()) return AppPathOverride();
  const char* environment = std::getenv("KESTRELLE_DATA_DIR");
  return ChooseDataFolder(environment ? environment : "", ExecutableFolder(), KESTRELLE_DATA_RELATIVE_PATH);
}

void SetAppPath(const std::string& folder) { AppPathOverride() = folder.empty() ? std::string() : WithSlash(folder); }

std::string GetUserDataPath() {
  if (const char* overrideDir = std::getenv("KESTRELLE_USER_DIR"); overrideDir && *overrideDir) {
    CreateDirectories(overrideDir);
    // An override that cannot be made gives "" rather than falling back to the system folder.
    if (DirectoryExists(overrideDir)) return WithSlash(overrideDir);
    return {};
  }
  std::string base = os::UserDataBase();
  if (base.empty() || !CreateDirectories(base)) return {};
  std::string result = WithSlash(base);
  std::string maker = result + Settings().MakerName;
  // If either level cannot be made, the base folder itself is returned, with nothing below it.
  if (MakeLevel(maker)) {
    std::string product = maker + "/" + Settings().ProductName;
    if (MakeLevel(product)) result = product + "/";
  }
  return result;
}

std::string UserFolderProblem() {
  // This calls GetUserDataPath again, so it also tries to make the folders.
  if (!GetUserDataPath().empty()) return {};
  std::string tried;
  if (const char* overrideDir = std::getenv("KESTRELLE_USER_DIR"); overrideDir && *overrideDir)
    tried = overrideDir;
  else
    tried = os::UserDataBase();
  if (tried.empty()) tried = "(no home folder is set)";
  return "The folder for the player's files cannot be made: " + tried +
         ". Kestrelle stops, as it never writes into its data folder.";
}

std::string LoadUserTextFile(const std::string& fileName) {
  std::string folder = GetUserDataPath();
  if (folder.empty()) return {};
  auto text = ReadWholeFile(JoinPath(folder, fileName));
  return text ? *text : std::string();
}

std::string ToCrLfLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      // A CR followed by LF is one line end, so "a\r\nb" stays as it is rather than gaining a
      // blank line; a lone CR also becomes CRLF.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  // The result always ends with CRLF; empty text becomes just "\r\n".
  if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
  return out;
}

bool SaveUserTextFile(const std::string& text, const std::string& fileName) {
  std::string folder = GetUserDataPath();
  if (folder.empty()) return false;
  return WriteFileAtomic(JoinPath(folder, fileName), ToCrLfLines(text));
}

// Never writes: it logs the refused name and returns false.
bool SaveAppTextFile(const std::string& /*text*/, const std::string& fileName) {
  LogLine("the data folder is read only: " + fileName + " is not written into it");
  return false;
}

}  // namespace kestrelle
