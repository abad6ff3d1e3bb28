// A save that fails, end to end on the demo: the runner makes every write of a player file fail
// as a full disk would (--fail-writes-until), the game tells the player once, tries again at
// every later save, and offers to try again on the way out; the files already there stay.

#include <filesystem>

#include "demo_run.h"

namespace kestrelle {
namespace {

using FailedSave = testing::DemoRun;

constexpr const char* kAnn = R"(<userprofiles current_user_profile_name="Ann"><userprofile name="Ann"><params>)"
                             R"(<param name="show_history" value="yes"/><param name="total_money" value="420"/>)"
                             R"(</params></userprofile></userprofiles>)";

TEST_F(FailedSave, ToldOnceOfferedAgainAtTheCloseButtonAndTheOldFileKept) {
  WritePlayers(kAnn);
  const std::string before = testing::ReadFile(work_ / "user" / "users.dat");
  ASSERT_EQ(Play("save_failed_told.script", 7, "--fail-writes-until 999999"), 0) << Log();
  EXPECT_EQ(testing::ReadFile(work_ / "user" / "users.dat"), before) << "the players file as it was";
  EXPECT_FALSE(std::filesystem::exists(work_ / "user" / "options.dat"));
  EXPECT_NE(Log().find("users.dat: could not be written"), std::string::npos) << Log();
}

TEST_F(FailedSave, TheWayOutWritesEverythingOnceThereIsRoom) {
  ASSERT_EQ(Play("save_failed_retried.script", 7, "--fail-writes-until 15000"), 0) << Log();
  const std::string users = DecipherFromHex(record_files::kUsersKey, testing::ReadFile(work_ / "user" / "users.dat"));
  EXPECT_NE(users.find("<userprofile name=\"Ann\""), std::string::npos) << users;
  EXPECT_TRUE(std::filesystem::exists(work_ / "user" / "options.dat"));
}

}  // namespace
}  // namespace kestrelle
