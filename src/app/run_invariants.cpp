/*
 * Reads the players file into profiles by name, checks each save's profiles against the previous
 * ones under the money and progress rules, and finds damaged-file copies and the process's
 * resident memory. ReadPlayerProfiles deciphers and parses the bytes, and its profiles feed
 * ProfileWatch::Next. Next keeps the previous save's profiles as its only state, so it must be
 * called once per save, in order. On the first call every profile is compared with empty params.
 */
#include "app/run_invariants.h"

#include <filesystem>
#include <fstream>

#include "data/hier_storage.h"
#include "data/os_files.h"
#include "records/player_file.h"
#include "records/record_files.h"

namespace kestrelle {

namespace {

// Returns the key's value as a whole number. It returns the fallback when the key is missing, the
// text is not a number, the number is out of range, or text follows the digits. For example, "12"
// gives 12 and "12x" gives the fallback.
int64_t Whole(const ProfileParams& params, const std::string& key, int64_t fallback) {
  auto found = params.find(key);
  if (found == params.end()) return fallback;
  try {
    size_t used = 0;
    int64_t value = std::stoll(found->second, &used);
    return used == found->second.size() ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// The keys whose value may never fall: the booked money of each level, as a number, and the
// expert flags, "yes" once won.
bool IsBookedMoney(const std::string& key) { return StartsWith(key, "level_total_money_"); }
bool IsExpertFlag(const std::string& key) {
  return StartsWith(key, "level_expert_time_") || StartsWith(key, "level_expert_patience_");
}

// Lines are appended to broken and never cleared, so one list collects the lines of every profile.
// A missing key counts as 0 on either side, and purchaseAllowed excuses only a fall of total
// money.
void CompareProfile(const std::string& name, const ProfileParams& before, const ProfileParams& now,
                    bool purchaseAllowed, std::vector<std::string>& broken) {
  const std::string who = "player \"" + name + "\": ";
  const int64_t money = Whole(now, "total_money", 0);
  const int64_t moneyBefore = Whole(before, "total_money", 0);
  if (money < 0) broken.push_back(who + "money is negative (" + std::to_string(money) + ")");
  if (money < moneyBefore && !purchaseAllowed)
    broken.push_back(who + "money fell from " + std::to_string(moneyBefore) + " to " + std::to_string(money) +
                     " outside a purchase");
  const int64_t level = Whole(now, "current_level", 0);
  const int64_t levelBefore = Whole(before, "current_level", 0);
  if (level < levelBefore)
    broken.push_back(who + "current_level fell from " + std::to_string(levelBefore) + " to " + std::to_string(level));
  // The levelBefore > 0 test lets the first save set any level. For example, 3 to 5 in one save is
  // reported, but 0 to 5 is not.
  if (level > levelBefore + 1 && levelBefore > 0)
    broken.push_back(who + "current_level moved from " + std::to_string(levelBefore) + " to " + std::to_string(level) +
                     " in one save");
  // Only keys present before are checked, so a new booked-money key or expert flag is never
  // reported. A booked key that disappears reads as 0, so it counts as a fall when its old value
  // was positive.
  for (const auto& [key, value] : before) {
    if (IsBookedMoney(key) && Whole(now, key, 0) < Whole(before, key, 0))
      broken.push_back(who + key + " fell from " + value + " to " + (now.contains(key) ? now.at(key) : "nothing"));
    if (IsExpertFlag(key) && value == "yes" && (!now.contains(key) || now.at(key) != "yes"))
      broken.push_back(who + key + " fell from yes to " + (now.contains(key) ? now.at(key) : "nothing"));
  }
}

}  // namespace

PlayerFileRead ReadPlayerProfiles(const std::string& bytes, const std::string& key, const std::string& rootName) {
  PlayerFileRead read;
  const std::string text = DecipherPlayerText(bytes, key);
  // An empty deciphered text is treated like one that does not parse.
  StorageRef root = text.empty() ? nullptr : LoadStorageFromString(text, "players file");
  if (!root) {
    read.problem = "the players file does not decipher into an XML document";
    return read;
  }
  if (root->GetNodeName() != rootName) {
    read.problem = "the players file's root is <" + root->GetNodeName() + ">, not <" + rootName + ">";
    return read;
  }
  const std::string profileElement(record_files::kUserProfileElement);
  const std::string paramsElement(record_files::kParamsElement);
  const std::string paramElement(record_files::kParamElement);
  for (int i = 0; i < root->GetChildCount(profileElement); ++i) {
    StorageRef profile = root->GetChild(profileElement, i);
    // Profiles with the same name share one entry, and later params overwrite earlier ones with
    // the same name.
    ProfileParams& params = read.profiles[ReadString(profile, "name")];
    // Only the first params list of a profile is read; a profile without one gets empty params.
    StorageRef list = profile->GetChildCount(paramsElement) > 0 ? profile->GetChild(paramsElement, 0) : nullptr;
    for (int p = 0; list && p < list->GetChildCount(paramElement); ++p) {
      StorageRef param = list->GetChild(paramElement, p);
      params[ReadString(param, "name")] = ReadString(param, "value");
    }
  }
  read.ok = true;
  return read;
}

std::vector<std::string> ProfileWatch::Next(const std::map<std::string, ProfileParams>& profiles,
                                            bool purchaseAllowed) {
  std::vector<std::string> broken;
  for (const auto& [name, params] : profiles) {
    auto before = last_.find(name);
    // A profile not seen before is compared with empty params, so the only lines it can produce
    // are about negative money or a negative level.
    CompareProfile(name, before == last_.end() ? ProfileParams{} : before->second, params, purchaseAllowed, broken);
  }
  // last_ is replaced as a whole, so a profile missing from this save is forgotten and is treated
  // as new if it comes back.
  last_ = profiles;
  return broken;
}

std::vector<std::string> DamagedCopies(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error opening or reading the folder ends the listing quietly with what was found so far; a
  // missing folder gives no names.
  for (std::filesystem::directory_iterator it(os::PathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = os::Utf8FromPath(it->path().filename());
    if (name.find(".damaged-") != std::string::npos) names.push_back(name);
  }
  return names;
}

std::optional<uint64_t> ResidentBytes() {
  // A file of the system's own: its size reads 0, so it is read as a stream.
  std::ifstream in("/proc/self/statm");
  uint64_t size = 0;
  uint64_t resident = 0;
  // statm's first two fields are the total and resident sizes in pages. A missing file or
  // unreadable numbers give nullopt.
  if (!(in >> size >> resident)) return std::nullopt;
  // For example, 1000 resident pages give 4,096,000 bytes.
  return resident * 4096;
}

}  // namespace kestrelle
