/*
 * Implements the level list and the base level definition. Each reference keeps its level number
 * as its name, and the collection finds a reference by that decimal text. Loading a level reads
 * the reference's "filename" parameter, builds the class named by the file root's "type", loads it
 * from the file, then copies the reference's parameters over it. Each failure logs one line naming
 * the level and returns none.
 */
#include "game/content/level_def_refs.h"

#include "data/class_registry.h"
#include "data/file_system.h"
#include "data/hier_storage.h"
#include "data/numbers.h"

namespace kestrelle {

void TLevelDef::Initialize() {
  TParamsPropertyObject::Initialize();
  storageName_ = "level";
}

void TLevelDef::CopyParams(const ParamsRef& source) {
  // Nothing is copied when either side has no parameter set.
  if (!source || !params_) return;
  for (int i = 0; i < source->GetCount(); ++i)
    if (ParamRef param = source->GetParam(i)) params_->SetValue(param->GetName(), param->GetValue());
}

const TPropertyTable& TLevelDefRef::GetPropertyTable() const {
  static const TPropertyTable table(
      TParamsPropertyObject::GetPropertyTable(),
      {
          Property("level", &TLevelDefRef::GetNumber, &TLevelDefRef::SetNumber).KeepWhenMissing(),
      });
  return table;
}

int64_t TLevelDefRef::GetNumber() const {
  int64_t number = 0;
  // A name that does not parse as an integer reads as level 0.
  return ParseInt(name_, number) ? number : 0;
}

std::string TLevelDefRef::ParamText(const std::string& name) const {
  return params_ ? params_->GetValue(name, std::string()).ToString() : std::string();
}

LevelDefRef TLevelDefRef::LoadLevelDef() const {
  const std::string where = "level " + name_ + ": ";
  const std::string filename = GetFilename();
  if (filename.empty()) {
    LogLine(where + "no \"filename\" parameter names the level file");
    return nullptr;
  }
  StorageRef root = LoadStorageFromFile(filename);
  if (!root) {
    LogLine(where + "level file \"" + filename + "\" not found or not readable");
    return nullptr;
  }
  // A level file without "type" is built as "KestrelleLevelDef", the name the game registers for
  // level files.
  const std::string type = ReadString(root, "type", "KestrelleLevelDef");
  auto levelDef = std::dynamic_pointer_cast<ILevelDef>(CreateObjectFromString(type));
  if (!levelDef) {
    LogLine(where + "level file \"" + filename + "\" names \"" + type + "\", which is not a level definition class");
    return nullptr;
  }
  levelDef->LoadFromStorage(root);
  // Runs after LoadFromStorage, so a parameter set in both the file and the reference ends with
  // the reference's value.
  levelDef->CopyParams(params_);
  return levelDef;
}

Variant LevelTuningValue(IPropertyObject& reference, const std::string& name) { return reference.GetProperty(name); }

std::shared_ptr<TLevelDefRef> TLevelDefRefCollection::FindByNumber(int64_t level) const {
  // Level 3 is looked up under the name "3", the same text SetNumber stores.
  return GetItemByName(std::to_string(level));
}

LevelDefRef TLevelDefRefCollection::LoadLevelDef(int64_t level) const {
  std::shared_ptr<TLevelDefRef> ref = FindByNumber(level);
  return ref ? ref->LoadLevelDef() : nullptr;
}

std::string TLevelDefRefCollection::GetDisplayName(int64_t level) const {
  std::shared_ptr<TLevelDefRef> ref = FindByNumber(level);
  return ref ? ref->GetDisplayName() : std::string();
}

int64_t TLevelDefRefCollection::FindLevelByMinigame(const std::string& minigame) const {
  std::shared_ptr<TLevelDefRef> ref = FindByProperty("minigame", minigame);
  return ref ? ref->GetNumber() : -1;
}

}  // namespace kestrelle
