/*
 * Stores looks as settings keys plus PNG files and turns them back into a worn outfit. FromCurrent
 * reduces the global outfit, hair and skin tone to item names; Keep stores them, List and Find
 * read them back, and Wear resolves the names against the catalog and replaces the global state.
 * The key decides whether a look exists: Keep writes the picture before the key and Delete removes
 * the key before the picture, so an interruption between the two leaves a stray picture, which
 * List clears away.
 */
#include "looks/MyLooks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "catalog/CatalogLoader.h"
#include "makeup/SkinTone.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "shell/GlobalVariables.h"
#include "wardrobe/DressUpManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::string MakeUpAsset(int n) { return "MakeUp_" + std::to_string(n); }

/// The item `name` ("Dresses/dress_03") of list asset `asset`, when the
/// catalog has it; counts what it cannot wear in `result`.
DressUpItemRef Resolve(const std::string& name, const std::string& asset, MyLooks::WearResult& result) {
  // The part before the slash must equal asset in full: in "Dresses/dress_03" the slash is at 7,
  // the length of "Dresses". A name without a slash or from another list leaves list empty and
  // counts as missing.
  const size_t slash = name.find('/');
  std::shared_ptr<Category> list;
  if (slash != std::string::npos && name.compare(0, slash, asset) == 0 && slash == asset.size()) {
    try {
      list = Catalog::Current(asset);
    } catch (const CatalogError& e) {
      eng::Log::Warning(std::string("My looks: ") + e.what());
    }
  }
  const std::string picture = slash == std::string::npos ? std::string() : name.substr(slash + 1);
  DressUpItemRef found;
  // The loop does not stop at a match, so of several items with the same picture name the last one
  // is taken.
  if (list)
    for (const auto& item : list->items)
      if (item && item->materialName == picture) found = item;
  if (!found) {
    ++result.missing;
    eng::Log::Info("My looks: " + name + " is not in the catalog any more; not worn");
    return nullptr;
  }
  // list cannot be null here, because found only comes out of it. The unlocked state is loaded
  // before Locked is read.
  list->LoadUnlocked();
  if (found->Locked) {
    ++result.locked;
    eng::Log::Info("My looks: " + name + " is locked now; not worn");
    return nullptr;
  }
  return found;
}

/// The item a garment falls back on: the list's default, else its first.
DressUpItemRef DefaultOf(const std::string& asset) {
  // An empty list or one that cannot be loaded gives null, and the place then stays empty.
  try {
    auto list = Catalog::Current(asset);
    for (const auto& item : list->items)
      if (item && item->isDefault) return item;
    return list->items.empty() ? nullptr : list->items.front();
  } catch (const CatalogError&) {
    return nullptr;
  }
}

/// Puts `name` into `place`: nothing saved empties it; an item that cannot
/// be worn leaves it as it is.
void WearPlace(const std::string& name, const std::string& asset, DressUpItemRef& place, MyLooks::WearResult& result) {
  if (name.empty()) {
    place = nullptr;
    return;
  }
  if (auto item = Resolve(name, asset, result)) place = std::move(item);
}

// Gives 0 when no look is kept, so the first id is 1. It goes by the keys and not by decoded
// looks, so an entry that does not decode still holds its id and is not overwritten.
int HighestId() {
  int highest = 0;
  for (const auto& e : eng::SettingsStore::All())
    if (auto id = SavedLook::IdOfKey(e.key)) highest = std::max(highest, *id);
  return highest;
}

// Through the device, so that a platform keeping the data folder elsewhere
// as well (a web page) forgets the picture there too.
void RemovePicture(int id) { eng::Device::RemoveFile(MyLooks::PicturePath(id)); }

}  // namespace

// --- The folder -------------------------------------------------------------------

std::string MyLooks::Folder() { return eng::Device::DataPath() + "looks/"; }

std::string MyLooks::PicturePath(int id) { return Folder() + SavedLook::PictureFileOf(id); }

// --- Keeping, listing, deleting -------------------------------------------------------

