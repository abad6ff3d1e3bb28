/*
 * Provides pure helpers for Stamp that work on names, positions and comma-separated link texts,
 * never on widgets. LinkNames and NormalizeLinks parse and rebuild link lists, and StampJoinTarget
 * decides whether a join happens and where the neighbour goes. MergeStampLinks and IsStampSolved
 * update and test a map of links by piece name, and StampJoins tracks the joins under way by their
 * pair of names.
 */
#include "game/minigames/stamp/stamp_rules.h"

#include <algorithm>
#include <cmath>

#include "data/numbers.h"
#include "data/text_lists.h"

namespace kestrelle {

std::vector<std::string> LinkNames(const std::string& links) {
  std::vector<std::string> names;
  for (std::string& name : SplitTopLevel(links, ','))
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  return names;
}

std::string NormalizeLinks(const std::string& links) {
  std::string joined;
  for (const std::string& name : LinkNames(links)) joined += name + ",";
  return joined;
}

std::optional<std::pair<double, double>> StampJoinTarget(const StampPiece& p, const StampPiece& q) {
  // Only q's offset is rounded. With q at (205.5, 80) and stamp (100, 0), the offset is (106, 80),
  // since 105.5 rounds to even. A p with stamp (150, 0) lying at (258, 81) is then dx -2, dy -1
  // from its place, which is under 10, so q is sent to (100 + 108, 0 + 81) = (208, 81).
  const auto offsetX = static_cast<double>(RoundHalfEven(q.left - q.stampX));
  const auto offsetY = static_cast<double>(RoundHalfEven(q.top - q.stampY));
  const double dx = p.stampX + offsetX - p.left;
  const double dy = p.stampY + offsetY - p.top;
  if (std::sqrt(dx * dx + dy * dy) >= 10) return std::nullopt;
  return std::pair{q.stampX + (p.left - p.stampX), q.stampY + (p.top - p.stampY)};
}

void MergeStampLinks(std::map<std::string, std::string>& links, const std::string& carried, const std::string& moved) {
  std::string& a = links[carried];
  std::string& b = links[moved];
  a = NormalizeLinks(a + b);
  // b is built from the already merged a, so both hold the same names, only in different orders.
  b = NormalizeLinks(b + a);
  // Each side's group takes the union, so a chain joined piece by piece ends with one list.
  const auto spread = [&links](const std::string& self, const std::string& joined) {
    for (const std::string& name : LinkNames(links[self])) {
      if (name == self) continue;
      std::string& member = links[name];
      member = NormalizeLinks(member + joined);
    }
  };
  // Every other member of either group then takes the union too; any member missing from the map
  // is added to it by the indexing.
  spread(carried, NormalizeLinks(links[carried] + links[moved]));
  spread(moved, NormalizeLinks(links[moved] + links[carried]));
}

bool IsStampSolved(const std::map<std::string, std::string>& links) {
  // A piece holds every piece when its count of distinct names equals the map's size; an empty map
  // is never solved.
  return std::any_of(links.begin(), links.end(),
                     [&links](const auto& entry) { return LinkNames(entry.second).size() == links.size(); });
}

void StampJoins::Begin(const std::string& carried, const std::string& moved, std::vector<std::string> pieces) {
  joins_.push_back({carried, moved, std::move(pieces)});
}

void StampJoins::End(const std::string& carried, const std::string& moved) {
  const auto join =
      std::ranges::find_if(joins_, [&](const Join& j) { return j.carried == carried && j.moved == moved; });
  // Only the first matching join is removed; an unknown pair changes nothing.
  if (join != joins_.end()) joins_.erase(join);
}

bool StampJoins::Involves(const std::string& piece) const {
  return std::ranges::any_of(joins_,
                             [&](const Join& j) { return std::ranges::find(j.pieces, piece) != j.pieces.end(); });
}

}  // namespace kestrelle
