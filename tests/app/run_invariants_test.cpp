// The random player's rules that need no game: the profile rules across saves, and the pieces of
// shrinking a failing run.
#include "app/run_invariants.h"

#include <gtest/gtest.h>

#include "app/random_play_run.h"
#include "records/player_file.h"

namespace kestrelle {
namespace {

// Each case starts a fresh watch from the same four values, changes exactly one of them and saves
// again. It expects no break or exactly one break naming that change, so each rule is tested
// alone.
TEST(ProfileWatch, EachRuleBreaksOnItsOwnChange) {
  const ProfileParams start = {
      {"total_money", "100"}, {"current_level", "3"}, {"level_total_money_2", "80"}, {"level_expert_time_2", "yes"}};
  struct Case {
    const char* what;
    std::pair<const char*, const char*> change;
    bool purchase;
    const char* broken;  // a part of the line, "" when everything holds
  };
  const Case cases[] = {
      {"money rises", {"total_money", "150"}, false, ""},
      {"money spent in a purchase", {"total_money", "40"}, true, ""},
      {"money falls outside a purchase", {"total_money", "40"}, false, "money fell from 100 to 40"},
      {"money negative even in a purchase", {"total_money", "-5"}, true, "money is negative"},
      {"next level", {"current_level", "4"}, false, ""},
      {"level falls", {"current_level", "2"}, false, "current_level fell from 3 to 2"},
      {"two levels in one save", {"current_level", "5"}, false, "current_level moved from 3 to 5"},
      {"booked money rises", {"level_total_money_2", "90"}, false, ""},
      {"booked money falls", {"level_total_money_2", "70"}, false, "level_total_money_2 fell from 80 to 70"},
      {"expert flag lost", {"level_expert_time_2", "no"}, false, "level_expert_time_2 fell from yes to no"},
  };
  for (const Case& c : cases) {
    // A new watch per case keeps the values of one case from becoming the baseline of the next.
    ProfileWatch watch;
    // The first save has nothing before it to compare with, so it must never report a break.
    ASSERT_TRUE(watch.Next({{"Ann", start}}, false).empty()) << c.what;
    ProfileParams next = start;
    next[c.change.first] = c.change.second;
    // The purchase flag travels with the save: only money that falls during a purchase is allowed,
    // and it still may not go below zero.
    const std::vector<std::string> broken = watch.Next({{"Ann", next}}, c.purchase);
    // An empty expected part means every rule must hold after the change.
    if (std::string(c.broken).empty()) {
      EXPECT_TRUE(broken.empty()) << c.what << ": " << (broken.empty() ? "" : broken.front());
    } else {
      ASSERT_EQ(broken.size(), 1u) << c.what;
      // The expected part is matched as a substring, so the wording around "money fell from 100 to
      // 40" and the like may change without breaking the test.
      EXPECT_NE(broken.front().find(c.broken), std::string::npos) << c.what << ": " << broken.front();
    }
  }
}

// If Ann's old values (500 money, level 9) were kept after her profile vanished, the second Ann
// with 0 and level 1 would break both the money rule and the level rule; the test expects neither.
TEST(ProfileWatch, ANewOrDeletedProfileStartsAfresh) {
  ProfileWatch watch;
  EXPECT_TRUE(watch.Next({{"Ann", {{"total_money", "500"}, {"current_level", "9"}}}}, false).empty());
  // Ann deleted, then made again: her values begin anew.
  EXPECT_TRUE(watch.Next({}, false).empty());
  // This is a break only if the earlier values survived the empty save in between.
  EXPECT_TRUE(watch.Next({{"Ann", {{"total_money", "0"}, {"current_level", "1"}}}}, false).empty());
}

// The XML is enciphered with the same key it is read with, so a round trip must give back each
// profile's params keyed by the profile name.
TEST(ReadPlayerProfiles, ReadsEveryProfileAndRefusesWhatDoesNotDecipher) {
  const std::string xml =
      "<userprofiles current_user_profile_name=\"Ann\"><userprofile name=\"Ann\"><params>"
      "<param name=\"total_money\" value=\"120\"/></params></userprofile>"
      "<userprofile name=\"Bo\"><params><param name=\"current_level\" value=\"2\"/></params></userprofile>"
      "</userprofiles>";
  PlayerFileRead read =
      ReadPlayerProfiles(EncipherPlayerText(xml, "0123456789abcdef"), "0123456789abcdef", "userprofiles");
  // The reader's problem text is printed only when the read fails.
  ASSERT_TRUE(read.ok) << read.problem;
  EXPECT_EQ(read.profiles["Ann"]["total_money"], "120");
  EXPECT_EQ(read.profiles["Bo"]["current_level"], "2");
  // Text that is not hex fails the read.
  EXPECT_FALSE(ReadPlayerProfiles("not hex at all", "0123456789abcdef", "userprofiles").ok);
  // A well-enciphered document whose root is not the requested "userprofiles" fails the read too.
  EXPECT_FALSE(
      ReadPlayerProfiles(EncipherPlayerText("<other/>", "0123456789abcdef"), "0123456789abcdef", "userprofiles").ok);
}

// WithoutChunks splits the list into the given number of chunks and returns the list once per
// chunk, with that chunk left out. With five items in two chunks, the first chunk takes a, b and
// c, so leaving it out gives {d, e}.
TEST(Shrinking, ChunksAndSignatures) {
  const std::vector<std::string> items = {"a", "b", "c", "d", "e"};
  const auto halves = WithoutChunks(items, 2);
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_EQ(halves[0], (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ(halves[1], (std::vector<std::string>{"a", "b", "c"}));
  // At the finest, each list lacks one item; a granularity past the size is the finest.
  const auto singles = WithoutChunks(items, 9);
  ASSERT_EQ(singles.size(), 5u);
  EXPECT_EQ(singles[2], (std::vector<std::string>{"a", "b", "d", "e"}));
  // An empty list has no chunk to leave out.
  EXPECT_TRUE(WithoutChunks({}, 2).empty());

  // The signature keeps only the kind in parentheses and the screen, dropping the time and the
  // detail. Two failures of the same kind on the same screen then compare equal however the run
  // reached them.
  EXPECT_EQ(FailureSignature("RANDOM-PLAYER FAILURE at 12.5 min on GS_Trap (stuck): nothing changed"),
            "stuck on GS_Trap");
  EXPECT_EQ(FailureSignature("RANDOM-PLAYER FAILURE at 1.0 min on GS_Map (profile): player \"A\": money fell"),
            "profile on GS_Map");
}

}  // namespace
}  // namespace kestrelle
