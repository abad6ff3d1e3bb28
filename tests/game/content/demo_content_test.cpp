// The demo's shop content as the main menu of the demo loads it (its lists in files of their
// own): every list is there, every level lies in a shop's range and its level file loads; every
// minigame is reached from a level, has its screen and is offered by the bonus menu.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/class_registry.h"
#include "data/data_files.h"
#include "data/hier_storage.h"
#include "data/text_lists.h"
#include "game/content/kestrelle_level_def.h"
#include "game/content/level_items.h"
#include "game/content/minigame_defs.h"
#include "game/content/shop_content.h"
#include "game/content/shop_defs.h"
#include "game/content/station_defs.h"
#include "game/game_registration.h"
#include "support/widget_harness.h"

namespace kestrelle {
namespace {

const std::string kContent = std::string(KESTRELLE_SOURCE_DIR) + "/content/";

class DemoContent : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureClassesRegistered();
    if (!ClassRegistry::Instance().IsRegistered("KestrelleLevelDef")) RegisterGameClasses();
    // "data\shop\x.xml" of the program folder is content/shop/x.xml of the sources.
    SetDataFileReader([](const std::string& name) -> std::optional<std::string> {
      std::string path = name;
      for (char& c : path)
        if (c == '\\') c = '/';
      const std::string folder = "data/shop/";
      if (path.compare(0, folder.size(), folder) != 0) return std::nullopt;
      return ReadDataFileFromDisk(kContent + "shop/" + path.substr(folder.size()));
    });
    ClearOuterStorageCache();
    game_ = LoadStorageFromString(ReadDataFileFromDisk(kContent + "ini/Kestrelle.ini").value_or(""));
    ASSERT_NE(game_, nullptr);
    StorageRef screens = game_->GetChild("gamescreens", 0);
    for (int i = 0; screens && i < screens->GetChildCount("gamescreen"); ++i)
      if (ReadString(screens->GetChild("gamescreen", i), "type") == "KestrelleGameScreenMain")
        content_.Load(screens->GetChild("gamescreen", i));
  }
  void TearDown() override {
    SetDataFileReader({});
    ClearOuterStorageCache();
  }

  TShopContent content_;
  StorageRef game_;
};

TEST_F(DemoContent, EveryListIsThereAndEveryLevelHasAShopAndALevelFile) {
  for (const char* name : {"map_defs", "shop_defs", "level_def_refs", "station_defs", "dialog_defs", "action_item_defs",
                           "action_defs", "room_item_defs", "minigame_defs"}) {
    auto collection = content_.Get(name);
    ASSERT_NE(collection, nullptr) << name;
    EXPECT_GT(collection->GetCount(), 0) << name;
  }
  auto shops = std::dynamic_pointer_cast<TShopDefCollection>(content_.Get("shop_defs"));
  EXPECT_NE(shops->FindByName("ShopGarden"), nullptr);
  auto stations = std::dynamic_pointer_cast<TStationDefCollection>(content_.Get("station_defs"));
  EXPECT_EQ(stations->GetItem(2)->GetName(), "station_3");

  auto levels = std::dynamic_pointer_cast<TLevelDefRefCollection>(content_.Get("level_def_refs"));
  for (int i = 0; i < levels->GetCount(); ++i) {
    auto ref = levels->GetItem(i);
    SCOPED_TRACE("level " + ref->GetName());
    auto level = std::dynamic_pointer_cast<IKestrelleLevelDef>(ref->LoadLevelDef());
    ASSERT_NE(level, nullptr);
    EXPECT_GT(level->GetShopItems()->GetCount(), 0);
    if (ref->GetNumber() == 99) continue;  // the rules button's level stands outside the shops
    auto shop = shops->FindShopByLevel(ref->GetNumber());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ref->GetProperty("shop_name"), Variant(shop->GetName()));
  }
}

