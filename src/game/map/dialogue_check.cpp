/*
 * Registers the "dialogues" data check. The check walks every main-menu screen of the game and
 * looks at its "dialog_defs" and "level_def_refs" lists. DialogueFaults lists the person, bubble,
 * line-type and next-line faults of each dialogue, measured against the bubbles every dialogue
 * screen holds. A level whose "dialog_id" names no dialogue of the same screen is reported as
 * well. Each fault is reported with a file and an element path, which `place` finds whether the
 * list has a file of its own or sits inline.
 */
#include "game/map/dialogue_check.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "data/hier_storage.h"
#include "data/process_settings.h"
#include "game/content/dialog_defs.h"
#include "game/content/level_def_refs.h"
#include "game/data_checks.h"
#include "game/map/dialogue_screen.h"
#include "game/map/main_menu_screen.h"

namespace kestrelle {

namespace {

// A missing or null property reads as empty text.
std::string Text(TPropertyObject& object, const std::string& key) {
  const Variant value = object.GetProperty(key);
  return value.IsEmptyOrNull() ? std::string() : value.ToString();
}

// The faults of one dialogue; `hasBubble` says whether every dialogue screen has a widget of that name.
std::vector<std::string> DialogueFaults(TDialogDef& dialogue,
                                        const std::function<bool(const std::string&)>& hasBubble) {
  std::vector<std::string> faults;
  const Variant count = Variant(Text(dialogue, "pers_count"));
  const int64_t persons = count.ToInt(-1);
  // The parsed number must print back to the same text. "3" passes, while "03", " 3" or an empty
  // value can never match what to_string prints.
  if (persons < 0 || std::to_string(persons) != Text(dialogue, "pers_count")) {
    faults.push_back("\"pers_count\" is no number");
    // Returns at once, as every later check would rest on the person count.
    return faults;
  }
  std::set<std::string> names;
  std::map<std::string, std::string> bubbleOwner;
  for (int64_t k = 1; k <= persons; ++k) {
    const std::string number = std::to_string(k);
    const std::string name = Text(dialogue, "pers" + number);
    const std::string bubble = Text(dialogue, "persline" + number);
    // Each name is collected even when its bubble is faulty, so that person's lines are not also
    // reported as spoken by no person.
    names.insert(name);
    // The checks form one chain, so each person gets at most one bubble fault. A third person
    // sharing a bubble is reported against the bubble's first owner.
    if (bubble != "line_left" && bubble != "line_right")
      faults.push_back("person " + number + " (\"" + name + "\") speaks through \"" + bubble +
                       "\", which is neither \"line_left\" nor \"line_right\"");
    else if (!hasBubble(bubble))
      faults.push_back("a dialogue screen has no bubble \"" + bubble + "\"");
    else if (auto [at, added] = bubbleOwner.emplace(bubble, name); !added)
      faults.push_back("persons \"" + at->second + "\" and \"" + name + "\" share the bubble \"" + bubble + "\"");
  }
  auto lines = dialogue.GetLines();
  // A missing line list is reported the same way as an empty one.
  if (!lines || lines->GetCount() == 0) faults.push_back("the dialogue has no line");
  for (int i = 0; lines && i < lines->GetCount(); ++i) {
    auto line = lines->GetItem(i);
    if (!line) continue;
    const std::string where = "line \"" + line->GetName() + "\": ";
    if (!names.count(Text(*line, "pers")))
      faults.push_back(where + "\"" + Text(*line, "pers") + "\" is no person of the dialogue");
    const std::string type = Text(*line, "type");
    std::vector<std::string> keys;
    // An unknown type gets no keys, so the next lines of such a line are not checked.
    if (type == "single")
      keys = {"next_line"};
    else if (type == "dual")
      keys = {"next_line_yes", "next_line_no"};
    else
      faults.push_back(where + "the type \"" + type + "\" is neither \"single\" nor \"dual\"");
    for (const std::string& key : keys) {
      const std::string next = Text(*line, key);
      // Only a single line's "next_line" may be empty; both keys of a dual line are always looked
      // up.
      if (next.empty() && key == "next_line") continue;  // the conversation ends here
      if (!dialogue.GetLineByName(next)) faults.push_back(where + "\"" + key + "\" names no line (\"" + next + "\")");
    }
  }
  return faults;
}

void CheckDialogues(const DataCheckContext& context) {
  if (!context.game) return;
  GameScreenCollectionRef screens = context.game->GetScreens();
  std::vector<WindowRef> dialogueWindows;
  for (int i = 0; screens && i < screens->GetCount(); ++i)
    if (auto screen = std::dynamic_pointer_cast<TKestrelleGameScreenDialogue>(screens->Get(Variant(i))))
      dialogueWindows.push_back(screen->GetWindowInterface());
  // A bubble passes only when every dialogue screen's window has it, and a null window fails it.
  // With no dialogue screen at all, every name passes.
  const auto hasBubble = [&](const std::string& name) {
    for (const WindowRef& window : dialogueWindows)
      if (!window || !window->FindWidget(name)) return false;
    return true;
  };
  for (int i = 0; screens && i < screens->GetCount(); ++i) {
    auto menu = std::dynamic_pointer_cast<TKestrelleGameScreenMain>(screens->Get(Variant(i)));
    if (!menu) continue;
    // A list lives in a file of its own, or inline in the screen's element.
    const auto place = [&](TPersistCollection& list) {
      // An empty outer file means the list is inline. For a game "g" and screen "m" the path then
      // becomes "game[g]/gamescreens/gamescreen[m]/" followed by the storage name, inside the game
      // file.
      std::pair<std::string, std::string> where{OuterStorageFile(list.GetOutStorage()), list.GetStorageName()};
      if (where.first.empty())
        where = {Settings().GameFileName, "game[" + context.game->GetName() + "]/gamescreens/gamescreen[" +
                                              menu->GetName() + "]/" + where.second};
      return where;
    };
    auto dialogues = std::dynamic_pointer_cast<TDialogDefCollection>(menu->Content().Get("dialog_defs"));
    if (dialogues) {
      const auto [file, path] = place(*dialogues);
      for (int j = 0; j < dialogues->GetCount(); ++j) {
        auto dialogue = dialogues->GetItem(j);
        if (!dialogue) continue;
        for (const std::string& fault : DialogueFaults(*dialogue, hasBubble))
          context.report({file, path + "/dialogue[" + dialogue->GetName() + "]", fault});
      }
    }
    // A level naming a dialogue the list lacks would open an empty dialogue screen.
    auto levels = std::dynamic_pointer_cast<TLevelDefRefCollection>(menu->Content().Get("level_def_refs"));
    // A screen without a level list has nothing more to check.
    if (!levels) continue;
    const auto [file, path] = place(*levels);
    for (int j = 0; j < levels->GetCount(); ++j) {
      auto level = levels->GetItem(j);
      const std::string name = level ? Text(*level, "dialog_id") : std::string();
      // An empty "dialog_id" is allowed. A null level reads as empty, so its name is never asked
      // for. The check also fails when the screen has no dialogue list.
      if (!name.empty() && !(dialogues && dialogues->GetItemByName(name)))
        context.report(
            {file, path + "/level[" + level->GetName() + "]", "\"dialog_id\" names no dialogue (\"" + name + "\")"});
    }
  }
}

}  // namespace

void AddDialogueCheck() { AddDataCheck("dialogues", CheckDialogues); }

}  // namespace kestrelle
