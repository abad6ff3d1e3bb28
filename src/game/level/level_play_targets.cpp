// The shop floor as the random player sees it: what a press could meet, and what moves the
// level on (the knowledge a player has of the rules: serve the active client's order, call the
// next client, take the money, the bonuses and the coins).
#include <string>

#include "game/level/control_game_main.h"
#include "game/level/shop_client.h"
#include "game/level/shop_station.h"

namespace kestrelle {

void TKestrelleControlGameMain::ListPlayTargets(std::vector<PlayTarget>& targets) {
  if (state_ != PlayingState()) return;
  ShopClientRef active = ActiveClient();
  const std::string wanted = active ? ";" + active->GetOrderItemIds(true) : std::string();
  for (const ShopStationRef& station : Stations()) {
    if (!station->GetVisible()) continue;
    const std::string stationState = station->GetProperty("state").ToString();
    ShopClientRef client = station->GetClient();
    const std::string clientState = client ? client->GetProperty("state").ToString() : std::string();
    const bool progress =
        stationState == kStationBonus || clientState == kClientMoney || (clientState == kClientIdle && !active);
    targets.push_back(PlayTarget{WidgetScreenCentre(station), "shop_stations/" + station->GetName(), progress, false});
  }
  WidgetRef group = FindWidget("shop_items");
  WidgetCollectionRef items = group ? group->GetWidgets() : nullptr;
  for (int i = 0; items && i < items->GetCount(); ++i) {
    WidgetRef item = items->GetByIndex(i);
    if (!item || item->GetDead() || !item->GetVisible()) continue;
    const std::string type = item->GetProperty("item_type").ToString();
    if (type == "interier") continue;
    const std::string id = item->GetProperty("item_id").ToString();
    const bool progress = type == "coin" || (!id.empty() && wanted.find(";" + id + ";") != std::string::npos);
    targets.push_back(PlayTarget{WidgetScreenCentre(item), "shop_items/" + item->GetName(), progress, false});
  }
}

}  // namespace kestrelle
