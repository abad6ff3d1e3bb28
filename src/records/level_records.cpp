/*
 * Keeps per-level records for the player, grouped in named tables, in one enciphered player file.
 * TLevelRecords owns a collection of tables, and SetParam declares each table by name. Each
 * TLevelRecordTable owns a collection of TLevelRecord items keyed by the decimal text of the level
 * number, and each record holds named values in its params. The table collection's CreateItem
 * answers a stored table element with GetTable for its name, so tables are declared before the
 * file is loaded. Every GetOrCreateRecord fires the table's changed hook, and TLevelRecords then
 * writes the whole file once LoadFromFile has run.
 */
#include "records/level_records.h"

#include "data/hier_storage.h"
#include "data/numbers.h"
#include "records/record_files.h"
#include "records/records_settings.h"

namespace kestrelle {

namespace rf = record_files;

// Gives the record its element name and an empty params set, which LoadProperties then fills from
// the params child.
void TLevelRecord::Initialize() {
  TPersistObject::Initialize();
  storageName_ = std::string(rf::kLevelRecordElement);
  params_ = CreateParams();
}

void TLevelRecord::LoadProperties(const StorageRef& storage) {
  TPersistObject::LoadProperties(storage);
  // Runs after the base load so that the attributes that load just read are cleared again.
  KeepInPlayerFile(*this);
  LoadChildObject(params_, storage, std::string(rf::kParamsElement), 0);
  KeepInPlayerFile(params_);
}

void TLevelRecord::SaveProperties(const StorageRef& storage) {
  TPersistObject::SaveProperties(storage);
  SaveChildObject(params_, storage, std::string(rf::kParamsElement));
}

// Stored as decimal text and parsed back by GetInt; for example, 42 is stored as "42".
void TLevelRecord::SetInt(const std::string& name, int64_t value) { params_->SetValue(name, std::to_string(value)); }

void TLevelRecord::SetString(const std::string& name, const std::string& value) { params_->SetValue(name, value); }

// A missing value gives fallback, and with create the fallback is also stored. An integer value is
// returned as is, and a string is parsed with ParseIntOrHex. Anything else, or text that does not
// parse, gives fallback without storing it; for example, a stored "abc" with fallback 5 returns 5
// and leaves "abc" in place.
int64_t TLevelRecord::GetInt(const std::string& name, int64_t fallback, bool create) {
  ParamRef param = params_->GetParam(name);
  if (!param) {
    if (create) SetInt(name, fallback);
    return fallback;
  }
  Variant value = param->GetValue();
  if (value.IsInteger()) return value.ToInt();
  int64_t out = 0;
  return value.IsString() && ParseIntOrHex(value.ToString(), out) ? out : fallback;
}

// Unlike GetInt, a value that is present is always returned through ToString and never replaced by
// fallback.
std::string TLevelRecord::GetString(const std::string& name, const std::string& fallback, bool create) {
  ParamRef param = params_->GetParam(name);
  if (!param) {
    if (create) SetString(name, fallback);
    return fallback;
  }
  return param->GetValue().ToString();
}

// The name is the level number as text, since GetOrCreateRecord names records that way. A name
// that does not parse, or that lies outside the 32-bit range, gives -1: "12" gives 12 and
// "3000000000" gives -1.
int TLevelRecord::GetLevelNumber() const {
  int64_t number = 0;
  if (!ParseInt(name_, number) || number < INT32_MIN || number > INT32_MAX) return -1;
  return static_cast<int>(number);
}

void TLevelRecordCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  storageName_ = std::string(rf::kLevelRecordsElement);
  itemElementName_ = std::string(rf::kLevelRecordElement);
  // Each item element read from storage is made through this factory as a TLevelRecord.
  itemClass_ = &MakeObject<TLevelRecord>;
}

void TLevelRecordCollection::LoadItems(const StorageRef& storage) {
  // Cleared before the base load, as KeepInPlayerFile does for single objects, so the collection
  // is saved back inside the player file.
  outStorage_.clear();
  isTemplate_ = false;
  TStaticCreationPersistItemCollection::LoadItems(storage);
}

// Items that are not level records are dropped; records are keyed by their name, which is the
// level number's text.
void TLevelRecordCollection::AddItem(const InterfaceRef& item) {
  if (auto record = std::dynamic_pointer_cast<ILevelRecord>(item)) items_.Add(item, record->GetName());
}

void TLevelRecordTable::Initialize() {
  TPersistObject::Initialize();
  storageName_ = std::string(rf::kLevelRecordTableElement);
  records_ = Create<TLevelRecordCollection>();
}

void TLevelRecordTable::SetParam(const std::string& name, const std::string& value) {
  // Only the name parameter is taken; other parameters are ignored.
  if (name == "name") name_ = value;
}

void TLevelRecordTable::LoadProperties(const StorageRef& storage) {
  // The declared name stays: the file's may differ in letter case only.
  std::string declared = name_;
  TPersistObject::LoadProperties(storage);
  name_ = declared;
  KeepInPlayerFile(*this);
  LoadChildObject(records_, storage, std::string(rf::kLevelRecordsElement), 0);
}

void TLevelRecordTable::SaveProperties(const StorageRef& storage) {
  TPersistObject::SaveProperties(storage);
  SaveChildObject(records_, storage, std::string(rf::kLevelRecordsElement));
}

