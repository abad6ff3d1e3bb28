/*
 * Checks minigame definitions, one function per kind of minigame, each returning its faults as
 * readable lines and an empty list when the data holds. Small helpers read a property as text or
 * as a whole number, and give nothing where the property is missing or not a number. RoundFaults
 * walks the rounds named "1" to "rounds_cnt" and lets a caller add the faults of each round that
 * exists. Every list a definition hands out (rounds, diffs, paths, objects, places, elements) may
 * be null, and null is read as empty.
 */
#include "game/minigames/minigame_def_faults.h"

#include <algorithm>
#include <map>

#include "game/minigames/find_pairs/find_pairs_board.h"
#include "game/minigames/variant_numbers.h"

namespace kestrelle {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// An empty or null property reads as the empty string rather than the text of an empty variant.
std::string Text(TPropertyObject& object, const std::string& key) {
  const Variant value = object.GetProperty(key);
  return value.IsEmptyOrNull() ? std::string() : value.ToString();
}

// A whole number of the definition; none when it is missing or no number.
std::optional<int64_t> Count(TMinigameDef& definition, const std::string& key) {
  int64_t value = 0;
  if (!VariantToInt(definition.GetProperty(key), value)) return std::nullopt;
  return value;
}

// "rounds_cnt" from 1, and each round "1" .. "rounds_cnt" defined; `check` adds the faults of a
// round that exists.
template <class CheckRound>
DefFaults RoundFaults(TMinigameDef& definition, const CheckRound& check) {
  DefFaults faults;
  const std::optional<int64_t> rounds = Count(definition, "rounds_cnt");
  // A missing count or one below 1 gives a single fault and stops there, so no round is looked up;
  // e.g. "rounds_cnt" 0 gives "\"rounds_cnt\" is 0: the game needs at least one round".
  if (!rounds || *rounds < 1) {
    faults.push_back(Quoted("rounds_cnt") + " is " + (rounds ? std::to_string(*rounds) : "missing") +
                     ": the game needs at least one round");
    return faults;
  }
  auto list = definition.GetRounds();
  // This count is only for the message. It includes rounds whose names are not "1" to
  // "rounds_cnt", which the loop never matches. E.g. "rounds_cnt" 3 with rounds "1" and "3" gives
  // one fault for "2", saying "(2 defined)".
  const int defined = list ? list->GetCount() : 0;
  for (int64_t k = 1; k <= *rounds; ++k) {
    auto round = list ? list->GetItemByName(std::to_string(k)) : nullptr;
    if (!round)
      faults.push_back("round " + Quoted(std::to_string(k)) + " of the " + std::to_string(*rounds) +
                       " in \"rounds_cnt\" is not defined (" + std::to_string(defined) + " defined)");
    else
      check(*round, faults);
  }
  return faults;
}

}  // namespace

DefFaults FindPairsDefFaults(TMinigameDef& definition) {
  return RoundFaults(definition, [](TMinigameDefRound& definitionRound, DefFaults& faults) {
    FindPairsRound round;
    // Only counts reach FindPairsPlaces: "places" from the round, and a place list sized to the
    // places listed, with its entries left default.
    round.places = static_cast<int32_t>(IntOf(definitionRound.GetProperty("places")));
    auto places = definitionRound.GetPlaces();
    round.placeList.resize(places ? static_cast<size_t>(places->GetCount()) : 0);
    if (FindPairsPlaces(round) < 2)
      faults.push_back("round " + Quoted(definitionRound.GetName()) + " deals " +
                       std::to_string(FindPairsPlaces(round)) + " pictures (\"places\" " +
                       std::to_string(round.places) + ", " + std::to_string(round.placeList.size()) +
                       " places listed): a pair needs two");
  });
}

