/*
 * Builds and plays rounds of a find-the-pair game. GenerateFindPairsRound lays out one element per
 * place, and exactly one element repeats the `idx` of another, so that pair is the answer.
 * FindPairsBoard holds the round counter and the current selection. Click compares two picks by
 * `idx` and then blocks further clicks (`waiting_`) until SetElements or Reshuffle supplies the
 * next layout. Start must run first to set the round count.
 */
#include "game/minigames/find_pairs/find_pairs_board.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "data/random.h"

namespace kestrelle {
namespace {

// Keeps empty pieces: "" gives one empty name, "a,,b" gives "a", "" and "b".
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

// An index outside the list gives an empty name.
std::string NameAt(const std::vector<std::string>& names, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
}

}  // namespace

// The requested count is capped by the listed places and never negative. For example, 6 places
// with 4 listed gives 4.
int32_t FindPairsPlaces(const FindPairsRound& round) {
  const auto listed = static_cast<int32_t>(std::min<size_t>(round.placeList.size(), INT32_MAX));
  return std::max(std::min(round.places, listed), 0);
}

std::vector<FindPairsElement> GenerateFindPairsRound(const FindPairsRound& round) {
  std::vector<FindPairsElement> elements;
  const int32_t places = FindPairsPlaces(round);
  if (places < 2) return elements;
  // The element at position `pairIndex` is the copy; the others get numbers 1, 2, … in order.
  const int32_t pairIndex = Random(places) + 1;
  std::vector<std::string> names;
  int32_t specific = 0;
  if (round.specificResource) {
    names = SplitNames(round.resourceName);
    specific = Random(static_cast<int32_t>(names.size()));
  }
  int32_t single = 1;
  int32_t listPosition = 0;
  for (int32_t i = 1; i <= places; ++i) {
    FindPairsElement element;
    if (i == pairIndex) {
      // The copy takes the `idx` and resource of the single numbered `copied`, so those two form
      // the pair.
      const int32_t copied = Random(places - 1) + 1;
      element.name = std::to_string(copied) + "_pair";
      element.resourceName =
          round.specificResource ? NameAt(names, specific) : round.resourceName + std::to_string(copied);
      // In specific mode the single at list position `specific` has `idx` specific+1 and the same
      // resource name, so it matches this copy.
      element.idx = round.specificResource ? specific + 1 : copied;
    } else {
      element.name = std::to_string(single);
      element.idx = single;
      element.resourceName =
          round.specificResource ? NameAt(names, listPosition) : round.resourceName + std::to_string(single);
      ++single;
      ++listPosition;
    }
    const int32_t tilt = Random(round.angleRange);
    element.angle = Random(2) == 0 ? tilt : -tilt;
    element.left = round.placeList[static_cast<size_t>(i - 1)].first;
    element.top = round.placeList[static_cast<size_t>(i - 1)].second;
    elements.push_back(std::move(element));
  }
  return elements;
}

// Only positions are swapped; names, indices and angles stay with their elements. An empty vector
// is left as it is.
void ReshuffleFindPairs(std::vector<FindPairsElement>& elements) {
  const auto count = static_cast<int32_t>(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    FindPairsElement& other = elements[static_cast<size_t>(Random(count))];
    std::swap(elements[i].left, other.left);
    std::swap(elements[i].top, other.top);
  }
}

void FindPairsBoard::Start(int32_t rounds) {
  round_ = 1;
  rounds_ = rounds;
  selected_.reset();
  waiting_ = false;
  elements_.clear();
}

void FindPairsBoard::SetElements(std::vector<FindPairsElement> elements) {
  elements_ = std::move(elements);
  selected_.reset();
  waiting_ = false;
}

void FindPairsBoard::Reshuffle() {
  ReshuffleFindPairs(elements_);
  waiting_ = false;
}

FindPairsBoard::Outcome FindPairsBoard::Click(size_t index) {
  if (waiting_) return Outcome::kIgnored;
  // A first pick, or a stale selection, just selects.
  if (!selected_ || *selected_ >= elements_.size() || index >= elements_.size()) {
    selected_ = index;
    return Outcome::kSelected;
  }
  const size_t first = *selected_;
  selected_.reset();
  if (first == index) return Outcome::kDeselected;
  // Any two distinct picks block clicks until the board gets new or reshuffled elements, whether
  // they match or not.
  waiting_ = true;
  if (elements_[first].idx != elements_[index].idx) return Outcome::kWrongPair;
  // A definition without rounds ends at its first pair.
  if (round_ >= rounds_) return Outcome::kGameWon;
  ++round_;
  return Outcome::kRoundWon;
}

// Returns whether a selection was dropped; while blocked it does nothing.
bool FindPairsBoard::ClickBeside() {
  if (waiting_) return false;
  const bool had = selected_.has_value();
  selected_.reset();
  return had;
}

}  // namespace kestrelle
