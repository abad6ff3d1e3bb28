/*
 * Builds client orders by drawing distinct shop items at random. BuildOrder picks two or three
 * lines and hands over to BuildOrderOfLines. For each line, BuildOrderOfLines asks DrawLine for an
 * item and records its id through RememberRecent. The recent list lives in recentItems_ and
 * carries over to every later order of the same builder. A two-line order may then gain one
 * minigame item, and OrderText writes any finished order out as one text.
 */
#include "game/level/order_builder.h"

#include <algorithm>

#include "data/random.h"
#include "data/text_lists.h"

namespace kestrelle {

namespace {

// Also the exact order length at which the minigame line may be added in BuildOrderOfLines.
constexpr int kMinimumLines = 2;
constexpr int kMaximumLines = 3;

bool InOrder(const std::vector<OrderLine>& lines, const std::string& id) {
  return std::any_of(lines.begin(), lines.end(), [&](const OrderLine& line) { return line.id == id; });
}

const OrderableItem* FindItem(const std::vector<OrderableItem>& items, const std::string& id) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const OrderableItem& item) { return item.id == id; });
  return found == items.end() ? nullptr : &*found;
}

}  // namespace

std::string OrderText(const std::vector<OrderLine>& lines) {
  std::string text;
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string number = std::to_string(index + 1);
    // Lines are numbered from 1, so two lines give "\item1id=a\item1desc=…\item2id=b\item2desc=…".
    text.append("\\item").append(number).append("id=").append(lines[index].id);
    text.append("\\item").append(number).append("desc=").append(lines[index].description);
  }
  return text;
}

bool OrderBuilder::IsExcluded(const OrderableItem& item, const std::string& orderedElsewhere) const {
  // Plain text searches, as the ids are kept in texts: "b;" also matches a recent "ab;".
  return !item.minigame.empty() || recentItems_.find(item.id + ";") != std::string::npos ||
         orderedElsewhere.find(item.id) != std::string::npos;
}

const OrderableItem* OrderBuilder::DrawLine(const std::vector<OrderableItem>& items,
                                            const std::string& orderedElsewhere,
                                            const std::vector<OrderLine>& lines) const {
  // Stops before Random is asked for an index into an empty list.
  if (items.empty()) return nullptr;
  for (int draw = 0; draw < kDrawsPerLine; ++draw) {
    const OrderableItem& item = items[Random(static_cast<int32_t>(items.size()))];
    if (!IsExcluded(item, orderedElsewhere) && !InOrder(lines, item.id)) return &item;
  }
  // Fallback: the first item that passes every rule; else the first ordinary item this order
  // does not hold yet; else none, and the order is shorter. A minigame item never becomes an
  // ordinary line, and no item is ordered twice: its second line could never be solved.
  for (const auto& item : items) {
    if (!IsExcluded(item, orderedElsewhere) && !InOrder(lines, item.id)) return &item;
  }
  for (const auto& item : items) {
    if (item.minigame.empty() && !InOrder(lines, item.id)) return &item;
  }
  return nullptr;
}

void OrderBuilder::RememberRecent(const std::string& id) {
  std::vector<std::string> recent = SplitSemicolonList(recentItems_);
  // At the limit the oldest id goes first: with ten ids stored, the eleventh pushes out the first.
  if (static_cast<int>(recent.size()) >= kRecentItemLimit) recent.erase(recent.begin());
  recent.push_back(id);
  recentItems_ = JoinSemicolonList(recent);
}

std::vector<OrderLine> OrderBuilder::BuildOrder(const std::vector<OrderableItem>& items,
                                                const std::string& orderedElsewhere,
                                                const MinigameLineRule& minigameLine) {
  // A draw of 0 gives 2 lines and a draw of 1 gives 3; a draw of 2 gives 4, which is clamped to 3.
  const int lineCount = std::min(kMaximumLines, Random(3) + kMinimumLines);
  return BuildOrderOfLines(lineCount, items, orderedElsewhere, minigameLine);
}

std::vector<OrderLine> OrderBuilder::BuildOrderOfLines(int lineCount, const std::vector<OrderableItem>& items,
                                                       const std::string& orderedElsewhere,
                                                       const MinigameLineRule& minigameLine) {
  std::vector<OrderLine> lines;
  for (int index = 0; index < lineCount; ++index) {
    const OrderableItem* item = DrawLine(items, orderedElsewhere, lines);
    // With no item left the order just stops short, so it can have fewer lines than asked, even
    // none.
    if (!item) break;
    lines.push_back({item->id, item->description});
    // Each line is recorded at once, so the recent list also steers the orders that follow.
    RememberRecent(item->id);
  }
  // Only an order of exactly two lines qualifies: a three-line order, or one cut short to one or
  // none, never gets the minigame line.
  if (lines.size() != static_cast<size_t>(kMinimumLines) || minigameLine.probability == 0) return lines;
  // The minigame line is kept only when the draw does not exceed the percent in `probability`.
  if (Random(100) > minigameLine.probability) return lines;
  const std::vector<std::string> candidates = SplitSemicolonList(minigameLine.itemIds);
  if (candidates.empty()) return lines;
  // A single candidate is taken without a draw.
  const std::string& id =
      candidates.size() == 1 ? candidates.front() : candidates[Random(static_cast<int32_t>(candidates.size()))];
  const OrderableItem* item = FindItem(items, id);
  // An id missing from `items` adds nothing. The minigame line skips the recent list and
  // `orderedElsewhere`, and it is not remembered.
  if (item && !InOrder(lines, item->id)) lines.push_back({item->id, item->description});
  return lines;
}

}  // namespace kestrelle
