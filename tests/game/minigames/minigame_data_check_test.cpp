// The data check "minigames": each minigame definition is judged by the control of its screen
// ("GS_MiniGame_" + its name), and data that leaves a board empty, unwinnable or over at once is
// named. The demo's sound definitions pass; each broken one is named with its fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "data/hier_storage.h"
#include "game/data_checks.h"
#include "support/widget_harness.h"

namespace kestrelle {
namespace {

// A minigame kind: the screen type, the control type placed on it, and that control's widget name.
struct Kind {
  const char* screen;
  const char* control;
  const char* controlName;
};

const Kind kPairs{"KestrelleGameScreenGameFindPairs", "KestrelleControlGameFindPairs", "control_game_find_pairs"};
const Kind kDiffs{"KestrelleGameScreenGameDiffs", "KestrelleControlGameDiffs", "control_game_diffs"};
const Kind kRemove{"KestrelleGameScreenGameRemoveItems", "KestrelleControlGameRemoveItems", "control_game_remove"};
const Kind kPath{"KestrelleGameScreenGamePath", "KestrelleControlGamePath", "control_game_path"};
const Kind kHurdle{"KestrelleGameScreenGameHurdle", "KestrelleControlGameHurdle", "control_game_hurdle"};
const Kind kRedundant{"KestrelleGameScreenGameRedundant", "KestrelleControlGameRedundant", "control_game_redundant"};
const Kind kPuzzle{"KestrelleGameScreenGamePuzzle", "KestrellControlGamePuzzle", "control_game_puzzle"};
const Kind kSatchel{"KestrelleGameScreenGameSatchel", "KestrelleControlGameSatchel", "control_game_satchel"};
const Kind kSquare{"KestrelleGameScreenGameSquare", "KestrelleControlGameSquare", "control_game_square"};

// The faults the check names for `definition` (a <minigame_def name="m">) shown by a screen of `kind`.
std::vector<std::string> Faults(const Kind& kind, const std::string& definition) {
  // The game classes must be registered before Create and before loading, or the screen and
  // control types would not resolve.
  testing::EnsureGameClassesRegistered();
  auto game = Create<TGame>();
  // The definitions live under GS_Main. The screen is named GS_MiniGame_m to match the definition
  // name "m" that Def always writes, so the check finds `kind`'s control.
  game->LoadFromStorage(LoadStorageFromString(
      R"(<game type="Game" name="g"><gamescreens>
    <gamescreen type="KestrelleGameScreenMain" name="GS_Main"><window/><minigame_defs>)" +
      definition + R"(</minigame_defs></gamescreen>
    <gamescreen type=")" +
      kind.screen + R"(" name="GS_MiniGame_m"><window><widgets><widget type=")" + kind.control + R"(" name=")" +
      kind.controlName + R"("/></widgets></window></gamescreen>
  </gamescreens></game>)"));
  std::vector<std::string> faults;
  // Every registered check named "minigames" is run. Each finding it reports is collected in the
  // order it is reported.
  for (const auto& [name, check] : DataChecks())
    if (name == "minigames")
      check({game, [&](DataFinding finding) {
               // Keeps only the path after its last '/', e.g. "minigame_def[m]". A path without
               // '/' gives npos + 1 == 0 and is kept whole.
               faults.push_back(finding.path.substr(finding.path.rfind('/') + 1) + ": " + finding.message);
             }});
  return faults;
}

// `params` goes into extraparams with backslashes between entries, as in "rows=1\\cols=2". `lists`
// is inserted raw as the definition's children.
std::string Def(const std::string& params, const std::string& lists = "") {
  return R"(<minigame_def name="m" extraparams=")" + params + R"(">)" + lists + "</minigame_def>";
}

// The `places` attribute and the `listed` count are set separately, so the two can disagree. All
// listed places are the same point (1, 1).
std::string Round(int number, int places, int listed) {
  std::string round =
      R"(<round name=")" + std::to_string(number) + R"(" places=")" + std::to_string(places) + R"("><places>)";
  for (int i = 0; i < listed; ++i) round += R"(<place x="1" y="1"/>)";
  return round + "</places></round>";
}

std::string Diffs(int count) {
  std::string diffs = "<diffs>";
  // Names d1 to d`count`, all in one group.
  for (int i = 1; i <= count; ++i) diffs += R"(<diff name="d)" + std::to_string(i) + R"(" groupname="group1"/>)";
  return diffs + "</diffs>";
}

std::string Paths(const std::vector<std::pair<int, int>>& cells) {
  std::string paths = "<paths>";
  for (auto [row, col] : cells)
    paths += R"(<path name=")" + std::to_string(row) + "_" + std::to_string(col) + R"(" path_type="line" path_row=")" +
             std::to_string(row) + R"(" path_col=")" + std::to_string(col) + R"("/>)";
  return paths + "</paths>";
}

