/*
 * Runs the Stamp board. SetUp builds one piece per definition element, each starting as its own
 * group. MouseDown picks a group up or puts the carried one down, and MouseMove drags the whole
 * group with the pointer. Putting a group down runs JoinTest on each of its pieces; a test may
 * start a slide of a near neighbour's group and record it in joins_. When that slide's scenario
 * reports, OtherScenarioFinished merges the two groups' links and finishes the play once one group
 * holds every piece. carried_ is held weakly, so a piece that no longer exists reads as nothing
 * carried.
 */
#include "game/minigames/stamp/stamp_control.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <vector>

#include "app/standard_screens/screen_helpers.h"
#include "data/text_lists.h"
#include "data/variant_values.h"
#include "game/minigames/stamp/stamp_rules.h"
#include "game/minigames/widget_children.h"

namespace kestrelle {

void TKestrelleControlGameStamp::Initialize() {
  TKestrelleBoardMinigameControl::Initialize();
  grabX_ = grabY_ = 0;
  topZ_ = 0;
  carried_.reset();
}

// The carried piece is dropped before the base class lets go of the owner, so no drag outlives it.
void TKestrelleControlGameStamp::ClearOwner() {
  carried_.reset();
  TKestrelleBoardMinigameControl::ClearOwner();
}

void TKestrelleControlGameStamp::SetUp() {
  carried_.reset();
  joins_.Clear();
  WidgetRef elements = PieceGroup();
  EmptyGroup(elements);
  if (elements) elements->SetVisible(false);
  auto definitions = definition_ ? definition_->GetElements() : nullptr;
  const int count = definitions ? definitions->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    auto element = definitions->GetItem(i);
    if (!element) continue;
    ParamsRef params = CreateParams();
    params->SetValue("name", Variant(element->GetName()));
    params->SetValue("resourcename", element->GetProperty("resourcename"));
    params->SetValue("anchor_left", element->GetProperty("x"));
    params->SetValue("anchor_top", element->GetProperty("y"));
    for (const char* name : {"width", "height", "drag_width", "drag_height", "neigbours"})
      params->SetValue(name, element->GetProperty(name));
    // Every piece starts as a group of one: its links hold only its own name, such as "p3,".
    params->SetValue("links", Variant(element->GetName() + ","));
    // z rises with creation order from 2, so topZ_ (count + 2) lies above every piece: with 5
    // pieces they take z 2 to 6, and a carried group takes 7.
    params->SetValue("z", Variant(i + 2));
    CreateChildWidget(elements, "stamp_element", params);
  }
  topZ_ = count + 2;
  StartWithSkipHeld();
}

WidgetRef TKestrelleControlGameStamp::PieceNamed(const std::string& name) {
  WidgetRef elements = PieceGroup();
  WidgetCollectionRef pieces = elements ? elements->GetWidgets() : nullptr;
  // An empty name, such as one from a trailing comma, or a missing group yields no widget.
  return pieces && !name.empty() ? pieces->GetByName(name) : nullptr;
}

void TKestrelleControlGameStamp::SetGroupZ(const WidgetRef& piece, int32_t z) {
  piece->SetZ(z);
  // Links can name pieces that are no longer on the board; those are skipped.
  for (const std::string& name : LinkNames(PieceText(piece, "links")))
    if (WidgetRef member = PieceNamed(name)) member->SetZ(z);
}

bool TKestrelleControlGameStamp::MouseDown(const TPoint& point, uint32_t keys, int32_t button) {
  const bool handled = TKestrelleBoardMinigameControl::MouseDown(point, keys, button);
  if (state_ != kStatePlaying) return handled;
  if (GetCarried()) {
    PutDown();
    return handled;
  }
  // The mouse message's own point is compared with the pieces (the board lies at the origin).
  const TPoint at = ScreenPoint();
  const std::vector<WidgetRef> pieces = ChildrenOf(PieceGroup());
  // Children are searched from the last one back, so of two overlapping pieces the later child is
  // taken; only pieces in state "normal" can be taken.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const WidgetRef& piece = *it;
    if (PieceText(piece, "state") != "normal" || !piece->ContainsPoint(at, false)) continue;
    // A group being joined stays where the join expects it.
    if (joins_.Involves(piece->GetName())) break;
    // The grab offset keeps the anchor where it was relative to the pointer: an anchor at (100,
    // 40) clicked at (130, 50) gives (-30, -10).
    grabX_ = piece->GetAnchorLeft() - at.x;
    grabY_ = piece->GetAnchorTop() - at.y;
    carried_ = piece;
    SetGroupZ(piece, topZ_);
    PlayScreenSound("sound_minigame_click");
    break;
  }
  return handled;
}

bool TKestrelleControlGameStamp::MouseMove(const TPoint& point, uint32_t keys) {
  const bool handled = TKestrelleBoardMinigameControl::MouseMove(point, keys);
  WidgetRef carried = GetCarried();
  if (!carried) return handled;
  const TPoint at = ScreenPoint();
  // The shift is the carried piece's, and it is applied to every member so the group keeps its
  // shape: a pointer at (150, 60) with grab (-30, -10) wants the anchor at (120, 50), which is dx
  // 20 from 100.
  const double dx = at.x + grabX_ - carried->GetAnchorLeft();
  const double dy = at.y + grabY_ - carried->GetAnchorTop();
  std::vector<std::string> group = LinkNames(PieceText(carried, "links"));
  // The carried piece moves even when its own links lack its name.
  if (std::ranges::find(group, carried->GetName()) == group.end()) group.push_back(carried->GetName());
  for (const std::string& name : group) {
    if (WidgetRef piece = PieceNamed(name)) {
      piece->SetAnchorLeft(piece->GetAnchorLeft() + dx);
      piece->SetAnchorTop(piece->GetAnchorTop() + dy);
    }
  }
  return handled;
}

