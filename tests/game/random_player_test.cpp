// The random player end to end on a planted fault: a screen whose button opens a screen with no
// way out. The player must find it, name it as stuck, and leave a shortened recording that the
// replay plays to the same screen.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "data/cipher.h"
#include "game/startup.h"
#include "read_file.h"

namespace kestrelle {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

class RandomPlayerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    runner_ = fs::path(KESTRELLE_BINARY_DIR) / "bin" / "kestrelle-headless";
    if (!fs::exists(runner_)) GTEST_SKIP() << "kestrelle-headless is not built";
    work_ = fs::temp_directory_path() / ("kestrelle-random-player-" + std::to_string(::getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_ / "app" / "data" / "ini");
    const std::string plain = ReadFile(fs::path(KESTRELLE_SOURCE_DIR) / "tests/game/data/trap_game/game.xml");
    std::ofstream(work_ / "app" / "data" / "ini" / "Kestrelle.ini", std::ios::binary)
        << EncipherToHex(kDataFileKey, plain);
  }
  void TearDown() override {
    if (!work_.empty() && !HasFailure()) fs::remove_all(work_);
  }

  // Runs the headless runner with these arguments; the exit status, the output in `log_`.
  int Run(const std::string& arguments) {
    const std::string command = "\"" + runner_.string() + "\" --app-dir \"" + (work_ / "app").string() + "\" " +
                                arguments + " > \"" + (work_ / "run.log").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    log_ = ReadFile(work_ / "run.log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path runner_;
  fs::path work_;
  std::string log_;
};

TEST_F(RandomPlayerRun, FindsAScreenWithNoWayOutAndItsShortenedRecordingReplaysIt) {
  const fs::path failures = work_ / "failures";
  ASSERT_EQ(
      Run("--random-player 5 --stuck-minutes 0.5 --seed 3 --shrink-runs 12 --failures \"" + failures.string() + "\""),
      5)
      << log_;
  std::smatch line;
  ASSERT_TRUE(std::regex_search(
      log_, line, std::regex("RANDOM-PLAYER FAILURE at [0-9.]+ min on GS_Trap \\(stuck\\)[^\n]*; recording [^\n]*")))
      << log_;
  EXPECT_NE(line.str().find("seed-3-short.rec"), std::string::npos) << line.str();
  EXPECT_NE(log_.find("random-player failures=1"), std::string::npos) << log_;

  // Fewer actions than the run took: the click that opens the trap is all it needs.
  const std::string shortActions = ReadFile(failures / "seed-3-short.actions");
  const std::string allActions = ReadFile(failures / "seed-3.actions");
  const auto count = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  EXPECT_LT(count(shortActions), count(allActions) - 1);
  EXPECT_GE(count(shortActions), 1);

  // Both recordings replay exactly from a copy of the starting folder and reach the trap.
  for (const char* recording : {"seed-3.rec", "seed-3-short.rec"}) {
    const fs::path user = work_ / (std::string("replay-user-") + recording);
    fs::copy(failures / "seed-3-start", user, fs::copy_options::recursive);
    EXPECT_EQ(Run("--user-dir \"" + user.string() + "\" --replay \"" + (failures / recording).string() + "\""), 0)
        << recording << "\n"
        << log_;
    EXPECT_NE(log_.find("screens_shown GS_Main GS_Trap"), std::string::npos) << recording << "\n" << log_;
  }
}

TEST_F(RandomPlayerRun, ARunThatHoldsLeavesNothingBehind) {
  // The trap cannot be reached when the stuck time is longer than the run.
  const fs::path failures = work_ / "failures";
  ASSERT_EQ(Run("--random-player 0.3 --seed 5 --failures \"" + failures.string() + "\""), 0) << log_;
  EXPECT_NE(log_.find("random-player virtual_minutes="), std::string::npos) << log_;
  EXPECT_NE(log_.find("random-player failures=0"), std::string::npos) << log_;
  EXPECT_FALSE(fs::exists(failures / "seed-5.rec"));
  EXPECT_FALSE(fs::exists(failures / "seed-5-start"));
}

}  // namespace
}  // namespace kestrelle
