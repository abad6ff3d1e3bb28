/*
 * The frame shared by the minigame screens. SetOwner finds the control. Show looks up the
 * definition named by the "Minigame" parameter in the owner's "minigame_defs", clears the
 * per-showing flags, lays out the frame's widgets and then starts the control with the show
 * parameters. OnEvent sends the control's codes and the frame buttons' clicks to other screens
 * through the owner. SlaveClosed reacts when those screens close, and in the end closes this
 * screen with a result. definition_, skipped_ and reported_ belong to one showing and are reset by
 * each Show.
 */
#include "game/minigames/minigame_screen.h"

#include "app/standard_screens/screen_helpers.h"
#include "data/variant_values.h"
#include "game/minigames/minigame_codes.h"
#include "records/user_profiles.h"

namespace kestrelle {

namespace {

std::string Text(const ParamsRef& params, const std::string& name) {
  return screens::ParamValue(params, name).ToString();
}

// Shown and placed; nothing without the widget.
void PlaceWidget(const WidgetRef& widget, double left, double top, bool horizontal) {
  if (!widget) return;
  screens::ShowWidget(widget, true);
  // Only one anchor is set: the left one for horizontal placement, the top one otherwise. The
  // other coordinate is ignored.
  if (horizontal)
    widget->SetAnchorLeft(left);
  else
    widget->SetAnchorTop(top);
}

}  // namespace

void TKestrelleMinigameScreen::SetOwner(const GameScreenOwnerRef& owner) {
  TGameScreen::SetOwner(owner);
  // Looked up once, when the owner is set; without a widget of that name SendToControl sends
  // nothing.
  control_ = FindWidget(controlName_);
}

void TKestrelleMinigameScreen::Show(const ParamsRef& params) {
  TGameScreen::Show(params);
  // Cleared first, so a missing owner or an unknown name leaves no definition, and the bonus then
  // stays 0.
  definition_.reset();
  GameScreenOwnerRef owner = GetOwner();
  if (auto definitions = owner ? owner->GetSetting("minigame_defs").As<IMinigameDefCollection>() : nullptr)
    definition_ = definitions->FindByName(Text(params, "Minigame"));
  skipped_ = false;
  reported_ = false;
  LayOutFrame();
  // Sent last, after the definition lookup and the layout, the order LayOutFrame is declared to
  // keep.
  SendToControl(minigame_codes::kStart, params);
}

void TKestrelleMinigameScreen::LayOutFrame() {
  screens::ShowWidget(FindWidget("button_close"), false);
  if (WidgetRef menu = FindWidget("button_menu")) PlaceWidget(menu, -menu->GetWidth(), 0, true);
  if (WidgetRef skip = FindWidget("button_skip")) {
    // The skip button is put at left 1024 and restarted on every showing.
    PlaceWidget(skip, 1024, 0, true);
    skip->Restart();
  }
  if (WidgetRef panel = FindWidget("panel")) PlaceWidget(panel, 0, -panel->GetHeight(), false);
}

void TKestrelleMinigameScreen::FocusChanged(bool focused) {
  TGameScreen::FocusChanged(focused);
  // Only losing the focus while the screen is active opens the pause menu; getting the focus back
  // opens nothing.
  if (!focused && IsActive()) Open("GS_MiniMenuBrief");
}

void TKestrelleMinigameScreen::OnEvent(const WidgetRef& sender, int32_t code, const ParamsRef& params) {
  TGameScreen::OnEvent(sender, code, params);
  const std::string name = screens::WidgetName(sender);
  // Events from a sender with no name are not routed at all.
  if (name.empty()) return;
  if (name == controlName_) {
    if (code == minigame_codes::kFinished)
      Completed(params);
    else if (code == minigame_codes::kShowHelp)
      Open("GS_MinigameHelp", params);
    else if (code == minigame_codes::kShowLevelInfo && frame_.showsLevelInfo)
      Open("GS_LevelInfo", params);
  } else if (name == "button_menu") {
    Open("GS_MiniMenuBrief");
  } else if (name == "button_close") {
    SendToControl(minigame_codes::kClosePressed);
  } else if (name == "button_skip") {
    // Whether the skip counts is the control's to say, in its report.
    SendToControl(minigame_codes::kSkip);
  }
}

// One completion screen per showing: the money follows the report it shows.
void TKestrelleMinigameScreen::Completed(const ParamsRef& report) {
  if (reported_) return;
  reported_ = true;
  skipped_ = Text(report, "minigame_skipped") != "no";
  Open("GS_MinigameCompleted", report);
}

void TKestrelleMinigameScreen::SlaveClosed(const std::string& name, const ParamsRef& result) {
  TGameScreen::SlaveClosed(name, result);
  if (name == "GS_MinigameCompleted") {
    ParamsRef answer = CreateParams();
    answer->SetValue("level_completed", Variant(std::string("yes")));
    int64_t bonus = 0;
    // The bonus is 0 when the play was skipped, when there is no definition, or when
    // "minigame_bonus" is not a whole number. E.g. "minigame_bonus" 150 after a play that was not
    // skipped gives 150.
    if (!skipped_ && definition_ && !VariantToInt(definition_->GetProperty("minigame_bonus"), bonus)) bonus = 0;
    answer->SetValue("minigame_bonus", Variant(bonus));
    CloseWith(answer);
  } else if (name == "GS_MiniMenuBrief") {
    MenuClosed(result);
  } else if (name == "GS_QueryMainMenu") {
    // Any answer other than "button_yes", or none at all, leaves the minigame open.
    if (!result || Text(result, "Button") != "button_yes") return;
    result->SetValue("force_quit", Variant(std::string("yes")));
    CloseWith(result);
  } else if (name == "GS_MinigameHelp") {
    HelpClosed();
  }
}

void TKestrelleMinigameScreen::MenuClosed(const ParamsRef& result) {
  // Escape or a click beside the menu answers nothing: the minigame goes on.
  if (!result || result->GetCount() == 0) return;
  // Only the value of the first parameter is read as the button's name.
  ParamRef first = result->GetParam(Variant(0));
  const std::string button = first ? first->GetValue().ToString() : std::string();
  if (button == "button_options") {
    Open("GS_Options");
  } else if (button == "button_rules") {
    Open("GS_MinigameHelp");
  } else if (button == "button_main_menu") {
    // When the query opens, the choice waits for its answer in SlaveClosed under
    // "GS_QueryMainMenu".
    if (Open("GS_QueryMainMenu")) return;
    // Nobody to ask: the player leaves at once.
    result->SetValue("force_quit", Variant(std::string("yes")));
    CloseWith(result);
  }
}

// The hint about the skip button follows the first help a player closes, once per player: the
// profile remembers that it was shown.
void TKestrelleMinigameScreen::HelpClosed() {
  if (!frame_.showsSkipHint) return;
  GameScreenOwnerRef owner = GetOwner();
  UserProfilesRef profiles = owner ? owner->GetProfiles() : nullptr;
  UserProfileRef profile = profiles ? profiles->GetCurrent() : nullptr;
  ParamsRef values = profile ? profile->GetParams() : nullptr;
  // The profile's "show_skip_hint" defaults to "no", and any other value means the hint was shown.
  // Without a profile the check is passed and the hint may open.
  if (values && values->GetValue("show_skip_hint", Variant(std::string("no"))).ToString() != "no") return;
  // Without profile values the hint still opens but nothing is stored, so it comes again after
  // each help.
  if (!Open("GS_SkipHint") || !values) return;
  values->SetValue("show_skip_hint", Variant(std::string("yes")));
  // profiles is not null here, because values is only found through it.
  profiles->SaveToFile();
}

void TKestrelleMinigameScreen::SendToControl(int32_t code, const ParamsRef& params) {
  if (control_) control_->HandleEvent(code, params);
}

bool TKestrelleMinigameScreen::Open(const std::string& screen, const ParamsRef& params) {
  GameScreenOwnerRef owner = GetOwner();
  // False without an owner or when the owner does not show the screen; callers use this to choose
  // a fallback.
  return owner && owner->ShowScreen(screen, params);
}

void TKestrelleMinigameScreen::CloseWith(const ParamsRef& result) {
  if (GameScreenOwnerRef owner = GetOwner()) owner->CloseScreen(SelfAs<IGameScreenSlave>(), result);
}

}  // namespace kestrelle
