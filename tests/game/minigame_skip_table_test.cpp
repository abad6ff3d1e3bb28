// Every minigame of the demo, won as its own winning script wins it, with the skip button pressed
// at the moments where a skip must not count: while the board comes in (the button is held) and
// after the win (before the close button, and while the end scenario runs). In every row the
// completion screen shows the title and the money of a win, the level receives that money, and the
// run ends on the main menu (one completion screen, closed once). The third row of each minigame
// is the plain win through its close button (Remove Items, Find Pairs, the Differences and Odd One
// Out end without one).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo_run.h"
#include "read_file.h"

namespace kestrelle {
namespace {

namespace fs = std::filesystem;

enum class Skip { kWhileComingIn, kAfterTheWin, kNone };

struct Row {
  const char* minigame;  // the definition, shown on "GS_MiniGame_" + minigame
  const char* script;    // its winning script
  int bonus;
  Skip skip;
  bool roomOwner = false;  // the script needs the room owner's players file
};

// Ann, the room owner Remove Items is played over (see minigame_script_test).
const char* const kRoomOwner =
    R"(<userprofiles current_user_profile_name="Ann"><userprofile name="Ann"><params>)"
    R"(<param name="item_exists_flowers" value="yes"/><param name="item_exists_bicycle" value="yes"/>)"
    R"(<param name="item_exists_laptop" value="yes"/><param name="trophy_3_shops" value="yes"/>)"
    R"(</params></userprofile></userprofiles>)";

struct Line {
  int at = 0;
  std::string text;  // the whole line
  std::string command;
};

std::vector<Line> ReadScript(const fs::path& path) {
  std::vector<Line> lines;
  std::istringstream in(testing::ReadFile(path));
  for (std::string text; std::getline(in, text);) {
    Line line{0, text, {}};
    std::istringstream words(text);
    std::string at;
    if (words >> at && at == "at") {
      words >> line.at;
      std::getline(words >> std::ws, line.command);
    }
    lines.push_back(line);
  }
  return lines;
}

size_t Find(const std::vector<Line>& lines, const std::string& head, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].command.rfind(head, 0) == 0) return i;
  return lines.size();
}

Line At(int at, const std::string& command) { return {at, "at " + std::to_string(at) + " " + command, command}; }

// The winning script with the row's skips and the checks of the completion and the answer.
std::string RowScript(const Row& row) {
  std::vector<Line> lines = ReadScript(fs::path(KESTRELLE_SOURCE_DIR) / "tests" / "game" / "data" / row.script);
  const size_t show = Find(lines, "show GS_MiniGame_");
  const size_t money = Find(lines, "waitw moneyEarned", show);
  const size_t ok = Find(lines, "clickw button_ok", money);
  const size_t menu = Find(lines, "waitw button_options", ok);
  if (show == lines.size() || ok == lines.size() || menu == lines.size()) return {};
  const std::string bonus = std::to_string(row.bonus);
  const std::string answer = "answer:GS_MiniGame_" + std::string(row.minigame);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(menu) + 1,
               {At(lines[menu].at + 100, "expect " + answer + " minigame_bonus " + bonus),
                At(lines[menu].at + 100, "expect " + answer + " level_completed yes")});
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(ok), {At(lines[ok].at, "expect title text Well done!"),
                                                                 At(lines[ok].at, "expect moneyEarned text " + bonus)});
  const auto press = [](int at) {
    return std::vector<Line>{At(at, "expect button_skip enabled no"), At(at, "clickw button_skip")};
  };
  if (row.skip == Skip::kWhileComingIn) {
    // At once: the board has just begun to come in.
    const std::vector<Line> skip = press(lines[show].at);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(show) + 1, skip.begin(), skip.end());
  } else if (row.skip == Skip::kAfterTheWin) {
    const size_t close = Find(lines, "clickw button_close", show);
    if (close < money) {
      // Beside the close button, and again once it is pressed and the end scenario runs.
      std::vector<Line> skip = press(lines[close].at);
      skip.push_back(lines[close]);
      skip.push_back(At(lines[close].at + 100, "clickw button_skip"));
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(close));
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(close), skip.begin(), skip.end());
    } else {
      // Just before the script waits for the completion screen: the end scenario runs.
      const std::vector<Line> skip = press(lines[money].at);
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(money), skip.begin(), skip.end());
    }
  }
  std::string text;
  for (const Line& line : lines) text += line.text + "\n";
  return text;
}

class MinigameSkipTable : public testing::DemoRun, public ::testing::WithParamInterface<Row> {};

TEST_P(MinigameSkipTable, OneCompletionWithTheMoneyOfAWin) {
  const std::string script = RowScript(GetParam());
  ASSERT_FALSE(script.empty()) << GetParam().script << " has no show, completion or main menu";
  std::ofstream(work_ / "row.script") << script;
  if (GetParam().roomOwner) WritePlayers(kRoomOwner);
  EXPECT_EQ(Play((work_ / "row.script").string(), 5), 0) << Log() << "\n" << script;
}

std::vector<Row> Rows() {
  const struct {
    const char* minigame;
    const char* script;
    int bonus;
    bool roomOwner;
  } games[] = {
      {"pairs", "find_pairs_completed.script", 50, false},   {"diffs", "diffs_found.script", 60, false},
      {"puzzle", "puzzle_completed.script", 70, false},      {"satchel", "satchel_packed.script", 80, false},
      {"remove", "remove_items_completed.script", 90, true}, {"redundant", "redundant_completed.script", 100, false},
      {"square", "square_completed.script", 110, false},     {"yang", "yang_completed.script", 120, false},
      {"hurdle", "hurdle_completed.script", 130, false},     {"path", "path_completed.script", 140, false},
      {"stamp", "stamp_completed.script", 150, false},
  };
  std::vector<Row> rows;
  for (const auto& g : games)
    for (Skip skip : {Skip::kWhileComingIn, Skip::kAfterTheWin, Skip::kNone})
      rows.push_back({g.minigame, g.script, g.bonus, skip, g.roomOwner});
  return rows;
}

// "pairs_skip_while_coming_in", "pairs_skip_after_the_win", "pairs_won", ...
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  static const char* const kSkips[] = {"skip_while_coming_in", "skip_after_the_win", "won"};
  return std::string(info.param.minigame) + "_" + kSkips[static_cast<int>(info.param.skip)];
}

INSTANTIATE_TEST_SUITE_P(Demo, MinigameSkipTable, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
}  // namespace kestrelle
