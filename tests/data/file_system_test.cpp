/*
 * Checks the file helpers and the user folder rules against real folders under the system temp
 * directory. Each test makes its own TempFolder, which deletes itself when the test ends. The
 * tests set KESTRELLE_USER_DIR, XDG_DATA_HOME or the app path as they need, and clear them again
 * at the end so the next test starts from an unset environment. Atomic writes must keep a backup
 * and must leave the old file whole when a write fails. The user folder comes from the override
 * variable, then the XDG base, with a fallback when a level cannot be made, and nothing is written
 * when no folder can be had.
 */
#include "data/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "data/process_settings.h"
#include "data/user_files.h"

namespace kestrelle {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    // The process id plus a counter keeps folders apart within one run and across processes
    // running at once; for example, pid 4120's third folder is kestrelle-test-4120-2.
    path_ =
        fs::temp_directory_path() / ("kestrelle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    // Removes anything left by an earlier process that had the same pid.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  std::string Path(const std::string& name = {}) const { return (path_ / name).string(); }

 private:
  // Inline static, so every TempFolder in the test binary shares one counter.
  static inline int counter_ = 0;
  fs::path path_;
};

TEST(AtomicWrite, KeepsThePreviousFileAsBackup) {
  TempFolder folder;
  std::string file = folder.Path("users.dat");
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  EXPECT_EQ(*ReadWholeFile(file), "second");
  EXPECT_EQ(*ReadWholeFile(file + ".bak"), "first");
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileIntact) {
  TempFolder folder;
  std::string file = folder.Path("options.dat");
  ASSERT_TRUE(WriteFileAtomic(file, "good old content"));
  // Turns on an injected write failure; it is turned off again two lines on so that later writes
  // in the suite succeed.
  SetAtomicWriteFailureAfter(4);
  EXPECT_FALSE(WriteFileAtomic(file, "new content that never lands"));
  SetAtomicWriteFailureAfter(std::nullopt);
  EXPECT_EQ(*ReadWholeFile(file), "good old content");
  // The failed write must leave no temporary file behind in the folder.
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  // A folder that does not exist: false, nothing created.
  EXPECT_FALSE(WriteFileAtomic(folder.Path("missing/x.dat"), "x"));
}

TEST(AtomicWrite, DamagedFilesAreCopiedAsideNeverOverwritten) {
  TempFolder folder;
  std::string file = folder.Path("users.dat");
  ASSERT_TRUE(WriteFileAtomic(file, "garbage"));
  // Copying the same file twice must give two different names, so the second copy never replaces
  // the first; a missing file gives an empty name.
  std::string first = PreserveDamagedFile(file);
  std::string second = PreserveDamagedFile(file);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(*ReadWholeFile(first), "garbage");
  EXPECT_EQ(PreserveDamagedFile(folder.Path("absent")), "");
}

TEST(UserFiles, UserDataPathLevelsAndFallback) {
  TempFolder folder;
  // Clearing the override lets the XDG base decide; the maker and game levels are created under it
  // and end in a slash.
  unsetenv("KESTRELLE_USER_DIR");
  setenv("XDG_DATA_HOME", folder.Path("share").c_str(), 1);
  EXPECT_EQ(GetUserDataPath(), folder.Path("share") + "/Halvenor/Kestrelle/");
  EXPECT_TRUE(DirectoryExists(folder.Path("share/Halvenor/Kestrelle")));

  // The maker level cannot be created (a file is in the way): the base folder itself.
  setenv("XDG_DATA_HOME", folder.Path("blocked").c_str(), 1);
  fs::create_directories(folder.Path("blocked"));
  // A plain file named Halvenor blocks the maker level, so the path falls back to the base folder.
  ASSERT_TRUE(WriteFileAtomic(folder.Path("blocked/Halvenor"), "in the way"));
  EXPECT_EQ(GetUserDataPath(), folder.Path("blocked") + "/");

  // The override wins over XDG and reports no folder problem.
  setenv("KESTRELLE_USER_DIR", folder.Path("override").c_str(), 1);
  EXPECT_EQ(GetUserDataPath(), folder.Path("override") + "/");
  EXPECT_EQ(UserFolderProblem(), "");
  unsetenv("KESTRELLE_USER_DIR");
  unsetenv("XDG_DATA_HOME");
}

TEST(UserFiles, WithoutAUserFolderNothingIsWrittenAnywhere) {
  TempFolder folder;
  SetAppPath(folder.Path("data"));
  fs::create_directories(folder.Path("data"));
  // folder/file is a regular file, so file/below can never be created through either variable;
  // saves then fail, loads give empty text, and the problem names the path.
  ASSERT_TRUE(WriteFileAtomic(folder.Path("file"), "in the way"));
  for (const char* variable : {"KESTRELLE_USER_DIR", "XDG_DATA_HOME"}) {
    SCOPED_TRACE(variable);
    unsetenv("KESTRELLE_USER_DIR");
    setenv(variable, folder.Path("file/below").c_str(), 1);
    EXPECT_EQ(GetUserDataPath(), "");
    EXPECT_NE(UserFolderProblem().find(folder.Path("file/below")), std::string::npos) << UserFolderProblem();
    EXPECT_FALSE(SaveUserTextFile("x", "options.dat"));
    EXPECT_EQ(LoadUserTextFile("options.dat"), "");
  }
  // The data folder is never written, whoever asks.
  EXPECT_FALSE(SaveAppTextFile("x", "options.dat"));
  EXPECT_TRUE(fs::is_empty(folder.Path("data")));
  unsetenv("KESTRELLE_USER_DIR");
  unsetenv("XDG_DATA_HOME");
  SetAppPath("");
}

TEST(UserFiles, DataFolderLookupOrder) {
  TempFolder folder;
  fs::create_directories(folder.Path("usr/games"));
  fs::create_directories(folder.Path("usr/share/games/kestrelle"));
  const std::string games = folder.Path("usr/games");
  const std::string installed = folder.Path("usr/share/games/kestrelle") + "/";
  const std::string relative = "../share/games/kestrelle";
  // The variable wins. Otherwise the relative layout is used when it exists beside the executable.
  // Failing that, or when the relative path is empty, the executable's own folder is used.
  struct Case {
    std::string environment, executable, relative, expected;
  } cases[] = {
      {"/opt/data", games, relative, "/opt/data/"},                                // the variable wins
      {"", games, relative, installed},                                            // installed layout
      {"", folder.Path("build/game"), relative, folder.Path("build/game") + "/"},  // build tree
      {"", games, "", games + "/"},                                                // no installed layout compiled in
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDataFolder(c.environment, c.executable, c.relative), c.expected) << c.executable;
}

TEST(UserFiles, TextFilesAreWrittenAsCrLfLines) {
  TempFolder folder;
  setenv("KESTRELLE_USER_DIR", folder.Path().c_str(), 1);
  EXPECT_EQ(LoadUserTextFile("absent.txt"), "");
  ASSERT_TRUE(SaveUserTextFile("a\nb\r\nc", "t.txt"));
  // Every line ends in CR LF, including a last line that had no ending; empty text becomes one
  // empty line.
  EXPECT_EQ(LoadUserTextFile("t.txt"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ToCrLfLines("x\r\n"), "x\r\n");
  EXPECT_EQ(ToCrLfLines(""), "\r\n");
  unsetenv("KESTRELLE_USER_DIR");
}

TEST(FileSystem, OnlyRegularFilesAreRead) {
  // Only regular files are read: a device or a directory gives no value, and NUL bytes come back
  // intact.
  EXPECT_FALSE(ReadWholeFile("/dev/zero"));  // would never end
  EXPECT_FALSE(ReadWholeFile("/tmp"));
  TempFolder folder;
  ASSERT_TRUE(WriteFileAtomic(folder.Path("f"), std::string("a\0b", 3)));
  EXPECT_EQ(*ReadWholeFile(folder.Path("f")), std::string("a\0b", 3));
}

TEST(FileSystem, DataPathsUseBackslashes) {
  // Backslashes become slashes; the base may end in a slash or not, and an absolute second part is
  // returned unchanged.
  EXPECT_EQ(NativePath("data\\ini\\x.ini"), "data/ini/x.ini");
  EXPECT_EQ(JoinPath("/game/", "data\\x"), "/game/data/x");
  EXPECT_EQ(JoinPath("/game", "data\\x"), "/game/data/x");
  EXPECT_EQ(JoinPath("/game/", "/abs/x"), "/abs/x");  // never prefixed
}

}  // namespace
}  // namespace kestrelle
