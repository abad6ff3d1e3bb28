#pragma once
// What must hold all along a random player's run, checked from outside the game: the player
// file after every save, the profile's money and progress, and bounded resources. Each check
// returns the lines of what broke (empty when everything holds).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrelle {

using ProfileParams = std::map<std::string, std::string>;

// The player profiles of a users file, by name.
struct PlayerFileRead {
  bool ok = false;
  std::string problem;  // why it could not be read
  std::map<std::string, ProfileParams> profiles;
};

// Deciphers and parses the players file's bytes with the records' key; a file that does not
// decipher, parse or hold its root element is not ok.
PlayerFileRead ReadPlayerProfiles(const std::string& bytes, const std::string& key, const std::string& rootName);

// The profile rules across saves: money is never negative and falls only during a purchase; a
// level's booked money and its expert flags never fall, nor "current_level"; and one save moves
// "current_level" on by one level at most (a level play is booked once). A profile that goes
// away (deleted) is forgotten.
class ProfileWatch {
 public:
  std::vector<std::string> Next(const std::map<std::string, ProfileParams>& profiles, bool purchaseAllowed);

 private:
  std::map<std::string, ProfileParams> last_;
};

// The names of damaged-file copies in the folder (the player files' ".damaged-" copies).
std::vector<std::string> DamagedCopies(const std::string& folder);

// The process's resident memory in bytes, when the system tells it.
std::optional<uint64_t> ResidentBytes();

}  // namespace kestrelle