std::optional<SavedLook> MyLooks::Keep(SavedLook look, const std::vector<uint8_t>& png, int replaceId,
                                       std::string* error) {
  auto fail = [error](std::string why) -> std::optional<SavedLook> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // An id whose key is gone counts as no replacement, so the limit applies again: with 24 other
  // looks kept, replacing a look deleted meanwhile is refused.
  const bool replaces = replaceId > 0 && eng::SettingsStore::HasKey(SavedLook::KeyOf(replaceId));
  // List also removes pictures that have no key, so this call has to come before the new picture
  // is written, whose key does not exist yet.
  if (!replaces && List().size() >= kMaxLooks) return fail("My looks is full");
  if (png.empty()) return fail("the picture is empty");
  // The replaced look's key still exists here, so the new id is above it too and the new picture
  // cannot land on the old file: replacing look 24 of 1 to 24 gives 25.
  look.id = HighestId() + 1;
  std::error_code ec;
  // The result in ec is not looked at: a folder that could not be made shows up as a failed write
  // just below, which brings its own reason.
  fs::create_directories(Folder(), ec);
  std::string why;
  if (!eng::Device::WriteAllBytes(PicturePath(look.id), png, &why)) return fail(why);
  {
    eng::SettingsStore::Batch batch;
    if (replaces) eng::SettingsStore::DeleteKey(SavedLook::KeyOf(replaceId));
    eng::SettingsStore::SetString(SavedLook::KeyOf(look.id), look.Encode());
    eng::SettingsStore::Save();
  }
  // Done after the commit, so that a crash before it still leaves the old look with its picture.
  if (replaces) RemovePicture(replaceId);
  eng::Log::Info("My looks: kept look " + std::to_string(look.id) +
                 (replaces ? " in place of look " + std::to_string(replaceId) : std::string()));
  return look;
}

std::vector<SavedLook> MyLooks::List() {
  std::vector<SavedLook> looks;
  for (const auto& e : eng::SettingsStore::All()) {
    auto id = SavedLook::IdOfKey(e.key);
    if (!id) continue;
    std::string why = "it is not a text";
    auto look =
        e.kind == eng::SettingsStore::Entry::String ? SavedLook::Decode(*id, e.stringValue, &why) : std::nullopt;
    if (!look) {
      eng::Log::Warning("My looks: skipped " + e.key + " (" + why + ")");
      continue;
    }
    looks.push_back(std::move(*look));
  }
  // Each new id is above all ids present at that time, so descending ids mean newest first, even
  // when an id is used again after the highest look was deleted.
  std::sort(looks.begin(), looks.end(), [](const SavedLook& a, const SavedLook& b) { return a.id > b.id; });

  // What a crash left: pictures whose look never reached the store, and
  // unfinished writes of the device's writer.
  std::error_code ec;
  if (!fs::is_directory(Folder(), ec)) return looks;
  // The error_code forms keep an unreadable folder from throwing; an error just ends the sweep,
  // and the looks are still returned.
  for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto id = SavedLook::IdOfPictureFile(name);
    const bool unfinished = eng::Device::IsTemporaryName(name) && name.rfind(".look-", 0) == 0;
    // Asks the store and not the list built above, so a look that was skipped as unreadable keeps
    // its picture along with its key.
    const bool orphan = id && !eng::SettingsStore::HasKey(SavedLook::KeyOf(*id));
    if ((unfinished || orphan) && it->is_regular_file(ec)) {
      eng::Device::RemoveFile(it->path().string());
      eng::Log::Info("My looks: removed " + name + (orphan ? " (no look of its own)" : " (unfinished)"));
    }
  }
  return looks;
}

std::optional<SavedLook> MyLooks::Find(int id) {
  const std::string key = SavedLook::KeyOf(id);
  if (!eng::SettingsStore::HasKey(key)) return std::nullopt;
  return SavedLook::Decode(id, eng::SettingsStore::GetString(key));
}