void TKestrelleControlGameStamp::PutDown() {
  WidgetRef carried = GetCarried();
  // Every piece of the put-down group is tested, the carried one too, because each piece's links
  // start with its own name.
  for (const std::string& name : SplitTopLevel(PieceText(carried, "links"), ','))
    if (WidgetRef piece = PieceNamed(name)) JoinTest(piece);
  carried->SetProperty("state", Variant("normal"));
  // The group drops back to z = number of pieces, which is below topZ_ (count + 2), so the next
  // pick-up rises above it.
  SetGroupZ(carried, static_cast<int32_t>(ChildrenOf(PieceGroup()).size()));
  carried_.reset();
  PlayScreenSound("sound_minigame_click");
}

void TKestrelleControlGameStamp::JoinTest(const WidgetRef& piece) {
  auto definitions = definition_ ? definition_->GetElements() : nullptr;
  // A piece without a definition element of its name takes part in no join.
  auto own = definitions ? definitions->GetItemByName(piece->GetName()) : nullptr;
  if (!own) return;
  auto stamp = [](const WidgetRef& widget, TMinigameDefElement& definition) {
    double x = 0, y = 0;
    VariantToReal(definition.GetProperty("stamp_x"), x);
    VariantToReal(definition.GetProperty("stamp_y"), y);
    return StampPiece{widget->GetName(), widget->GetAnchorLeft(), widget->GetAnchorTop(), x, y};
  };
  for (const std::string& name : SplitTopLevel(PieceText(piece, "neigbours"), ',')) {
    const std::vector<std::string> group = LinkNames(PieceText(piece, "links"));
    // Empty names from the comma list are skipped, and so are neighbours that are already in the
    // piece's group.
    if (name.empty() || std::ranges::find(group, name) != group.end()) continue;
    WidgetRef neighbour = PieceNamed(name);
    auto other = definitions->GetItemByName(name);
    // A neighbour that is already sliding is left to the join that moved it.
    if (!neighbour || !other || PieceText(neighbour, "state") == "moving") continue;
    const auto target = StampJoinTarget(stamp(piece, *own), stamp(neighbour, *other));
    if (!target) continue;
    ParamsRef params = CreateParams();
    params->SetValue("move1", Variant(piece->GetName()));
    params->SetValue("move2", Variant(name));
    // If the slide cannot start, nothing is marked and the next neighbour is tried.
    if (!StartMove("scenario_moving", "elements", name, target->first, target->second, params)) continue;
    piece->SetProperty("state", Variant("normal"));
    // The neighbour is marked "moving" so that no other join pulls it. joins_ records both groups,
    // so MouseDown picks up none of their pieces until the slide reports.
    neighbour->SetProperty("state", Variant("moving"));
    std::vector<std::string> both = group;
    for (const std::string& member : LinkNames(PieceText(neighbour, "links"))) both.push_back(member);
    both.push_back(piece->GetName());
    both.push_back(name);
    joins_.Begin(piece->GetName(), name, std::move(both));
  }
}

void TKestrelleControlGameStamp::OtherScenarioFinished(const std::string& name, const ParamsRef& params) {
  if (name == "scenario_show_image") {
    screens::ShowWidget(FrameWidget("button_close"), true);
    return;
  }
  // Only the end of a join's slide is handled further; its params carry the two names set in
  // JoinTest.
  if (name != "scenario_element_move") return;
  const std::string first = screens::ParamValue(params, "move1").ToString();
  const std::string second = screens::ParamValue(params, "move2").ToString();
  // The join is released first, so its pieces can be picked up again even when the merge below
  // returns early.
  joins_.End(first, second);
  const std::vector<WidgetRef> pieces = ChildrenOf(PieceGroup());
  std::map<std::string, std::string> links;
  for (const WidgetRef& piece : pieces) links[piece->GetName()] = PieceText(piece, "links");
  // If either piece of the join has left the board, nothing is linked.
  if (!links.contains(first) || !links.contains(second)) return;
  MergeStampLinks(links, first, second);
  // Indexing in MergeStampLinks can add names that are not on the board, so only the board's
  // pieces take their links back and count for IsStampSolved.
  std::map<std::string, std::string> present;
  for (const WidgetRef& piece : pieces) {
    piece->SetProperty("links", Variant(links[piece->GetName()]));
    present[piece->GetName()] = links[piece->GetName()];
  }
  // Finish is called only during play, so a slide that reports after the end does not finish
  // again.
  if (IsStampSolved(present) && state_ == kStatePlaying) Finish();
}

// The close button follows when the scenario named "scenario_show_image" reports.
void TKestrelleControlGameStamp::EndPlay() { StartScenario("scenario_stamp_show_image"); }

}  // namespace kestrelle
