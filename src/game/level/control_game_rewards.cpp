// The level control's reward side: bonuses left by happy VIP clients, the tools the player spends
// during a level, coins, the start-of-level tips and once-per-profile hints, and the results.

#include <cmath>
#include <utility>

#include "app/game_screen_interface.h"
#include "data/numbers.h"
#include "data/random.h"
#include "data/text_lists.h"
#include "game/content/kestrelle_level_def.h"
#include "game/content/level_def_refs.h"
#include "game/content/shop_defs.h"
#include "game/level/bonus_draws.h"
#include "game/level/combos.h"
#include "game/level/control_game_main.h"
#include "game/level/level_codes.h"
#include "game/level/level_results.h"
#include "game/level/shop_station.h"
#include "records/user_profiles.h"

namespace kestrelle {

namespace {

// Each coin taken starts this many flying-coin scenarios; flight k starts 5·k px right of and
// below the coin, with its clock set 100·k ms back, so k = 3 starts at (x + 15, y + 15) with
// "currenttime" -300.
constexpr int kFlyingCoins = 8;
constexpr int32_t kFlyingCoinDelayMs = 100;
// Where a flight leaves or reaches a station, and reaches a tool slot.
constexpr double kStationSpotX = 110;
constexpr double kStationSpotY = 55;
constexpr double kToolSpotX = 30;
constexpr double kToolSpotY = 20;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

struct Spot {
  double x = 0;
  double y = 0;
};

// Where flights to and from a tool slot end and start.
Spot ToolSpot(const ControlToolsRef& tools, const WidgetRef& tool) {
  // The offsets add up: with the tools control at (600, 10) and the tool at (40, 0) inside it, the
  // spot is (670, 30). Without a tools control or a tool, the spot is taken from what remains.
  Spot spot{kToolSpotX, kToolSpotY};
  if (tools) spot = {spot.x + tools->GetLeft(), spot.y + tools->GetTop()};
  if (tool) spot = {spot.x + tool->GetLeft(), spot.y + tool->GetTop()};
  return spot;
}

// The station must not be null, since it is used directly.
Spot StationSpot(const ShopStationRef& station) {
  return {station->GetLeft() + kStationSpotX, station->GetTop() + kStationSpotY};
}

// An item at (100, 200) sized 50 × 30 has its centre at (125, 215).
Spot ItemCentre(const WidgetRef& item) {
  return {item->GetLeft() + item->GetWidth() / 2.0, item->GetTop() + item->GetHeight() / 2.0};
}

// One target of a tool: the shelf item of an order line, or a station with its client.
struct ToolTarget {
  WidgetRef item;
  ShopStationRef station;
};

}  // namespace

// --- Profile ---

ProfileValues TKestrelleControlGameMain::ProfileSnapshot() {
  // Every profile param is copied as name and text. With no profile or no params the snapshot
  // stays empty, so reads from it fall back to their defaults.
  ProfileValues values;
  auto profile = CurrentProfile();
  ParamsRef params = profile ? profile->GetParams() : nullptr;
  for (int i = 0; params && i < params->GetCount(); ++i)
    if (ParamRef param = params->GetParam(Variant(i))) values.Set(param->GetName(), param->GetValue().ToString());
  return values;
}

void TKestrelleControlGameMain::ApplyToProfile(const ProfileWrites& writes) {
  auto profile = CurrentProfile();
  // With no profile or no writes, nothing is written and nothing is saved. Otherwise the profiles
  // are saved once, after all the writes.
  if (!profile || writes.empty()) return;
  for (const ProfileWrite& write : writes) profile->GetParams()->SetValue(write.key, write.value);
  SaveProfiles();
}

OwnedTools TKestrelleControlGameMain::ListProfileTools() { return kestrelle::ListProfileTools(ProfileSnapshot()); }

void TKestrelleControlGameMain::ShowStartTips() {
  const ProfileValues profile = ProfileSnapshot();
  const std::string toolTip = profile.Text("show_tool_tip");
  // A pending tool tip takes priority. The coin hint shows only when there is no tool tip, from
  // level 2 on, and once per profile: "yes" is written before the notification, so later starts
  // skip it.
  if (!toolTip.empty()) {
    ParamsRef params = CreateParams();
    params->SetValue("tool_tip", toolTip);
    Notify(level_codes::kShowToolTip, params);
  } else if (levelNumber_ >= 2 && profile.Text("show_coin_hint", "no") == "no") {
    ApplyToProfile({{"show_coin_hint", "yes"}});
    Notify(level_codes::kShowCoinHint, CreateParams());
  }
}

// --- Bonuses ---

void TKestrelleControlGameMain::GenerateBonus(const ShopStationRef& station) {
  // Each tool type the tools control lists is weighted by the level parameter of the same name,
  // and DrawBonusType picks one. An empty pick leaves the station without a bonus and counts
  // nothing.
  ControlToolsRef tools = ToolsControl();
  if (!station || !tools) return;
  NamedWeights weights;
  for (const std::string& type : SplitSemicolonList(tools->GetToolsList()))
    weights.emplace_back(type, LevelParam(type).ToInt());
  const std::string type = DrawBonusType(weights);
  if (type.empty()) return;
  const double seconds = LevelParam("bonus_time").ToDouble();
  ParamsRef params = CreateParams();
  params->SetValue("type", type);
  // "start_time" is in milliseconds: a "bonus_time" of 7.5 gives 7500.
  params->SetValue("start_time", Variant(seconds * 1000));
  WidgetRef bonus = CreateWidget("bonus", params);
  if (!bonus) return;
  station->SetBonus(bonus, seconds);
  bonus->SetVisible(true);
  // The counter only counts a bonus whose widget was made and handed to the station.
  AddCounter(kBonusesGenerated, 1);
  ShowBonusHintOnce();
}

void TKestrelleControlGameMain::ShowBonusHintOnce() {
  // Shown from level 5 on and once per profile. The flag is written before the hint restarts.
  if (levelNumber_ < 5 || ProfileSnapshot().Text("show_bonus_hint", "no") != "no") return;
  ApplyToProfile({{"show_bonus_hint", "yes"}});
  if (WidgetRef hint = ScreenWidget("bonus_hint")) hint->Restart();
}

void TKestrelleControlGameMain::CollectBonus(const ShopStationRef& station, bool withSound) {
  // With no station, or no bonus on it, nothing is added, counted or played.
  WidgetRef bonus = station ? station->RemoveBonus() : nullptr;
  if (!bonus) return;
  const std::string type = bonus->GetProperty("type").ToString();
  ControlToolsRef tools = ToolsControl();
  if (tools) {
    ParamsRef params = CreateParams();
    params->SetValue("type", type);
    // The tool use is added before any flight is started, and it is added even when the bonus type
    // has no flight.
    tools->HandleEvent(level_codes::kAddToolUse, params);
  }
  // The flight scenario and the counter it bumps depend on the type. With no scenario, neither
  // runs, but the bonus still counts as collected below.
  const BonusFlight flight = FlightForCollectedBonus(type);
  if (!flight.scenario.empty()) {
    const Spot from = StationSpot(station);
    const Spot to = ToolSpot(tools, tools ? tools->GetTool(type) : nullptr);
    ParamsRef params = CreateParams();
    // The flight is named after the station and the type, e.g. a station "s1" with type "Ice_1"
    // gives "s1_Ice_1".
    params->SetValue("name", station->GetName() + "_" + type);
    params->SetValue("type", type);
    params->SetValue("init_x", Variant(from.x));
    params->SetValue("init_y", Variant(from.y));
    params->SetValue("end_x", Variant(to.x));
    params->SetValue("end_y", Variant(to.y));
    StartScenario(flight.scenario, params);
    AddCounter(flight.counter, 1);
  }
  if (withSound) PlayLevelSound("sound_bonus_click");
  AddCounter(kBonusesCollected, 1);
}

// --- Tools ---

void TKestrelleControlGameMain::UseTool(const ParamsRef& params, int phase) {
  if (!params) return;
  // A flight's report carries the tool back as "type" and "name"; its own copies are read first.
  const auto value = [&](const char* own, const char* reported) {
    const std::string text = phase == 2 ? params->GetValue(own, Variant("")).ToString() : std::string();
    return text.empty() ? params->GetValue(reported, Variant("")).ToString() : text;
  };
  const std::string type = value("tooltype", "type");
  const std::string toolName = value("toolname", "name");
  // Tool "A" of type "Hint_1" gives the key "A_Hint_1". Phase 1 files this key and phase 2 removes
  // it, so the effect runs once per use.
  const std::string useKey = toolName + "_" + type;
  if (phase == 2) {
    // Every flight but the first target's is silent; one that reports anyway is ignored here.
    if (pendingToolUses_.erase(useKey) == 0) return;
  }

  // The targets, found anew in each phase.
  std::vector<ToolTarget> targets;
  const std::vector<ShopStationRef> stations = Stations();
  size_t activeStation = 0;
  ShopClientRef active = ActiveClient(&activeStation);
  // These are the unsolved items of the active client's order; the list is empty when no client is
  // active.
  std::vector<std::string> unsolved =
      active ? SplitSemicolonList(active->GetOrderItemIds(true)) : std::vector<std::string>();
  if (type == "Hint_1" && !unsolved.empty()) {
    std::string line;
    if (phase == 1) {
      // Phase 1 picks one unsolved line at random and keeps it, so the hint that lands points at
      // the line the flight was aimed at.
      line = unsolved[static_cast<size_t>(Random(static_cast<int32_t>(unsolved.size())))];
      hintLine_ = line;
    } else if (const std::optional<std::string> shown = HintLineToShow(hintLine_, unsolved)) {
      line = *shown;
    }
    if (WidgetRef item = ShopItemById(line)) targets.push_back({item, nullptr});
  } else if (type == "Hint_2") {
    for (const std::string& line : unsolved)
      if (WidgetRef item = ShopItemById(line)) targets.push_back({item, nullptr});
  } else if (type == "Ice_1") {
    // Ice_1 targets only the active client's station.
    if (active) targets.push_back({nullptr, stations[activeStation]});
  } else if (type == "Heart_1" || type == "Heart_2") {
    // The list runs parallel to the stations, with no value where a station has no client, so the
    // index LowestPatienceClient returns is a station index.
    std::vector<std::optional<double>> patience;
    for (const ShopStationRef& station : stations) {
      ShopClientRef client = station->GetClient();
      patience.push_back(client ? std::optional<double>(client->GetProperty("client_patience").ToDouble())
                                : std::nullopt);
    }
    if (const std::optional<size_t> lowest = LowestPatienceClient(patience))
      targets.push_back({nullptr, stations[*lowest]});
  } else if (type == "Ice_2" || type == "Heart_3") {
    // Ice_2 and Heart_3 target every station that has a client.
    for (const ShopStationRef& station : stations)
      if (station->GetClient()) targets.push_back({nullptr, station});
  }
  // With no target, phase 1 starts no flight and spends nothing. In phase 2 the key is already
  // erased, so the use ends without effect.
  if (targets.empty()) return;

  if (phase == 2) {
    for (const ToolTarget& target : targets) {
      if (target.item) {
        const Spot centre = ItemCentre(target.item);
        const double width = target.item->GetWidth();
        const double height = target.item->GetHeight();
        ParamsRef hint = CreateParams();
        hint->SetValue("name", target.item->GetName());
        hint->SetValue("anchor_left", Variant(centre.x));
        hint->SetValue("anchor_top", Variant(centre.y));
        // The hint circle's radius is half the item's diagonal: a 60 × 80 item gives 50.
        hint->SetValue("radius", Variant(std::sqrt(width * width + height * height) / 2));
        StartScenario("ps_hint", hint);
      } else if (ShopClientRef client = target.station->GetClient()) {
        // Ice types give the client kIceToolSeconds of ice. Heart types set the hearts from the
        // current value through HeartsAfterTool.
        if (Contains(type, "Ice")) {
          client->SetProperty("ice_bonus", Variant(kIceToolSeconds));
        } else {
          client->SetProperty("client_hearts",
                              Variant(HeartsAfterTool(type, client->GetProperty("client_hearts").ToInt())));
        }
      }
    }
    // Phase 2 ends here: it spends no quantity and plays no sound.
    return;
  }

  ControlToolsRef tools = ToolsControl();
  WidgetRef tool = tools ? tools->GetTool(type) : nullptr;
  const Spot from = ToolSpot(tools, tool);
  // The kind names both the flight scenario and the sound, e.g. "scenario_use_bonus_ice" and
  // "sound_tool_ice_click". Any type without "Hint" or "Ice" counts as a heart.
  const char* kind = Contains(type, "Hint") ? "hint" : Contains(type, "Ice") ? "ice" : "heart";
  bool firstStarted = false;
  for (size_t k = 0; k < targets.size(); ++k) {
    const Spot to = targets[k].item ? ItemCentre(targets[k].item) : StationSpot(targets[k].station);
    // Each flight carries the incoming params, plus the tool's own copies and its positions.
    ParamsRef flight = CopyParams(params);
    flight->SetValue("tooltype", type);
    flight->SetValue("toolname", toolName);
    flight->SetValue("name", UseToolFlightName(toolName, type, k, targets.size()));
    flight->SetValue("init_x", Variant(from.x));
    flight->SetValue("init_y", Variant(from.y));
    flight->SetValue("end_x", Variant(to.x));
    flight->SetValue("end_y", Variant(to.y));
    const bool started = StartScenario(std::string("scenario_use_bonus_") + kind, flight) != nullptr;
    if (k == 0) firstStarted = started;
  }
  // Only the first target's flight decides. If it did not start, nothing is pending, no quantity
  // is spent and no sound plays, whatever the other flights did.
  if (!firstStarted) return;
  pendingToolUses_.insert(useKey);
  // One use takes one from the quantity, however many targets it has.
  if (tool) tool->SetProperty("quantity", Variant(tool->GetProperty("quantity").ToInt() - 1));
  PlayLevelSound(std::string("sound_tool_") + kind + "_click");
}

// --- Coins ---

void TKestrelleControlGameMain::CoinClicked(const WidgetRef& coin) {
  AddCounter(kCoinsPickedUp, 1);
  // A coin is taken once: it goes from the shelf (presses no longer meet it), whatever its layout
  // would do on a restart.
  coin->SetVisible(false);
  const double x = coin->GetLeft();
  const double y = coin->GetTop();
  for (int k = 0; k < kFlyingCoins; ++k) {
    ParamsRef params = CreateParams();
    params->SetValue("name", coin->GetName() + "_" + std::to_string(k));
    params->SetValue("init_x", Variant(x + 5 * k));
    params->SetValue("init_y", Variant(y + 5 * k));
    // The fixed 100 ms step, applied backwards to each flight's clock, makes the eight coins leave
    // one after another.
    params->SetValue("currenttime", Variant(-int64_t{kFlyingCoinDelayMs} * k));
    StartScenario("scenario_flying_coin", params);
  }
  // Each coin adds kCoinValue to the money earned, after the pick-up has been counted.
  AddCounter(kMoneyEarned, kCoinValue);
  PlayLevelSound("sound_coin_click");
  // The label is named after the coin, e.g. "c3_coin".
  ShowRewardLabel(coin->GetName() + "_coin", "%coin_bonus%", x, y);
}

// --- Results ---

ParamsRef TKestrelleControlGameMain::ComputeResults() {
  LevelOutcome outcome;
  outcome.level = levelNumber_;
  outcome.replay = IsReplay();
  outcome.counters = counters_;
  outcome.clients = clientHistory_;
  outcome.minigame = LevelParam("Minigame").ToString();
  outcome.expertPatienceBonus = LevelParam("expert_patience_bonus").ToInt();
  outcome.expertTimeBonus = LevelParam("expert_time_bonus").ToInt();
  outcome.levelTips = LevelParam("level_tips").ToString();

  auto game = GameOwner();
  // Without a game owner every setting reads 0, so all trophy thresholds are 0.
  auto setting = [&](const char* name) { return game ? game->GetSetting(name).ToInt() : 0; };
  auto shops = game ? game->GetSetting("shop_defs").As<IShopDefCollection>() : nullptr;
  // The shop is looked up by name, and by level when the name finds none. Without a shop or its
  // "last_level", the level is not counted as the shop's last.
  std::shared_ptr<TShopDef> shop = shops ? shops->FindByName(shopName_) : nullptr;
  if (!shop && shops) shop = shops->FindShopByLevel(levelNumber_);
  const std::optional<int64_t> lastLevel = shop ? shop->GetLastLevel() : std::nullopt;
  outcome.isShopLastLevel = lastLevel && *lastLevel == levelNumber_;

  const TrophyThresholds thresholds{setting("TrophyParamExpertPatience"), setting("TrophyParamExpertTime"),
                                    setting("TrophyParamClientsServed"), setting("TrophyParamShopsServedHalf"),
                                    setting("TrophyParamShopsServedAll")};
  LevelResults results = kestrelle::ComputeResults(outcome, ProfileSnapshot(), thresholds);
  // For a level played for practice the writes are cleared, so ApplyToProfile returns without
  // saving.
  if (!BooksResults()) results = WithoutBookings(std::move(results));
  ApplyToProfile(results.profileWrites);
  ParamsRef params = CreateParams();
  // The params get the results in the order they were made.
  for (const auto& [name, value] : results.values) params->SetValue(name, value);
  return params;
}

}  // namespace kestrelle