DefFaults PatchDefFaults(TMinigameDef& definition) {
  const std::optional<int64_t> count = Count(definition, "diffs_cnt");
  auto diffs = definition.GetDiffs();
  const int64_t defined = diffs ? diffs->GetCount() : 0;
  // Three faults are checked in order (missing, below 1, above the diffs defined) and only the
  // first one met is returned. E.g. "diffs_cnt" 7 with 5 diffs defined gives the "cannot be won"
  // line, while a count equal to the diffs defined passes.
  if (!count) return {Quoted("diffs_cnt") + " is missing: the game would end as it starts"};
  if (*count < 1) return {Quoted("diffs_cnt") + " is " + std::to_string(*count) + ": the game would end as it starts"};
  if (*count > defined)
    return {Quoted("diffs_cnt") + " is " + std::to_string(*count) + ", more than the " + std::to_string(defined) +
            " diffs defined: the game cannot be won"};
  return {};
}

DefFaults PathDefFaults(TMinigameDef& definition) {
  DefFaults faults;
  // A missing or non-numeric size counts as 0. The cell loop below then runs no times, so an empty
  // board gives only the "no cells" fault.
  const int64_t rows = Count(definition, "rows").value_or(0);
  const int64_t cols = Count(definition, "cols").value_or(0);
  if (rows < 1 || cols < 1)
    faults.push_back("the board has no cells (\"rows\" " + std::to_string(rows) + ", \"cols\" " + std::to_string(cols) +
                     ")");
  auto paths = definition.GetPaths();
  // Each cell of the grid is checked, so "rows" 2 and "cols" 3 with no paths list give six faults,
  // for cells 0_0 to 1_2.
  for (int64_t row = 0; row < rows; ++row)
    for (int64_t col = 0; col < cols; ++col)
      if (!paths || !paths->FindByCell(row, col))
        faults.push_back("the cell " + std::to_string(row) + "_" + std::to_string(col) +
                         " has no path: it would get a random piece");
  return faults;
}

DefFaults HurdleDefFaults(TMinigameDef& definition) {
  DefFaults faults;
  auto objects = definition.GetObjects();
  auto places = definition.GetPlaces();
  std::map<std::string, std::string> startsOn;  // place → the first object starting on it
  for (int i = 0; objects && i < objects->GetCount(); ++i) {
    auto object = objects->GetItem(i);
    if (!object) continue;
    const std::string place = Text(*object, "init_place");
    const std::string where = "object " + Quoted(object->GetName()) + ": ";
    // An object whose place does not exist is reported and never enters startsOn. The first object
    // on a place owns it, and each later one is reported with the name of that first object.
    if (!places || !places->GetItemByName(place))
      faults.push_back(where + "\"init_place\" names no place (" + Quoted(place) + ")");
    else if (auto [at, added] = startsOn.emplace(place, object->GetName()); !added)
      faults.push_back(where + "starts on " + Quoted(place) + " as " + Quoted(at->second) + " does");
  }
  // Places are checked only after all objects are read, so a place named only by objects with
  // faults still counts as started on.
  for (int i = 0; places && i < places->GetCount(); ++i)
    if (auto place = places->GetItem(i); place && !startsOn.contains(place->GetName()))
      faults.push_back("place " + Quoted(place->GetName()) + ": no object starts on it");
  return faults;
}

DefFaults RedundantDefFaults(TMinigameDef& definition) {
  // No per-round rule: only "rounds_cnt" and the existence of each of its rounds are checked.
  return RoundFaults(definition, [](TMinigameDefRound&, DefFaults&) {});
}

DefFaults ElementsDefFaults(TMinigameDef& definition) {
  auto elements = definition.GetElements();
  // A null list and an empty one give the same single fault.
  if (elements && elements->GetCount() > 0) return {};
  return {"there are no elements: the game cannot be won"};
}

DefFaults SatchelDefFaults(TMinigameDef& definition) {
  const int64_t rows = Count(definition, "rows").value_or(0);
  const int64_t cols = Count(definition, "cols").value_or(0);
  // Both sizes must be at least 1; a missing one counts as 0 in the message.
  if (rows >= 1 && cols >= 1) return {};
  return {"the satchel has no cells (\"rows\" " + std::to_string(rows) + ", \"cols\" " + std::to_string(cols) +
          "): nothing can be packed"};
}

}  // namespace kestrelle