// Looks the record up by the decimal text of level, the same key GetOrCreateRecord adds it under.
LevelRecordRef TLevelRecordTable::GetRecord(int level) const {
  return records_->ItemAs<ILevelRecord>(std::to_string(level));
}

// Finds or adds the record for level, then copies each named entry of values into its params.
// Entries of the same name are overwritten, and null or unnamed entries are skipped. The changed
// hook fires on every call, even when nothing was added or copied.
LevelRecordRef TLevelRecordTable::GetOrCreateRecord(int level, const ParamsRef& values) {
  std::string name = std::to_string(level);
  LevelRecordRef record = records_->ItemAs<ILevelRecord>(name);
  if (!record) {
    auto created = Create<TLevelRecord>();
    created->SetName(name);
    records_->Items().Add(created, name);
    record = created;
  }
  if (values) {
    ParamsRef params = record->GetParams();
    for (int i = 0; i < values->GetCount(); ++i) {
      ParamRef value = values->GetParam(i);
      if (value && !value->GetName().empty()) params->SetValue(value->GetName(), value->GetValue());
    }
  }
  if (changed_) changed_();
  return record;
}

void TLevelRecordTableCollection::Initialize() {
  TPersistItemCollection::Initialize();
  storageName_ = std::string(rf::kLevelRecordTablesElement);
  itemElementName_ = std::string(rf::kLevelRecordTableElement);
}

void TLevelRecordTableCollection::LoadItems(const StorageRef& storage) {
  outStorage_.clear();
  isTemplate_ = false;
  TPersistItemCollection::LoadItems(storage);
}

InterfaceRef TLevelRecordTableCollection::CreateItem(const StorageRef& storage) {
  // A stored table is matched to GetTable's result for its name attribute (empty when the
  // attribute is absent), so its records load into the table that SetParam declared.
  return GetTable(ReadString(storage, "name", ""));
}

// False for a null table or when Add gives null; SetParam then attaches no hook.
bool TLevelRecordTableCollection::Declare(const std::shared_ptr<TLevelRecordTable>& table) {
  return table && items_.Add(table, table->GetName()) != nullptr;
}

void TLevelRecords::Initialize() {
  TPersistObject::Initialize();
  storageName_ = std::string(rf::kLevelRecordsRoot);
  tables_ = Create<TLevelRecordTableCollection>();
  // Stays false until LoadFromFile has run, so TableChanged writes nothing before then.
  attached_ = false;
}

// Each level_record_table parameter declares a table of that name, and only a table that Declare
// accepts gets the changed hook.
void TLevelRecords::SetParam(const std::string& name, const std::string& value) {
  if (name != "level_record_table") return;
  auto table = Create<TLevelRecordTable>(value);
  if (!tables_->Declare(table)) return;
  // Weak, so the hook held by the table does not keep its owner alive; once the owner is gone the
  // hook does nothing.
  std::weak_ptr<TLevelRecords> owner = SelfAs<TLevelRecords>();
  table->SetChangedHook([owner] {
    if (auto self = owner.lock()) self->TableChanged();
  });
}

void TLevelRecords::LoadProperties(const StorageRef& storage) {
  TPersistObject::LoadProperties(storage);
  KeepInPlayerFile(*this);
  LoadChildObject(tables_, storage, std::string(rf::kLevelRecordTablesElement), 0);
}

void TLevelRecords::SaveProperties(const StorageRef& storage) {
  TPersistObject::SaveProperties(storage);
  SaveChildObject(tables_, storage, std::string(rf::kLevelRecordTablesElement));
}

LevelRecordRef TLevelRecords::GetOrCreateRecord(const std::string& table, int level, const ParamsRef& values) {
  auto found = tables_->GetTable(table);
  // Null when no table of that name was declared; no table is made here.
  return found ? found->GetOrCreateRecord(level, values) : nullptr;
}

PlayerFileSpec TLevelRecords::FileSpec() const {
  const RecordsSettings& settings = RecordSettings();
  // File name and key come from the records settings, and the root must be the level records
  // element or Parse rejects the file.
  return {settings.LevelRecordsFileName, settings.LevelRecordsKey, std::string(rf::kLevelRecordsRoot)};
}

void TLevelRecords::LoadFromFile() {
  auto self = SelfAs<TLevelRecords>();
  // Empties each table's records but keeps the declared tables, so the backup can load over a load
  // that failed part-way.
  auto reset = [self] {
    for (const auto& entry : self->tables_->Items())
      if (auto table = std::dynamic_pointer_cast<TLevelRecordTable>(entry.item)) table->GetRecords()->Clear();
  };
  // With Fallback, the program folder's copy stands in when the user-data folder has no file.
  file_.Load(
      FileSpec(), [self](const StorageRef& root) { self->LoadFromStorage(root); }, reset, ProgramCopy::Fallback);
  // Set even when nothing was loaded, so every later change is saved.
  attached_ = true;
}

bool TLevelRecords::SaveToFile() {
  auto self = SelfAs<TLevelRecords>();
  // SaveAgain lets the record of failed saves repeat this write while the object lives.
  return file_.Save(
      FileSpec(), [self](const StorageRef& root) { self->SaveToStorage(root); }, SaveAgain(self));
}

void TLevelRecords::TableChanged() {
  // Nothing else saves level records, so every change is written at once; before the file has
  // been read, a write would replace the player's records with this one change.
  if (attached_) SaveToFile();
}

}  // namespace kestrelle