std::string Hurdle(const std::vector<std::string>& starts) {
  std::string lists = "<objects>";
  for (size_t i = 0; i < starts.size(); ++i)
    lists += R"(<object name="o)" + std::to_string(i + 1) + R"(" init_place=")" + starts[i] + R"("/>)";
  // Always two places, p1 and p2, whose goals are o1 and o2, whatever objects are given.
  return lists + R"(</objects><places><place name="p1" goal="o1"/><place name="p2" goal="o2"/></places>)";
}

TEST(MinigameDataCheck, SoundDefinitionsPass) {
  // Round 2 lists six places but asks for 4. Four cards are enough, so this is not a fault.
  const std::string twoRounds = "<rounds>" + Round(1, 3, 3) + Round(2, 4, 6) + "</rounds>";
  const struct {
    const Kind& kind;
    std::string definition;
  } cases[] = {
      {kPairs, Def("rounds_cnt=2", twoRounds)},
      {kRedundant, Def("rounds_cnt=2", twoRounds)},
      {kDiffs, Def("diffs_cnt=2", Diffs(3))},
      {kRemove, Def("diffs_cnt=3", Diffs(3))},
      {kPath, Def("rows=1\\cols=2", Paths({{0, 0}, {0, 1}}))},
      {kHurdle, Def("", Hurdle({"p2", "p1"}))},
      {kPuzzle, Def("", R"(<elements><element name="e"/></elements>)")},
      {kSatchel, Def("rows=1\\cols=1")},
      // Square's board is its own: nothing in its definition can break it.
      {kSquare, Def("")},
  };
  for (const auto& c : cases) EXPECT_EQ(Faults(c.kind, c.definition), std::vector<std::string>{}) << c.definition;
}

TEST(MinigameDataCheck, EachBrokenDefinitionIsNamed) {
  // Every fault is named at the definition, which is the path's last segment followed by ": ".
  const std::string at = "minigame_def[m]: ";
  const struct {
    const Kind& kind;
    std::string definition;
    std::vector<std::string> faults;
  } cases[] = {
      {kPairs,
       Def("rounds_cnt=3", "<rounds>" + Round(1, 4, 1) + Round(2, 1, 4) + "</rounds>"),
       {"round \"1\" deals 1 pictures (\"places\" 4, 1 places listed): a pair needs two",
        "round \"2\" deals 1 pictures (\"places\" 1, 4 places listed): a pair needs two",
        "round \"3\" of the 3 in \"rounds_cnt\" is not defined (2 defined)"}},
      {kDiffs, Def("diffs_cnt=0", Diffs(2)), {"\"diffs_cnt\" is 0: the game would end as it starts"}},
      {kDiffs, Def("", Diffs(2)), {"\"diffs_cnt\" is missing: the game would end as it starts"}},
      {kRemove,
       Def("diffs_cnt=3", Diffs(2)),
       {"\"diffs_cnt\" is 3, more than the 2 diffs defined: the game cannot be won"}},
      {kPath, Def("rows=2\\cols=1", Paths({{0, 0}})), {"the cell 1_0 has no path: it would get a random piece"}},
      {kHurdle,
       Def("", Hurdle({"p1", "p1", "p9"})),
       {"object \"o2\": starts on \"p1\" as \"o1\" does", "object \"o3\": \"init_place\" names no place (\"p9\")",
        "place \"p2\": no object starts on it"}},
      {kRedundant,
       Def("rounds_cnt=0", "<rounds>" + Round(1, 3, 3) + "</rounds>"),
       {"\"rounds_cnt\" is 0: the game needs at least one round"}},
      {kRedundant,
       Def("rounds_cnt=2", "<rounds>" + Round(1, 3, 3) + "</rounds>"),
       {"round \"2\" of the 2 in \"rounds_cnt\" is not defined (1 defined)"}},
      {kPuzzle, Def(""), {"there are no elements: the game cannot be won"}},
      {kSatchel, Def("rows=0\\cols=4"), {"the satchel has no cells (\"rows\" 0, \"cols\" 4): nothing can be packed"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected;
    for (const std::string& fault : c.faults) expected.push_back(at + fault);
    EXPECT_EQ(Faults(c.kind, c.definition), expected) << c.definition;
  }
}

}  // namespace
}  // namespace kestrelle
