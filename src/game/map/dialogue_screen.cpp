#include "game/map/dialogue_screen.h"

#include "app/standard_screens/screen_helpers.h"
#include "data/file_system.h"
#include "game/content/map_defs.h"
#include "game/map/dialogue_lines.h"
#include "game/map/widget_lookup.h"

namespace kestrelle {

namespace {

std::string Text(TPropertyObject& object, const std::string& key) {
  const Variant value = object.GetProperty(key);
  return value.IsEmptyOrNull() ? std::string() : value.ToString();
}

void SetVisible(const WidgetRef& widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

}  // namespace

void TKestrelleGameScreenDialogue::SetOwner(const GameScreenOwnerRef& owner) {
  TGameScreen::SetOwner(owner);
  // Looked up once per owner; OnShowing, ShowLine and BubbleOf use these cached widgets.
  persons_ = FindWidget("persons");
  lineLeft_ = FindWidget("line_left");
  lineRight_ = FindWidget("line_right");
}

void TKestrelleGameScreenDialogue::Finalize() {
  // Drops the cached widgets and lines before the base class finalizes.
  persons_.reset();
  lineLeft_.reset();
  lineRight_.reset();
  dialogue_.reset();
  currentLine_.reset();
  TGameScreen::Finalize();
}

void TKestrelleGameScreenDialogue::OnShowing(const ParamsRef& params) {
  TGameScreen::OnShowing(params);
  // Removes the persons of an earlier showing and hides both bubbles until a line is shown.
  ClearGroup(persons_);
  SetVisible(lineLeft_, false);
  SetVisible(lineRight_, false);
  dialogue_.reset();
  currentLine_.reset();
  GameScreenOwnerRef owner = GetOwner();
  auto dialogues = owner ? owner->GetSetting("dialog_defs").As<IDialogDefCollection>() : nullptr;
  const Variant id = screens::ParamValue(params, "dialog_id");
  const std::string name = id.IsEmptyOrNull() ? std::string() : id.ToString();
  dialogue_ = dialogues ? dialogues->GetItemByName(name) : nullptr;
  lineCounter_ = 0;
  // Leaves currentLine_ empty, so OnShown closes the screen.
  if (!dialogue_) {
    LogLine("dialogue screen: \"dialog_id\" names no dialogue (\"" + name + "\"); the screen closes");
    return;
  }
  BuildBackdrop();
  PlacePersons();
  ShowLine(dialogue_->GetLineByIndex(lineCounter_));
  // ShowLine sets currentLine_ only when the line exists and its speaker has a bubble.
  if (!currentLine_)
    LogLine("dialogue screen: the dialogue \"" + name + "\" has no first line to show; the screen closes");
}

void TKestrelleGameScreenDialogue::OnShown(const ParamsRef& params) {
  TGameScreen::OnShown(params);
  // Nothing to read and no button to leave by: the conversation is over before it began.
  if (!currentLine_) Close();
}

void TKestrelleGameScreenDialogue::Close() {
  if (GameScreenOwnerRef owner = GetOwner()) owner->CloseScreen(SelfAs<IGameScreenSlave>(), nullptr);
}

void TKestrelleGameScreenDialogue::BuildBackdrop() {
  WidgetRef back = FindWidget("shop_back");
  GameScreenOwnerRef owner = GetOwner();
  auto maps = owner ? owner->GetSetting("map_defs").As<IMapDefCollection>() : nullptr;
  if (!back || !maps) return;
  // The backdrop is rebuilt from scratch: one widget per map object, made by the object's factory
  // name. A map that cannot be found leaves the backdrop empty.
  ClearGroup(back);
  auto map = maps->FindByName(Text(*dialogue_, "back"));
  auto objects = map ? map->GetObjects() : nullptr;
  for (int i = 0; objects && i < objects->GetCount(); ++i)
    if (auto object = objects->GetItem(i)) CreateInto(GetWindowWidget(), back, object->GetFactoryName(), nullptr);
}

void TKestrelleGameScreenDialogue::PlacePersons() {
  // With the fallback 0, an unreadable count places nobody.
  const int64_t count = Variant(Text(*dialogue_, "pers_count")).ToInt(0);
  ParamsRef place = CreateParams();
  for (int64_t k = 1; k <= count; ++k) {
    const std::string number = std::to_string(k);
    const std::string person = Text(*dialogue_, "pers" + number);
    // The same params object is reused for every person; both anchors are overwritten on each
    // pass, from "x<k>" and "y<k>".
    place->SetValue("anchor_left", Variant(Text(*dialogue_, "x" + number)));
    place->SetValue("anchor_top", Variant(Text(*dialogue_, "y" + number)));
    // A person "owl" is made from the factory "person_owl".
    CreateInto(GetWindowWidget(), persons_, "person_" + person, place);
    // Tags the bubble under "pers" with its person, which is the name BubbleOf looks for.
    if (WidgetRef bubble = FindWidget(Text(*dialogue_, "persline" + number)))
      bubble->SetExtraParam("pers", Variant(person));
  }
}

WidgetRef TKestrelleGameScreenDialogue::BubbleOf(const std::string& person) {
  // An empty speaker never matches a bubble.
  if (person.empty()) return nullptr;
  for (const WidgetRef& bubble : {lineLeft_, lineRight_})
    if (bubble && bubble->GetProperty("pers").ToString() == person) return bubble;
  return nullptr;
}

void TKestrelleGameScreenDialogue::ShowLine(const std::shared_ptr<TLineDef>& line) {
  if (!line) return;
  const std::string speaker = Text(*line, "pers");
  WidgetRef bubble = BubbleOf(speaker);
  // A line whose speaker has no bubble is left out.
  if (!bubble) return;
  for (const WidgetRef& person : ChildrenOf(persons_)) {
    // Person widgets are matched to the speaker by widget name. Non-speakers pause and lose their
    // bubble unless it is the speaker's own.
    const bool speaks = person->GetName() == speaker;
    person->SetPaused(!speaks);
    if (!speaks)
      if (WidgetRef other = BubbleOf(person->GetName()); other && other != bubble) other->SetVisible(false);
  }
  bubble->SetProperty("text", Variant(Text(*line, "text")));
  // A bubble that is a group shows its words through its own text widget "text".
  if (WidgetRef words = bubble->FindWidget("text")) words->SetProperty("text", Variant(Text(*line, "text")));
  // When no button set comes back, the buttons keep the visibility of the previous line.
  if (const auto buttons = ButtonsForLine(Text(*line, "type"), Text(*line, "next_line"))) {
    SetVisible(bubble->FindWidget("buttons/button_yes"), buttons->yes);
    SetVisible(bubble->FindWidget("buttons/button_no"), buttons->no);
    SetVisible(bubble->FindWidget("buttons/button_next"), buttons->next);
    SetVisible(bubble->FindWidget("buttons/button_close"), buttons->close);
  }
  bubble->SetVisible(true);
  // Set last, so a line that could not be shown leaves the previous line current.
  currentLine_ = line;
}

void TKestrelleGameScreenDialogue::OnEvent(const WidgetRef& sender, int32_t code, const ParamsRef& params) {
  TGameScreen::OnEvent(sender, code, params);
  const std::string name = screens::WidgetName(sender);
  // Closing is handled before any line navigation.
  if (name == "button_close") {
    Close();
    return;
  }
  // An empty key means the sender is no navigation button.
  const std::string key = FollowingLineKey(name);
  if (key.empty() || !dialogue_ || !currentLine_) return;
  const std::string next = Text(*currentLine_, key);
  // An empty key value, or a name that yields no line, leaves the current line on screen.
  if (!next.empty()) ShowLine(dialogue_->GetLineByName(next));
}

}  // namespace kestrelle
