/*
 * Keeps the player profiles in one enciphered player file, with one profile marked current. Each
 * profile holds named values and an optional text block. TUserProfileCollection reads and writes
 * profile elements through its base collection and resolves each stored element to a profile by
 * name through GetOrCreate. The current profile's name is kept as an attribute of the root
 * element. Loading and saving go through PlayerFile using only the user-data folder, and Clear
 * serves as the reset between a failed load and the backup's.
 */
#include "records/user_profiles.h"

#include "data/hier_storage.h"
#include "records/record_files.h"
#include "records/records_settings.h"

namespace kestrelle {

namespace rf = record_files;

// dataStorage_ starts empty and is written back only when it holds text.
void TUserProfile::Initialize() {
  TPersistObject::Initialize();
  storageName_ = std::string(rf::kUserProfileElement);
  params_ = CreateParams();
  dataStorage_.clear();
}

void TUserProfile::LoadProperties(const StorageRef& storage) {
  TPersistObject::LoadProperties(storage);
  KeepInPlayerFile(*this);
  std::string params(rf::kParamsElement);
  // The params child is optional; without it the profile keeps its empty set.
  if (storage->GetChildCount(params) > 0) LoadChildObject(params_, storage, params, 0);
  KeepInPlayerFile(params_);
  std::string data(rf::kDataStorageElement);
  // The data block is read as the element's text, not as child objects.
  if (storage->GetChildCount(data) > 0) dataStorage_ = storage->ReadChildText(data).ToString();
}

void TUserProfile::SaveProperties(const StorageRef& storage) {
  TPersistObject::SaveProperties(storage);
  SaveChildObject(params_, storage, std::string(rf::kParamsElement));
  if (!dataStorage_.empty()) storage->WriteChildText(std::string(rf::kDataStorageElement), dataStorage_);
}

void TUserProfileCollection::Initialize() {
  TPersistItemCollection::Initialize();
  storageName_ = std::string(rf::kUsersRoot);
  itemElementName_ = std::string(rf::kUserProfileElement);
  current_.reset();
}

InterfaceRef TUserProfileCollection::CreateItem(const StorageRef& storage) {
  // Elements of one name (in any letter case) merge into one profile, the later values winning.
  return GetOrCreate(ReadString(storage, "name", ""));
}

void TUserProfileCollection::LoadItems(const StorageRef& storage) {
  outStorage_.clear();
  isTemplate_ = false;
  TPersistItemCollection::LoadItems(storage);
  // Only a name that is there picks a profile: with the attribute absent no profile is current,
  // even one whose name is empty.
  Variant current = storage->ReadValue(std::string(rf::kUsersCurrentAttribute), Variant());
  if (current.IsEmpty())
    current_.reset();
  else
    SetCurrent(current.ToString());
}

void TUserProfileCollection::SaveItems(const StorageRef& storage) {
  TPersistItemCollection::SaveItems(storage);
  // Nothing is written when no profile is current, so a later load of this file leaves none
  // current.
  if (current_) WriteString(storage, std::string(rf::kUsersCurrentAttribute), current_->GetName());
}

void TUserProfileCollection::Delete(const Variant& key) {
  TPersistItemCollection::Delete(key);
  // Looked up again by name so that current_ follows what the collection still holds after the
  // delete.
  if (current_) current_ = GetProfile(current_->GetName());
}

void TUserProfileCollection::Clear() {
  TPersistItemCollection::Clear();
  current_.reset();
}

UserProfileRef TUserProfileCollection::GetProfile(const Variant& key) const { return ItemAs<IUserProfile>(key); }

void TUserProfileCollection::SetCurrent(const std::string& name) { current_ = GetProfile(name); }

UserProfileRef TUserProfileCollection::GetOrCreate(const std::string& name) {
  if (UserProfileRef existing = GetProfile(name)) return existing;
  auto profile = Create<TUserProfile>();
  profile->SetName(name);
  items_.Add(profile, name);
  return profile;
}

// Fails for an unknown old name, an empty new name, a new name held by another item, or an item
// that is not a profile. Renaming a profile to its own name passes, because holder then equals
// index.
bool TUserProfileCollection::Rename(const std::string& oldName, const std::string& newName) {
  int index = items_.IndexOf(oldName);
  if (index < 0 || newName.empty()) return false;
  int holder = items_.IndexOf(newName);
  if (holder >= 0 && holder != index) return false;
  InterfaceRef item = *items_.GetAt(index);
  auto profile = std::dynamic_pointer_cast<IUserProfile>(item);
  if (!profile) return false;
  // Re-key in place: the profile keeps its position in the list.
  items_.DeleteAt(index);
  items_.Add(item, newName, index);
  profile->SetName(newName);
  return true;
}

PlayerFileSpec TUserProfileCollection::FileSpec() const {
  const RecordsSettings& settings = RecordSettings();
  return {settings.UsersFileName, settings.UsersKey, std::string(rf::kUsersRoot)};
}

void TUserProfileCollection::LoadFromFile() {
  auto self = SelfAs<TUserProfileCollection>();
  // With the default ProgramCopy::Never, profiles come only from the user-data folder.
  file_.Load(
      FileSpec(), [self](const StorageRef& root) { self->LoadFromStorage(root); }, [self] { self->Clear(); });
}

bool TUserProfileCollection::SaveToFile() {
  auto self = SelfAs<TUserProfileCollection>();
  return file_.Save(
      FileSpec(), [self](const StorageRef& root) { self->SaveToStorage(root); }, SaveAgain(self));
}

}  // namespace kestrelle
