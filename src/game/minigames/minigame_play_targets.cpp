// The minigames as the random player sees them: the pieces of a board (to click or to drag), a
// grid of points over a board that keeps its parts to itself, and the items of an in-level
// challenge with the ordered one first in rank.
#include <string>

#include "game/minigames/minigame_challenge.h"
#include "game/minigames/minigame_control.h"
#include "game/minigames/widget_children.h"

namespace kestrelle {

namespace {

// Points over a board without a piece group, as a player's eye sweeps it.
constexpr int kGridColumns = 8;
constexpr int kGridRows = 6;

}  // namespace

void TKestrelleMinigameControl::ListPlayTargets(std::vector<PlayTarget>& targets) {
  if (state_ != kStatePlaying) return;
  bool listed = false;
  for (const WidgetRef& piece : ChildrenOf(PieceGroup())) {
    if (piece->GetDead() || !piece->GetVisible()) continue;
    targets.push_back(PlayTarget{WidgetScreenCentre(piece), GetName() + "/" + piece->GetName(), true, true});
    listed = true;
  }
  if (listed) return;
  const TPoint centre = WidgetScreenCentre(Self());
  const int32_t width = GetWidth();
  const int32_t height = GetHeight();
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column) {
      const TPoint point{centre.x - width / 2 + width * (2 * column + 1) / (2 * kGridColumns),
                         centre.y - height / 2 + height * (2 * row + 1) / (2 * kGridRows)};
      targets.push_back(
          PlayTarget{point, GetName() + "/" + std::to_string(row) + "," + std::to_string(column), true, true});
    }
}

void TKestrelleControlMiniGame::ListPlayTargets(std::vector<PlayTarget>& targets) {
  if (answered_ || orderedItemId_.empty()) return;
  for (const WidgetRef& item : ChildrenOf(items_.lock())) {
    if (!item->GetVisible()) continue;
    const bool ordered = item->GetProperty("item_id").ToString() == orderedItemId_;
    targets.push_back(PlayTarget{WidgetScreenCentre(item), GetName() + "/items/" + item->GetName(), ordered, false});
  }
}

}  // namespace kestrelle