bool MyLooks::Delete(int id) {
  const std::string key = SavedLook::KeyOf(id);
  if (!eng::SettingsStore::HasKey(key)) return false;
  {
    eng::SettingsStore::Batch batch;
    eng::SettingsStore::DeleteKey(key);
    eng::SettingsStore::Save();
  }
  RemovePicture(id);
  eng::Log::Info("My looks: deleted look " + std::to_string(id));
  return true;
}

// --- The current look -------------------------------------------------------------------

std::string MyLooks::ItemName(const std::string& asset, const DressUpItem* item) {
  if (!item || item->materialName.empty()) return {};
  return asset + "/" + item->materialName;
}

SavedLook MyLooks::FromCurrent() {
  SavedLook look;
  if (const Outfit* outfit = GlobalVariables::currentOutfit().get()) {
    look.type = outfit->type;
    look.dress = ItemName("Dresses", outfit->dress.get());
    look.shoes = ItemName("Shoes", outfit->shoes.get());
    look.skirt = ItemName("Skirts", outfit->skirt.get());
    look.pants = ItemName("Pants", outfit->pants.get());
    look.shirt = ItemName("Shirts", outfit->shirt.get());
    // Categories count from 1 and the array from 0: category 1 goes into makeup[0] with an item of
    // list MakeUp_1.
    for (int n = 1; n <= kMakeUpCategories; ++n)
      look.makeup[static_cast<size_t>(n - 1)] = ItemName(MakeUpAsset(n), outfit->categoryData(n).get());
  }
  look.hair = ItemName("Hair", GlobalVariables::chosenHair().get());
  look.tone = SkinTone::Stored();
  look.saved = eng::Clock::Now().ToString();
  return look;
}

// --- Wearing a look ------------------------------------------------------------------------

MyLooks::WearResult MyLooks::Wear(const SavedLook& look) {
  WearResult result;
  auto worn = std::make_shared<Outfit>(look.type);
  // Starts from a copy of what she wears, so that a place whose saved item cannot be worn keeps
  // its present one. The current outfit itself stays untouched until the swap below. The copy also
  // brings the old type along, so the type is set again afterwards.
  if (const Outfit* current = GlobalVariables::currentOutfit().get()) *worn = *current;
  worn->type = look.type;
  WearPlace(look.dress, "Dresses", worn->dress, result);
  WearPlace(look.shoes, "Shoes", worn->shoes, result);
  WearPlace(look.skirt, "Skirts", worn->skirt, result);
  WearPlace(look.pants, "Pants", worn->pants, result);
  WearPlace(look.shirt, "Shirts", worn->shirt, result);
  for (int n = 1; n <= kMakeUpCategories; ++n)
    WearPlace(look.makeup[static_cast<size_t>(n - 1)], MakeUpAsset(n), worn->categoryData(n), result);
  // The garments her type needs are always there.
  auto need = [](DressUpItemRef& place, const char* asset) {
    if (!place) place = DefaultOf(asset);
  };
  // A place can still be empty here: when the saved pants are locked now and her present outfit
  // has no pants to keep, the default fills the gap.
  if (look.type == OutfitType::Dress) need(worn->dress, "Dresses");
  if (look.type == OutfitType::PantsAndShirt) need(worn->pants, "Pants");
  if (look.type == OutfitType::SkirtAndShirt) need(worn->skirt, "Skirts");
  if (look.type != OutfitType::Dress) need(worn->shirt, "Shirts");

  // Worked on as a copy, because the count below compares the new hair with the still unchanged
  // chosen hair: it grows only when she had none and now gets one.
  DressUpItemRef hair = GlobalVariables::chosenHair();
  WearPlace(look.hair, "Hair", hair, result);
  if (hair && !GlobalVariables::chosenHair()) GlobalVariables::itemsUsed() += 1;  // as her first pick would
  GlobalVariables::chosenHair() = hair;

  GlobalVariables::currentOutfit() = std::move(worn);
  GlobalVariables::stylistOutfit().reset();  // her own look again, not a stylist's
  SkinTone::Store(look.tone);
  DressUpManager::CountWornLook();
  eng::Log::Info("My looks: wearing look " + std::to_string(look.id));
  return result;
}

}  // namespace game
