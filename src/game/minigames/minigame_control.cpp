/*
 * Holds the flow that the minigame controls share. Command routes the frame's commands; the
 * subclass's SetUp builds the board, and Start runs "scenario_start_level" in State 1.
 * ScenarioFinalized moves to State 2 when that scenario reports. Finish ends a game in two calls:
 * the first goes from State 2 to State 0, and the second, in State 0, sends the report. The
 * definition, the state and the skip flag are shared with the subclasses, which read values
 * through DefinitionValue and DefinitionInt, and MouseEvent records the pointer so that hit tests
 * see the current message's point.
 */
#include "game/minigames/minigame_control.h"

#include "app/standard_screens/screen_helpers.h"
#include "data/variant_values.h"
#include "game/minigames/minigame_codes.h"
#include "game/minigames/widget_children.h"

namespace kestrelle {

void TKestrelleMinigameControl::Initialize() {
  TControlGameWidget::Initialize();
  // The definition is dropped too, so until command 5 finds one, every definition value reads as
  // its fallback.
  state_ = kStateOver;
  skipped_ = false;
  definition_.reset();
}

const TPropertyTable& TKestrelleMinigameControl::GetPropertyTable() const {
  using T = TKestrelleMinigameControl;
  // The table is built once, on first use, on top of the base table; both values are exposed
  // read-only and are not stored.
  static const TPropertyTable table(TControlGameWidget::GetPropertyTable(),
                                    {
                                        Property("state", &T::state_).NotStored().ReadOnly(),
                                        Property("skipped", &T::skipped_).NotStored().ReadOnly(),
                                    });
  return table;
}

GameScreenOwnerRef TKestrelleMinigameControl::GameOwner() {
  WidgetOwnerRef owner = GetOwner();
  EventHandlerRef handler = owner ? owner->GetEventHandler() : nullptr;
  // A missing owner, handler or game gives none.
  return handler ? handler->GetGameOwner() : nullptr;
}

bool TKestrelleMinigameControl::LookUpDefinition(const ParamsRef& params) {
  GameScreenOwnerRef game = GameOwner();
  auto definitions = game ? game->GetSetting("minigame_defs").As<IMinigameDefCollection>() : nullptr;
  // Without "minigame_defs", the old definition is kept and command 5 stops here.
  if (!definitions) return false;
  const std::string name = params ? params->GetValue("Minigame", Variant(std::string())).ToString() : std::string();
  // An unknown name still returns true with no definition, so the board is set up with every value
  // at its fallback.
  definition_ = definitions->FindByName(name);
  return true;
}

Variant TKestrelleMinigameControl::DefinitionValue(const std::string& name, const Variant& fallback) const {
  if (!definition_) return fallback;
  Variant value = definition_->GetProperty(name);
  // An empty or null property counts as absent and gives the fallback.
  return value.IsEmptyOrNull() ? fallback : value;
}

int64_t TKestrelleMinigameControl::DefinitionInt(const std::string& name, int64_t fallback) const {
  int64_t value = 0;
  // The fallback serves both as the value of a missing property and as the result when conversion
  // fails; with no "rounds_cnt", for example, the result is 0.
  return VariantToInt(DefinitionValue(name, Variant(fallback)), value) ? value : fallback;
}

WidgetRef TKestrelleMinigameControl::StartScenario(const std::string& factoryName, const ParamsRef& params) {
  // Callers may pass no parameters, but the scenario always gets a parameter set.
  return CreateScenario(factoryName, params ? params : CreateParams(), false);
}

WidgetRef TKestrelleMinigameControl::FrameWidget(const std::string& name) {
  WidgetOwnerRef owner = GetOwner();
  return owner ? owner->FindWidget(name) : nullptr;
}

void TKestrelleMinigameControl::PlayScreenSound(const std::string& name) {
  if (WindowRef window = OwnerWindow()) window->PlaySound(name);
}

void TKestrelleMinigameControl::ReportFinished() {
  ParamsRef report = CreateParams();
  report->SetValue("minigame_skipped", Variant(std::string(skipped_ ? "yes" : "no")));
  report->SetValue("level_completed", Variant(std::string("yes")));
  report->SetValue("minigame_bonus", Variant(DefinitionInt("minigame_bonus")));
  report->SetValue("minigame_person", DefinitionValue("minigame_person", Variant(0)));
  report->SetValue("end_text", DefinitionValue("end_text"));
  Notify(minigame_codes::kFinished, report);
}

void TKestrelleMinigameControl::SetOwner(const WidgetOwnerRef& owner) {
  TControlGameWidget::SetOwner(owner);
  const std::string pieces = PieceGroupName();
  // The base owner is set first; the piece group is then found among the control's widgets and
  // held only weakly, so PieceGroup gives none once the group is gone.
  if (!pieces.empty()) pieceGroup_ = FindWidget(pieces);
}

void TKestrelleMinigameControl::ClearOwner() {
  // The cached group is dropped before the base clears the owner.
  pieceGroup_.reset();
  TControlGameWidget::ClearOwner();
}

bool TKestrelleMinigameControl::MouseEvent(uint32_t message, const TPoint& point, uint32_t keys) {
  // The point is stored before the base dispatches the message, so MouseDown and
  // FirstChildUnderMouse test the point of this message.
  screenPoint_ = point;
  return TControlGameWidget::MouseEvent(message, point, keys);
}

void TKestrelleMinigameControl::Command(int32_t code, const ParamsRef& params) {
  // This is read once for commands 6 and 7; a board that answers false ignores both.
  const bool replayAndClose = AnswersReplayAndClose();
  switch (code) {
    case minigame_codes::kStart:
      if (!LookUpDefinition(params)) break;
      ReadStartParameters(params);
      SetUpAnew();
      break;
    case minigame_codes::kSetUpAgain:
      if (replayAndClose) SetUpAnew();
      break;
    case minigame_codes::kClosePressed:
      if (!replayAndClose) break;
      screens::ShowWidget(FrameWidget("button_close"), false);
      StartScenario("scenario_end_level");
      break;
    case minigame_codes::kSkip:
      // Only a game in play is skipped. While the board comes in the button is held, and once the
      // play is over, won or skipped, a skip would take the bonus of a finished game.
      if (state_ != kStatePlaying) break;
      skipped_ = true;
      SkipPlay();
      break;
    default:
      OtherCommand(code, params);
      break;
  }
}

void TKestrelleMinigameControl::SetUpAnew() {
  skipped_ = false;
  // The skip flag is cleared before SetUp, so a replay does not report the earlier game's skip.
  EmptyGroup(GetScenarioGroup());
  SetUp();
}

void TKestrelleMinigameControl::ScenarioFinalized(const std::string& name, const ParamsRef& params) {
  if (name == "scenario_start_level") {
    state_ = kStatePlaying;
    // The skip held during the start may be used once the board is in play.
    SetSkipEnabled(true);
    PlayBegins();
    ShowHelp();
  } else if (name == "scenario_end_level") {
    // After the play is over, in State 0, this sends the report.
    Finish();
  }
  // Subclasses see every report, including the start scenario's, which arrives when State is
  // already 2.
  OtherScenarioFinished(name, params);
}

void TKestrelleMinigameControl::ShowHelp() {
  GameScreenOwnerRef game = GameOwner();
  if (!game) return;
  ParamsRef help = CreateParams();
  help->SetValue("minigame_person", DefinitionValue("minigame_person"));
  help->SetValue("start_text", DefinitionValue("start_text"));
  game->ShowScreen("GS_MinigameHelp", help);
}

void TKestrelleMinigameControl::SkipPlay() { Finish(); }

void TKestrelleMinigameControl::SetSkipEnabled(bool enabled) {
  if (WidgetRef skip = FrameWidget("button_skip")) skip->SetEnabled(enabled);
}

void TKestrelleMinigameControl::Finish() {
  if (state_ == kStatePlaying) {
    PlayScreenSound("sound_minigame_completed");
    // State 0 is set before EndPlay, so the end scenario that EndPlay may start leads, when it
    // reports, to the report.
    state_ = kStateOver;
    SetSkipEnabled(false);
    EndPlay();
  } else if (state_ == kStateOver) {
    ReportFinished();
  }
}

void TKestrelleMinigameControl::EndPlay() {
  if (WidgetRef close = FrameWidget("button_close"))
    screens::ShowWidget(close, true);
  else
    StartScenario("scenario_end_level");
}

void TKestrelleMinigameControl::StartWithLevelName() {
  ParamsRef params = CreateParams();
  // With a "LevelName" of "Hall", the scenario gets "%%", a line break and "Hall".
  params->SetValue("LevelName", Variant("%%\n" + DefinitionValue("LevelName").ToString()));
  Start(params);
}

void TKestrelleMinigameControl::StartWithSkipHeld() {
  if (WidgetRef skip = FrameWidget("button_skip")) skip->Restart();
  Start(nullptr);
}

void TKestrelleMinigameControl::Start(const ParamsRef& params) {
  SetSkipEnabled(false);
  // The skip stays disabled until ScenarioFinalized enables it, when the start scenario reports.
  StartScenario("scenario_start_level", params);
  state_ = kStateStarting;
}

WidgetRef TKestrelleMinigameControl::FirstChildUnderMouse(const WidgetRef& group) {
  // Children are tried in child order and the first one under the point wins; Find Pairs searches
  // from the last one instead.
  for (const WidgetRef& child : ChildrenOf(group))
    if (child->ContainsPoint(child->ScreenToOwner(screenPoint_), false)) return child;
  return nullptr;
}

}  // namespace kestrelle