// Each shop brings its items in over its days: never fewer than six ordinary items, shelves that
// only grow, each day announcing exactly what is new to the shop, and the special item with its
// challenge line coming when the shop's last items do. The guided level keeps a shelf of its own.
TEST_F(DemoContent, EachShopBringsItsItemsInOverItsDays) {
  auto levels = std::dynamic_pointer_cast<TLevelDefRefCollection>(content_.Get("level_def_refs"));
  ASSERT_NE(levels, nullptr);
  auto names = [](const auto& items, bool special) {
    std::set<std::string> out;
    for (int i = 0; items && i < items->GetCount(); ++i)
      if (items->GetItem(i)->GetProperty("minigame").IsEmptyOrNull() != special)
        out.insert(items->GetItem(i)->GetName());
    return out;
  };
  auto joined = [](const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> out = a;
    out.insert(b.begin(), b.end());
    return out;
  };
  struct Day {
    int64_t level;
    std::set<std::string> shelf, specials;
  };
  std::map<std::string, std::vector<Day>> shops;
  for (int i = 0; i < levels->GetCount(); ++i) {
    auto ref = levels->GetItem(i);
    if (ref->GetNumber() == 99) continue;
    SCOPED_TRACE("level " + ref->GetName());
    auto level = std::dynamic_pointer_cast<IKestrelleLevelDef>(ref->LoadLevelDef());
    ASSERT_NE(level, nullptr);
    const std::set<std::string> ordinary = names(level->GetShopItems(), false);
    const std::set<std::string> specials = names(level->GetShopItems(), true);
    const std::set<std::string> shelf = joined(ordinary, specials);
    EXPECT_GE(ordinary.size(), 6U);
    std::vector<Day>& days = shops[ref->GetProperty("shop_name").ToString()];
    std::set<std::string> before = days.empty() ? std::set<std::string>{} : days.back().shelf;
    std::set<std::string> fresh;
    for (const std::string& item : shelf)
      if (!before.count(item)) fresh.insert(item);
    for (const std::string& item : before) EXPECT_TRUE(shelf.count(item)) << item << " left the shelves";
    EXPECT_EQ(joined(names(level->GetNewItems(), false), names(level->GetNewItems(), true)), fresh);
    // The challenge line asks only for what is on the shelves, and for every special item there.
    std::set<std::string> challenge;
    for (const std::string& id : SplitSemicolonList(ref->GetProperty("minigames").ToString())) challenge.insert(id);
    EXPECT_EQ(challenge, specials);
    EXPECT_EQ(ref->GetProperty("minigame_prob").ToInt(0) > 0, !specials.empty());
    days.push_back({ref->GetNumber(), shelf, specials});
  }
  EXPECT_EQ(shops.size(), 6U);
  for (const auto& [shop, days] : shops) {
    SCOPED_TRACE(shop);
    EXPECT_EQ(days.size(), 8U);
    ASSERT_FALSE(days.empty());
    EXPECT_FALSE(days.back().specials.empty()) << "the shop has a special item";
    EXPECT_LT(days.front().shelf.size(), days.back().shelf.size()) << "the shelves grow";
    for (size_t d = 0; d < days.size(); ++d) {
      if (!days[d].specials.empty() && (d == 0 || days[d - 1].specials.empty())) {
        EXPECT_EQ(days[d].shelf, days.back().shelf)
            << "the special item comes with the last items, level " << days[d].level;
      }
    }
  }
  // Level 1 hands the guided level to level 99, whose shelf holds the seed box and its challenge.
  EXPECT_EQ(levels->FindByNumber(1)->GetProperty("guided_level").ToInt(0), 99);
  auto guided = std::dynamic_pointer_cast<IKestrelleLevelDef>(levels->LoadLevelDef(99));
  ASSERT_NE(guided, nullptr);
  EXPECT_EQ(names(guided->GetShopItems(), true), std::set<std::string>{"seed_box"});
  EXPECT_EQ(levels->FindByNumber(99)->GetProperty("minigames").ToString(), "seed_box;");
}

