/*
 * Keeps the shop's stations filled with clients. While it holds an owner and a "shop_stations"
 * group, each Tick walks the stations and seats a new client at each free one until the client
 * goal check says stop. Init must run before Tick, and after Release every reference is gone, so
 * Tick returns at once. SeatClient takes weighted client types and orderable items from the level
 * definition and builds the order text. It then creates the client widget through the owner,
 * places it on the station, and reports it to the owner as a kNewClient event.
 */
#include "game/level/client_manager.h"

#include <vector>

#include "data/params.h"
#include "game/content/kestrelle_level_def.h"
#include "game/content/level_def_refs.h"
#include "game/level/client_activation.h"
#include "game/level/client_arrival.h"
#include "game/level/level_codes.h"
#include "game/level/patience.h"

namespace kestrelle {

void TClientManager::Init(const ControlGameMainRef& owner, const std::shared_ptr<IKestrelleLevelDef>& levelDef,
                          const std::shared_ptr<IPropertyObject>& levelRef) {
  owner_ = owner;
  levelDef_ = levelDef;
  levelRef_ = levelRef;
  // The station group is looked up once here. Stations() and Tick both depend on it having been
  // found.
  stations_ = owner_ ? owner_->FindWidget("shop_stations") : nullptr;
}

void TClientManager::Release() {
  owner_ = nullptr;
  levelDef_ = nullptr;
  levelRef_ = nullptr;
  stations_ = nullptr;
}

std::vector<ShopStationRef> TClientManager::Stations() const {
  std::vector<ShopStationRef> stations;
  // A group without a child collection yields an empty list, and children that are not stations
  // are skipped.
  WidgetCollectionRef list = stations_ ? stations_->GetWidgets() : nullptr;
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (auto station = std::dynamic_pointer_cast<IShopStation>(list->GetByIndex(i))) stations.push_back(station);
  return stations;
}

Variant TClientManager::LevelValue(const std::string& name) const {
  return levelRef_ ? LevelTuningValue(*levelRef_, name) : Variant();
}

// Timing comes from each station's state and currenttime through IsStationFree, not from the
// elapsed time.
void TClientManager::Tick(int32_t /*elapsedMs*/) {
  if (!owner_ || !stations_) return;
  GenerateClients();
}

void TClientManager::GenerateClients() {
  for (const ShopStationRef& station : Stations()) {
    if (!IsStationFree(station->GetProperty("state").ToString(), station->GetProperty("currenttime").ToInt())) continue;
    // The occupied count is taken again for each free station, because seating at an earlier
    // station in this loop has added a client.
    int64_t atStations = 0;
    for (const ShopStationRef& other : Stations())
      if (other->GetClient()) ++atStations;
    // Once the goal check holds, no further station is filled on this tick.
    if (IsClientGoalReached(atStations, owner_->GetProperty("customers_served").ToInt(),
                            owner_->GetProperty("customers_goal").ToInt()))
      return;
    SeatClient(station);
  }
}

// clientCount_ advances before the widget is made, so a failed creation still uses up a number.
bool TClientManager::SeatClient(const ShopStationRef& station, const ClientScript& script) {
  ClientTypeWeights weights;
  std::vector<OrderableItem> items;
  if (levelDef_) {
    // Each param of the level's client probability names a client type, and its integer value is
    // that type's weight.
    if (auto probability = levelDef_->GetClientProbability()) {
      ParamsRef params = probability->GetParams();
      for (int i = 0; params && i < params->GetCount(); ++i)
        if (ParamRef param = params->GetParam(Variant(i)))
          weights.emplace_back(param->GetName(), param->GetValue().ToInt());
    }
    if (auto shopItems = levelDef_->GetShopItems()) {
      for (int i = 0; i < shopItems->GetCount(); ++i)
        if (auto item = shopItems->GetItem(i))
          items.push_back({item->GetProperty("item_id").ToString(), item->GetProperty("item_desc").ToString(),
                           item->GetProperty("minigame").ToString()});
    }
  }
  const std::string type = ChooseClientType(weights);
  // A script's own minigame probability overrides the level's minigame_prob, while the allowed
  // minigames always come from the level.
  const MinigameLineRule minigameLine{script.minigameProbability.value_or(LevelValue("minigame_prob").ToInt()),
                                      LevelValue("minigames").ToString()};
  // The ids already ordered at every station are passed to the order builder along with the
  // level's items.
  const std::string ordered = owner_->GetOrderedItems();
  // A positive orderLines asks for an order with exactly that many lines, and zero or less falls
  // back to BuildOrder.
  const std::string order =
      OrderText(script.orderLines > 0 ? orders_.BuildOrderOfLines(script.orderLines, items, ordered, minigameLine)
                                      : orders_.BuildOrder(items, ordered, minigameLine));

  ++clientCount_;
  ParamsRef params = CreateParams();
  params->SetValue("name", std::to_string(clientCount_));
  params->SetValue("client_type", type);
  params->SetValue("client_order", order);
  // The bound is inclusive, so kMaxHearts + 1 entries are written. If kMaxHearts were 3, that
  // would be heart_0..heart_3 from money_0..money_3.
  for (int i = 0; i <= kMaxHearts; ++i)
    params->SetValue("heart_" + std::to_string(i), LevelValue("money_" + std::to_string(i)).ToString());
  // A script's fixed VIP choice wins; otherwise it is drawn from the level's
  // generation_probability.
  const bool vip = script.vip.has_value() ? *script.vip : DrawVip(LevelValue("generation_probability").ToInt());
  params->SetValue("vip", vip ? "yes" : "no");

  auto maker = std::dynamic_pointer_cast<IWidgetOwner>(owner_);
  auto client = maker ? std::dynamic_pointer_cast<IShopClient>(maker->CreateWidget("shop_client", params)) : nullptr;
  if (!client) return false;
  client->SetOwner(std::dynamic_pointer_cast<IWidgetOwner>(station));
  client->InitOrder(LevelNumberFromName(levelRef_ ? levelRef_->GetName() : std::string()), 0);
  std::vector<StationClientState> floor;
  for (const ShopStationRef& other : Stations()) {
    ShopClientRef waiting = other->GetClient();
    floor.push_back({waiting != nullptr, waiting ? waiting->GetProperty("state").ToString() : std::string()});
  }
  // The floor is read before SetClient, so the new client is not yet in it. It starts active only
  // if no other client is active.
  if (!AnyClientActive(floor)) client->Activate();
  station->SetClient(client);
  // The rate first: setting the hearts derives the patience from it.
  client->SetProperty("patience_rate", LevelValue("patience_rate"));
  client->SetProperty("client_hearts", Variant(kMaxHearts));

  // The same params go out with the event: name becomes the widget's actual name, and client_path
  // points at it under its station.
  params->SetValue("name", client->GetName());
  params->SetValue("client_path", "../shop_stations/" + station->GetName() + "/" + client->GetName());
  owner_->HandleEvent(level_codes::kNewClient, params);
  return true;
}

}  // namespace kestrelle
