/*
 * Holds the options document in memory, reading and deciphering the options file on first use.
 * Each Set writes the whole document back enciphered and reports the outcome to the player-file
 * record. A file that fails to parse, or whose root is not "options", is replaced by an empty
 * document and marked, so the first write copies it aside. Get, Set, Unload and WriteAgain take
 * the lock; Load and Save expect it to be held already.
 */
#include "data/global_options.h"

#include "data/cipher.h"
#include "data/failed_saves.h"
#include "data/file_system.h"
#include "data/process_settings.h"
#include "data/user_files.h"

namespace kestrelle {

namespace {
constexpr const char* kRootName = "options";
}

void TGlobalOptions::Load() {
  if (document_) return;
  const std::string& fileName = Settings().OptionsFileName;
  std::string text = LoadUserTextFile(fileName);
  if (!text.empty()) {
    std::string plain = DecipherFromHex(Settings().OptionsKey, text);
    StorageRootRef loaded = CreateStorage(kRootName);
    StorageRef root = loaded && loaded->LoadFromString(plain) ? loaded->GetRoot() : nullptr;
    // A document that parses but has another root name counts as damaged, just like one that does
    // not parse.
    if (root && root->GetNodeName() == kRootName) {
      document_ = loaded;
      return;
    }
    damagedOnDisk_ = true;
    LogLine("options: " + fileName + " could not be read; starting with empty options");
  }
  document_ = CreateStorage(kRootName);
}

bool TGlobalOptions::Save() {
  std::string plain = document_->SaveToString();
  std::string text = EncipherToHex(Settings().OptionsKey, plain);
  const std::string& fileName = Settings().OptionsFileName;
  // The damaged file is copied aside only once; clearing the flag keeps later saves from copying
  // the file this save writes.
  if (damagedOnDisk_) {
    PreserveDamagedFile(JoinPath(GetUserDataPath(), fileName));
    damagedOnDisk_ = false;
  }
  const bool written = SaveUserTextFile(text, fileName);
  if (!written) LogLine("options: could not write " + fileName);
  // The callback reaches the object through GlobalOptions() instead of capturing this, and
  // WriteAgain takes the lock itself, because retries run from other files' reports.
  PlayerFileSaves().Report(fileName, written, [] { return GlobalOptions().WriteAgain(); });
  return written;
}

bool TGlobalOptions::WriteAgain() {
  std::lock_guard lock(mutex_);
  try {
    // Nothing loaded (after Unload) means nothing to write, which counts as written.
    return !document_ || Save();
  } catch (...) {
    return false;
  }
}

bool TGlobalOptions::Get(const std::string& name, std::string& value) {
  std::lock_guard lock(mutex_);
  // Cleared first, so a failure returns false with an empty value.
  value.clear();
  try {
    Load();
    value = ReadString(document_->GetRoot(), name, "");
    return true;
  } catch (...) {
    return false;
  }
}

bool TGlobalOptions::Set(const std::string& name, const std::string& value) {
  std::lock_guard lock(mutex_);
  try {
    Load();
    if (!IsValidXmlName(name)) {
      LogLine("options: \"" + name + "\" cannot be an option name");
      return false;
    }
    WriteString(document_->GetRoot(), name, value);
    return Save();
  } catch (...) {
    return false;
  }
}

void TGlobalOptions::Unload() {
  std::lock_guard lock(mutex_);
  document_.reset();
  damagedOnDisk_ = false;
}

TGlobalOptions& GlobalOptions() {
  static TGlobalOptions options;
  return options;
}

bool GetGlobalOption(const std::string& name, std::string& value) { return GlobalOptions().Get(name, value); }
bool SetGlobalOption(const std::string& name, const std::string& value) { return GlobalOptions().Set(name, value); }

}  // namespace kestrelle