// The difficulty table of the documents is the level list's: every level's goal, patience, expert
// time, VIP chance and challenge chance as the list has them.
TEST_F(DemoContent, TheDifficultyTableShowsTheLevelListsValues) {
  auto levels = std::dynamic_pointer_cast<TLevelDefRefCollection>(content_.Get("level_def_refs"));
  ASSERT_NE(levels, nullptr);
  std::istringstream doc(ReadDataFileFromDisk(std::string(KESTRELLE_SOURCE_DIR) + "/docs/difficulty.md").value_or(""));
  int rows = 0;
  for (std::string line; std::getline(doc, line);) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '|');) {
      const size_t first = cell.find_first_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
    // "| 12 | bakery 4 | …": an empty cell before the first bar, then the level's number.
    if (cells.size() < 10 || cells[1].empty() || !std::isdigit(static_cast<unsigned char>(cells[1][0]))) continue;
    auto ref = levels->FindByNumber(std::stoll(cells[1]));
    ASSERT_NE(ref, nullptr) << line;
    SCOPED_TRACE(line);
    EXPECT_EQ(cells[5], ref->GetProperty("client_goal").ToString());
    EXPECT_EQ(cells[6], ref->GetProperty("patience_rate").ToString());
    EXPECT_EQ(cells[7], ref->GetProperty("expert_time").ToString());
    EXPECT_EQ(cells[8], ref->GetProperty("generation_probability").ToString());
    EXPECT_EQ(cells[9], ref->GetProperty("minigame_prob").ToString());
    ++rows;
  }
  EXPECT_EQ(rows, 48);
}

// A minigame name without a definition or a screen is skipped in play without a word, and so is a
// definition that no level names or the bonus menu leaves out.
TEST_F(DemoContent, EveryMinigameIsReachedFromALevelAndTheBonusMenuAndHasItsScreen) {
  auto levels = std::dynamic_pointer_cast<TLevelDefRefCollection>(content_.Get("level_def_refs"));
  auto minigames = std::dynamic_pointer_cast<TMinigameDefCollection>(content_.Get("minigame_defs"));
  ASSERT_TRUE(levels && minigames);
  for (int i = 0; i < levels->GetCount(); ++i) {
    auto ref = levels->GetItem(i);
    const Variant minigame = ref->GetProperty("minigame");
    if (minigame.IsEmptyOrNull() || minigame.ToString().empty()) continue;
    SCOPED_TRACE("level " + ref->GetName());
    EXPECT_NE(minigames->FindByName(minigame.ToString()), nullptr);
  }

  std::set<std::string> screens;
  StorageRef list = game_->GetChild("gamescreens", 0);
  for (int i = 0; list && i < list->GetChildCount("gamescreen"); ++i)
    screens.insert(ReadString(list->GetChild("gamescreen", i), "name"));
  std::set<std::string> offered;
  StorageRef bonus = LoadStorageFromString(ReadDataFileFromDisk(kContent + "ini/screen_main_bonus.xml").value_or(""));
  ASSERT_NE(bonus, nullptr);
  StorageRef buttons = bonus->GetNodeByPath("window/widgets/widget[@name=level_buttons]/widgets");
  for (int i = 0; buttons && i < buttons->GetChildCount("widget"); ++i) {
    const std::string extra = ReadString(buttons->GetChild("widget", i), "extraparams");
    const size_t at = extra.find("minigame=");
    if (at != std::string::npos) offered.insert(extra.substr(at + 9, extra.find('\\', at) - at - 9));
  }

  EXPECT_EQ(static_cast<int>(offered.size()), minigames->GetCount());
  for (int i = 0; i < minigames->GetCount(); ++i) {
    const std::string name = minigames->GetItem(i)->GetName();
    SCOPED_TRACE("minigame " + name);
    EXPECT_GT(levels->FindLevelByMinigame(name), 0);
    EXPECT_TRUE(screens.count("GS_MiniGame_" + name));
    EXPECT_TRUE(offered.count(name));
  }
}

}  // namespace
}  // namespace kestrelle
