/*
 * Runs the Find Pairs board on screen. Each round's definition is read into a FindPairsRound and
 * dealt by GenerateFindPairsRound into "element" widgets, and only the elements whose widget was
 * made are handed to the FindPairsBoard. Clicks go from MouseDown to Select, which asks the board
 * for an outcome and turns it into looks, sounds and scenarios. The scenarios' reports come back
 * through OtherScenarioFinished: the start and end-round scenarios set up the next round, and the
 * failed-round scenario reshuffles. Widgets and board elements share their names, which is how
 * ElementWidget and MouseDown match one to the other.
 */
#include "game/minigames/find_pairs/find_pairs_control.h"

#include <ranges>

#include "game/minigames/variant_numbers.h"
#include "game/minigames/widget_children.h"

namespace kestrelle {

namespace {

// The rules' view of a round of the definition.
FindPairsRound RoundOf(TMinigameDefRound& definition) {
  FindPairsRound round;
  round.places = static_cast<int32_t>(IntOf(definition.GetProperty("places")));
  round.specificResource = definition.GetProperty("specific_resource").ToString() == "yes";
  round.resourceName = definition.GetProperty("resourcename").ToString();
  round.width = static_cast<int32_t>(IntOf(definition.GetProperty("width")));
  round.height = static_cast<int32_t>(IntOf(definition.GetProperty("height")));
  // "angle_range" is read with 360 as its fallback, while the other numbers are taken as IntOf
  // gives them.
  round.angleRange = static_cast<int32_t>(IntOf(definition.GetProperty("angle_range"), 360));
  if (auto places = definition.GetPlaces()) {
    for (int i = 0; i < places->GetCount(); ++i) {
      auto place = places->GetItem(i);
      // Empty place items are skipped, so the list can be shorter than the definition's count, and
      // GenerateFindPairsRound then deals no more pictures than the places listed.
      if (place) round.placeList.emplace_back(RealOf(place->GetProperty("x")), RealOf(place->GetProperty("y")));
    }
  }
  return round;
}

void SetLook(const WidgetRef& widget, const char* property, int32_t value) {
  if (widget) widget->SetProperty(property, Variant(value));
}

}  // namespace

void TKestrelleControlGameFindPairs::Initialize() {
  TKestrelleMinigameControl::Initialize();
  board_ = FindPairsBoard();
}

// A skip reports at once, without the end scenario.
void TKestrelleControlGameFindPairs::SkipPlay() {
  // The base skip goes through Finish, whose EndPlay is empty here, so nothing would report; this
  // reports directly and plays no "sound_minigame_completed".
  state_ = kStateOver;
  SetSkipEnabled(false);
  ReportFinished();
}

void TKestrelleControlGameFindPairs::OtherScenarioFinished(const std::string& name, const ParamsRef&) {
  // ScenarioFinalized has already set State 2 when the start scenario reports, so the first round
  // comes up in play.
  if (name == "scenario_start_level" || name == "scenario_pairs_end_round")
    SetUpRound();
  else if (name == "scenario_pairs_failed_round")
    Reshuffle();
}

void TKestrelleControlGameFindPairs::SetUp() {
  EmptyGroup(PieceGroup());
  // Only the round count is set here; the first round's pictures are dealt when
  // "scenario_start_level" reports.
  board_.Start(static_cast<int32_t>(DefinitionInt("rounds_cnt")));
  StartWithSkipHeld();
}

void TKestrelleControlGameFindPairs::SetUpRound() {
  WidgetRef elements = PieceGroup();
  EmptyGroup(elements);
  // The board is emptied first, so a missing round definition leaves no elements for clicks to
  // match.
  board_.SetElements({});
  auto rounds = definition_ ? definition_->GetRounds() : nullptr;
  // Rounds are looked up by their number used as a name: round 3 is the item named "3".
  auto definition = rounds ? rounds->GetItemByName(std::to_string(board_.Round())) : nullptr;
  if (!definition) return;
  const FindPairsRound round = RoundOf(*definition);
  std::vector<FindPairsElement> onBoard;
  for (FindPairsElement& element : GenerateFindPairsRound(round)) {
    ParamsRef params = CreateParams();
    params->SetValue("name", Variant(element.name));
    params->SetValue("resourcename", Variant(element.resourceName));
    params->SetValue("width", Variant(round.width));
    params->SetValue("height", Variant(round.height));
    params->SetValue("angle", Variant(element.angle));
    params->SetValue("idx", Variant(element.idx));
    // The centre is half the picture size: a width of 120 gives a centerx of 60.
    params->SetValue("centerx", Variant(round.width / 2.0));
    params->SetValue("centery", Variant(round.height / 2.0));
    params->SetValue("anchor_left", Variant(element.left));
    params->SetValue("anchor_top", Variant(element.top));
    // A picture the factory cannot make is simply not on the board.
    WidgetRef widget = CreateChildWidget(elements, "element", params);
    if (!widget) continue;
    widget->Restart();
    // Only elements that got a widget enter the board, so every board element has a widget of the
    // same name even when the factory fails for some.
    onBoard.push_back(std::move(element));
  }
  board_.SetElements(std::move(onBoard));
}

void TKestrelleControlGameFindPairs::Reshuffle() {
  // The board picks the new places first; each widget then moves to its element's new place and
  // runs its "show" look again, bringing back the pictures hidden after the wrong pair.
  board_.Reshuffle();
  for (size_t i = 0; i < board_.Elements().size(); ++i) {
    WidgetRef widget = ElementWidget(i);
    if (!widget) continue;
    widget->SetAnchorLeft(board_.Elements()[i].left);
    widget->SetAnchorTop(board_.Elements()[i].top);
    SetLook(widget, "show", -1);
    widget->Restart();
  }
}

WidgetRef TKestrelleControlGameFindPairs::ElementWidget(size_t index) {
  WidgetRef elements = PieceGroup();
  WidgetCollectionRef children = elements ? elements->GetWidgets() : nullptr;
  // An index past the end gives no widget.
  if (!children || index >= board_.Elements().size()) return nullptr;
  return children->GetByName(board_.Elements()[index].name);
}

bool TKestrelleControlGameFindPairs::MouseDown(const TPoint& point, uint32_t keys, int32_t button) {
  const bool handled = TKestrelleMinigameControl::MouseDown(point, keys, button);
  // The base handler runs in every state, but clicks count for the board only in State 2.
  if (state_ != kStatePlaying) return handled;
  // The topmost picture under the pointer: the last one in child order.
  std::vector<WidgetRef> pictures = ChildrenOf(PieceGroup());
  for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
    const WidgetRef& picture = *it;
    if (!picture->ContainsPoint(picture->ScreenToOwner(ScreenPoint()), false)) continue;
    const auto& elements = board_.Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
      // A hit picture that matches no board element still ends the search, so the click is neither
      // a selection nor a click beside.
      if (elements[i].name != picture->GetName()) continue;
      Select(i);
      return handled;
    }
    return handled;
  }
  // This is read before ClickBeside clears the selection, so the picture whose highlight must go
  // off is still known.
  const std::optional<size_t> selected = board_.Selected();
  if (board_.ClickBeside()) {
    PlayScreenSound("sound_minigame_click");
    if (selected) SetLook(ElementWidget(*selected), "on", 0);
  }
  return handled;
}

