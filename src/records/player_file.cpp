/*
 * Reads and writes enciphered player files, choosing among the user-data file, its .bak copy and
 * the program folder's copy. Parse turns one copy's bytes into a checked root or a reason it
 * cannot be used. LoadInto runs the caller's loader on that root and catches anything it throws.
 * Load tries the copies in order and records what it found in damaged_, damagedBackup_ and
 * backupLoaded_. Write reads those flags to copy damaged files aside before replacing them, so the
 * flags a save acts on are those of the last Load.
 */
#include "records/player_file.h"

#include <exception>
#include <optional>

#include "data/cipher.h"
#include "data/data_files.h"
#include "data/developer_log.h"
#include "data/failed_saves.h"
#include "data/file_system.h"
#include "data/os_files.h"
#include "data/user_files.h"

namespace kestrelle {

namespace {

// Result of Parse: either a root with an empty problem, or a null root with the reason for the
// log.
struct Attempt {
  StorageRef root;
  std::string problem;  // empty when `root` is a usable document
};

// Missing bytes, an exception while deciphering or parsing, a null document, and a root element
// other than fileSpec.rootName each give a null root and a reason. The root-name check keeps a
// document written for another spec from being loaded.
Attempt Parse(const std::optional<std::string>& bytes, const PlayerFileSpec& fileSpec) {
  Attempt attempt;
  if (!bytes) {
    attempt.problem = "the file cannot be read";
    return attempt;
  }
  try {
    attempt.root = LoadStorageFromString(DecipherPlayerText(*bytes, fileSpec.key));
  } catch (const std::exception& e) {
    attempt.root = nullptr;
    attempt.problem = std::string("reading it failed: ") + e.what();
    return attempt;
  } catch (...) {
    attempt.root = nullptr;
    attempt.problem = "reading it failed";
    return attempt;
  }
  if (!attempt.root) {
    attempt.problem = "it is not a readable document (damaged, or enciphered with another key)";
  } else if (std::string name = attempt.root->GetNodeName(); name != fileSpec.rootName) {
    attempt.problem = "its root element is \"" + name + "\", not \"" + fileSpec.rootName + "\"";
    attempt.root = nullptr;
  }
  return attempt;
}

// Runs the object's loader; false (and the reason) when it failed part-way.
bool LoadInto(const StorageRef& root, const PlayerFile::Loader& load, std::string& problem) {
  try {
    load(root);
    return true;
  } catch (const std::exception& e) {
    problem = std::string("loading it failed part-way: ") + e.what();
  } catch (...) {
    problem = "loading it failed part-way";
  }
  return false;
}

}  // namespace

void KeepInPlayerFile(TPersistObject& object) {
  object.SetOutStorage("");
  object.SetTemplate(false);
}

// Objects that are not persist collections are left unchanged.
void KeepInPlayerFile(const std::shared_ptr<IInterface>& collection) {
  if (auto persist = std::dynamic_pointer_cast<TPersistCollection>(collection)) persist->SetOutStorage("");
}

std::string DecipherPlayerText(const std::string& bytes, const std::string& key) { return DecipherFromHex(key, bytes); }

std::string EncipherPlayerText(const std::string& text, const std::string& key) { return EncipherToHex(key, text); }

// Tries the user file, then its .bak, and then the program folder's copy, but only when neither
// user-data file exists and programCopy is not Never. Only, or an empty user-folder path, goes
// straight to the program copy. The three flags are cleared first so that they describe this load
// alone.
PlayerFileSource PlayerFile::Load(const PlayerFileSpec& fileSpec, const Loader& load, const Resetter& reset,
                                  ProgramCopy programCopy) {
  damaged_ = false;
  damagedBackup_ = false;
  backupLoaded_ = false;
  try {
    const std::string& name = fileSpec.fileName;
    const std::string userFolder = GetUserDataPath();
    if (programCopy != ProgramCopy::Only && !userFolder.empty()) {
      std::string userPath = JoinPath(userFolder, name);
      std::string backupPath = userPath + ".bak";
      bool userExists = FileExists(userPath);
      bool partial = false;  // the object holds part of a damaged file
      if (userExists) {
        Attempt user = Parse(ReadWholeFile(userPath), fileSpec);
        if (user.root) {
          // A clean load returns at once; a loader that throws leaves the object partly filled,
          // which partial records.
          if (LoadInto(user.root, load, user.problem)) return PlayerFileSource::User;
          partial = true;
        }
        // Set both for a file that cannot be read and for one whose load failed, so Write copies
        // it aside before replacing it.
        damaged_ = true;
        LogLine(userPath + ": " + user.problem + "; the file is kept aside before it is next written");
      }
      if (FileExists(backupPath)) {
        Attempt backup = Parse(ReadWholeFile(backupPath), fileSpec);
        if (backup.root) {
          // When a reset is given, the partial load from the user file is undone so the backup
          // loads into an empty object.
          if (partial && reset) reset();
          if (LoadInto(backup.root, load, backup.problem)) {
            backupLoaded_ = true;
            LogLine(userPath + ": loaded the backup " + name + ".bak" +
                    (userExists ? " in place of the damaged file" : " because the file is missing"));
            return PlayerFileSource::Backup;
          }
          partial = true;
        }
        damagedBackup_ = true;
        LogLine(backupPath + ": " + backup.problem);
      }
      // When a user file exists, the search ends here. The result is User when either copy loaded
      // part-way, and None when neither got that far.
      if (userExists) return partial ? PlayerFileSource::User : PlayerFileSource::None;
      // There is no user file, but the backup loaded part-way.
      if (partial) return PlayerFileSource::Backup;
      if (programCopy == ProgramCopy::Never) return PlayerFileSource::None;
    }
    std::string programPath = JoinPath(GetAppPath(), name);
    std::optional<std::string> programBytes = ReadDataFile(programPath);
    if (!programBytes) return PlayerFileSource::None;
    Attempt program = Parse(programBytes, fileSpec);
    // A program copy that parses but whose load throws still reports Program, because part of it
    // went into the object.
    if (program.root && LoadInto(program.root, load, program.problem)) return PlayerFileSource::Program;
    LogLine(programPath + ": " + program.problem);
    return program.root ? PlayerFileSource::Program : PlayerFileSource::None;
  } catch (...) {
    // Nothing about a player file may stop the game.
    return PlayerFileSource::None;
  }
}

bool PlayerFile::Save(const PlayerFileSpec& fileSpec, const Saver& save, std::function<bool()> again) {
  const bool written = Write(fileSpec, save);
  PlayerFileSaves().Report(fileSpec.fileName, written, std::move(again));
  return written;
}

// The whole document is built and enciphered before any file is touched, so a saver or cipher that
// throws leaves the files on disk as they were.
bool PlayerFile::Write(const PlayerFileSpec& fileSpec, const Saver& save) {
  try {
    StorageRootRef document = CreateStorage(fileSpec.rootName);
    StorageRef root = document ? document->GetRoot() : nullptr;
    if (!root) {
      LogProgramFault(fileSpec.fileName + ": no document could be made; nothing written");
      return false;
    }
    save(root);
    std::string bytes = EncipherPlayerText(document->SaveToString(), fileSpec.key);

    const std::string userFolder = GetUserDataPath();
    if (userFolder.empty()) {
      LogLine(fileSpec.fileName + ": there is no user folder to write it into");
      return false;
    }
    std::string userPath = JoinPath(userFolder, fileSpec.fileName);
    std::string backupPath = userPath + ".bak";
    // Only a damaged file still on disk needs copying. An empty path from PreserveDamagedFile
    // means the copy was not made, and the file is then left untouched.
    if (damaged_ && FileExists(userPath)) {
      if (PreserveDamagedFile(userPath).empty()) {
        LogLine(userPath + ": the damaged file could not be copied aside, so it is not overwritten");
        return false;
      }
      damaged_ = false;
      // With the damaged file kept aside, removing it stops the writer from turning it into the
      // backup in place of the clean one that was loaded.
      if (backupLoaded_) os::RemoveFile(userPath);
    }
    // A damaged backup is copied aside the same way, and the write stops when that copy cannot be
    // made.
    if (damagedBackup_ && FileExists(backupPath) && PreserveDamagedFile(backupPath).empty()) {
      LogLine(backupPath + ": the damaged backup could not be copied aside, so nothing is written");
      return false;
    }
    damaged_ = false;  // a damaged file that is gone needs no copy
    damagedBackup_ = false;
    // SaveUserTextFile takes the bare file name, not userPath.
    if (!SaveUserTextFile(bytes, fileSpec.fileName)) {
      LogLine(userPath + ": could not be written; the previous file is left as it was");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    LogProgramFault(fileSpec.fileName + ": saving failed: " + e.what());
  } catch (...) {
    LogProgramFault(fileSpec.fileName + ": saving failed");
  }
  return false;
}

}  // namespace kestrelle
