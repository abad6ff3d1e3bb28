/*
 * Shows the screen where the player picks the tools to start a level with. On showing, one
 * unticked checkbox icon is built per type in the ";"-list "profile_tools", and toolsLeft_ is set
 * from the profile's "tool_slots_cnt". Toggle events move toolsLeft_ down or up, and a tick made
 * with no slot left is undone. "button_ok" closes the screen with the ticked types under
 * "selected_tools". Update compares the icon under the cursor with hovered_ on each frame and
 * shows that icon's description in "popup".
 */
#include "game/level/screen_start_tool_level.h"

#include <vector>

#include "app/standard_screens/screen_helpers.h"
#include "controls/control_widget.h"
#include "data/text_lists.h"
#include "game/level/profile_access.h"
#include "game/level/tool_slots.h"

namespace kestrelle {

namespace {

constexpr const char* kIconGroup = "available_tools";
constexpr const char* kTickState = "CheckBoxState";

}  // namespace

void TKestrelleGameScreenStartToolLevel::OnShowing(const ParamsRef& params) {
  TGameScreen::OnShowing(params);
  // Forgets the last hovered icon, so the first Update after showing sets the popup afresh.
  hovered_.reset();
  screens::ShowWidget(FindWidget("popup"), false);
  FillIcons(screens::ParamValue(params, "profile_tools").ToString());
  // Falls back to 1 slot when the profile has no "tool_slots_cnt".
  toolsLeft_ = SnapshotProfile(CurrentProfileOf(GetOwner())).Integer("tool_slots_cnt", 1);
  ShowToolsLeft();
}

void TKestrelleGameScreenStartToolLevel::FillIcons(const std::string& profileTools) {
  WidgetRef group = FindWidget(kIconGroup);
  auto creator = std::dynamic_pointer_cast<IWidgetOwner>(group);
  // Without a group that can create widgets, no icon is built and nothing can be ticked.
  if (!group || !creator || !group->GetWidgets()) return;
  // Removes the icons of an earlier showing before the new ones are built.
  group->GetWidgets()->Clear();
  const ProfileValues profile = SnapshotProfile(CurrentProfileOf(GetOwner()));
  const std::vector<std::string> types = SplitSemicolonList(profileTools);
  // Each number of icons has its own layout in the group's data.
  const std::string count = std::to_string(types.size());
  // For three types this reads "x0_3" and "shift_3".
  const double x0 = group->GetProperty("x0_" + count).ToDouble();
  const double shift = group->GetProperty("shift_" + count).ToDouble();
  double left = x0;
  for (const std::string& type : types) {
    ParamsRef iconParams = CreateParams();
    iconParams->SetValue("name", Variant(type));
    iconParams->SetValue("type", Variant(type));
    iconParams->SetValue("resourcename", Variant("img_StartToolIcon" + type));
    // The uses the tool panel will give the tool in this level.
    iconParams->SetValue("quantity", Variant(std::to_string(ToolUsesFromStored(profile, type))));
    WidgetRef icon = CreateWidgetInto(*creator, group, "tool_icon", iconParams);
    if (!icon) continue;
    icon->SetAnchorLeft(left);
    // Every icon starts unticked, which matches toolsLeft_ holding the full slot count.
    icon->SetProperty(kTickState, Variant(false));
    // Each icon starts where the last one ended plus the shift: x0 100, width 50 and shift 10
    // place the icons at 100, 160 and 220.
    left += icon->GetWidth() + shift;
  }
}

void TKestrelleGameScreenStartToolLevel::ShowToolsLeft() {
  if (WidgetRef label = FindWidget("tools_left")) label->SetProperty("text", Variant(std::to_string(toolsLeft_)));
}

void TKestrelleGameScreenStartToolLevel::Ticked(const WidgetRef& icon) {
  // The state read here is the one the toggle has just produced, so true means a tick was added.
  if (icon->GetProperty(kTickState).ToBool()) {
    // With no slot left the tick is taken back and the counter stays at 0.
    if (toolsLeft_ < 1) {
      icon->SetProperty(kTickState, Variant(false));
      return;
    }
    --toolsLeft_;
  } else {
    ++toolsLeft_;
  }
  ShowToolsLeft();
}

std::string TKestrelleGameScreenStartToolLevel::TickedTypes() {
  std::string list;
  WidgetRef group = FindWidget(kIconGroup);
  WidgetCollectionRef icons = group ? group->GetWidgets() : nullptr;
  if (!icons) return list;
  for (int i = 0; i < icons->GetCount(); ++i) {
    WidgetRef icon = icons->GetByIndex(i);
    // Types come in the group's order, each followed by ";", for example "a;c;".
    if (icon && icon->GetProperty(kTickState).ToBool()) list += icon->GetProperty("type").ToString() + ";";
  }
  return list;
}

void TKestrelleGameScreenStartToolLevel::OnEvent(const WidgetRef& sender, int32_t code, const ParamsRef& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (!sender) return;
  if (code == screens::kEventCheckBoxToggled) {
    WidgetRef group = FindWidget(kIconGroup);
    // Only checkboxes whose owner is the icon group count; other checkboxes on the screen leave
    // the counter alone.
    if (group && std::dynamic_pointer_cast<IWidget>(sender->GetOwner()) == group) Ticked(sender);
    return;
  }
  if (code == screens::kEventClicked && sender->GetName() == "button_ok") {
    if (GameScreenOwnerRef game = GetOwner())
      game->CloseScreen(SelfAs<IGameScreenSlave>(), screens::OneParam("selected_tools", Variant(TickedTypes())));
  }
}

WidgetRef TKestrelleGameScreenStartToolLevel::HoveredIcon() {
  EngineRef engine = GetEngine();
  WidgetRef group = FindWidget(kIconGroup);
  WidgetCollectionRef icons = group ? group->GetWidgets() : nullptr;
  if (!engine || !icons) return nullptr;
  const TPoint cursor = engine->GetCursorPos();
  for (int i = 0; i < icons->GetCount(); ++i) {
    WidgetRef icon = icons->GetByIndex(i);
    // The cursor is turned into the owner's coordinates before the hit test, and the first icon
    // that holds it wins.
    if (icon && icon->ContainsPoint(icon->ScreenToOwner(cursor), false)) return icon;
  }
  return nullptr;
}

void TKestrelleGameScreenStartToolLevel::Update(int32_t elapsedMs) {
  TGameScreen::Update(elapsedMs);
  if (!IsActive()) return;
  WidgetRef icon = HoveredIcon();
  // Acts only when the hovered icon changes, so the popup is not rewritten on every frame.
  if (icon == hovered_.lock()) return;
  hovered_ = icon;
  WidgetRef popup = FindWidget("popup");
  if (!popup) return;
  // The text is built from the icon's type: type "saw" gives "%desc_saw%".
  if (icon) popup->SetProperty("text", Variant("%desc_" + icon->GetProperty("type").ToString() + "%"));
  screens::ShowWidget(popup, icon != nullptr);
}

}  // namespace kestrelle