void TKestrelleControlGameFindPairs::Select(size_t index) {
  // The selection and both names are taken before Click changes the selection; the scenarios get
  // them as "name1" and "name2".
  const std::optional<size_t> selected = board_.Selected();
  const std::string first = selected ? board_.Elements()[*selected].name : std::string();
  const std::string second = board_.Elements()[index].name;
  const FindPairsBoard::Outcome outcome = board_.Click(index);
  // Ignored clicks, made while the board waits for a round or a reshuffle, play no sound at all.
  if (outcome == FindPairsBoard::Outcome::kIgnored) return;
  auto pairNames = [&] {
    ParamsRef params = CreateParams();
    params->SetValue("name1", Variant(first));
    params->SetValue("name2", Variant(second));
    return params;
  };
  switch (outcome) {
    case FindPairsBoard::Outcome::kSelected:
      SetLook(ElementWidget(index), "on", -1);
      break;
    case FindPairsBoard::Outcome::kRoundWon:
      HideElements(*selected, index);
      PlayScreenSound("sound_minigame_correct_click");
      // Without the scenario the next round comes at once.
      if (!StartScenario("scenario_pairs_end_round", pairNames())) SetUpRound();
      break;
    case FindPairsBoard::Outcome::kGameWon:
      HideElements(*selected, index);
      // The end scenario starts while State is still 2. Finish then plays the completed sound and
      // sets State 0, and the scenario's later report calls Finish again, which sends the report.
      StartScenario("scenario_end_level", pairNames());
      Finish();
      PlayScreenSound("sound_minigame_correct_click");
      break;
    case FindPairsBoard::Outcome::kWrongPair:
      // Passing the size as both keep indices hides every picture.
      HideElements(board_.Elements().size(), board_.Elements().size());
      if (!StartScenario("scenario_pairs_failed_round")) Reshuffle();
      break;
    case FindPairsBoard::Outcome::kDeselected:
    case FindPairsBoard::Outcome::kIgnored:
      break;
  }
  // Every outcome except a new selection turns the earlier highlight off; on a deselection, that
  // earlier picture is the one just clicked.
  if (outcome != FindPairsBoard::Outcome::kSelected && selected) SetLook(ElementWidget(*selected), "on", 0);
  // Every outcome that is not ignored also plays the plain click, so a found pair plays both
  // sounds.
  PlayScreenSound("sound_minigame_click");
}

void TKestrelleControlGameFindPairs::HideElements(size_t keep1, size_t keep2) {
  for (size_t i = 0; i < board_.Elements().size(); ++i) {
    if (i == keep1 || i == keep2) continue;
    WidgetRef widget = ElementWidget(i);
    if (!widget) continue;
    SetLook(widget, "show", 0);
    widget->Restart();
  }
}

}  // namespace kestrelle
