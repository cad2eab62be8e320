// "My looks": the looks the player kept, at most kMaxLooks. Each is one key
// of the settings store (SavedLook) and one small picture, a PNG in the
// data folder's "looks/".
//
// Keeping a look writes its picture first (atomically, through the
// device's file writer) and then its key in one commit of the store; a
// replaced look's key goes in that same commit. So a crash leaves the look
// whole or not at all: a picture whose key never arrived is removed the next
// time the looks are read. Files in the folder that are not the looks' own
// are skipped, never touched.
//
// Sections: the folder; keeping, listing, deleting; the current look;
// wearing a look.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/SharedState.h"
#include "looks/SavedLook.h"

namespace game {

class MyLooks {
 public:
  static constexpr size_t kMaxLooks = 24;

  // --- The folder -------------------------------------------------------------
  /// "<data folder>/looks/".
  static std::string Folder();
  static std::string PicturePath(int id);

  // --- Keeping, listing, deleting ----------------------------------------------
  /// Keeps `look` (its id is ignored: it gets the next one) with `png` as
  /// its picture; `replaceId` (0: none) goes in the same commit. With
  /// kMaxLooks kept and nothing replaced it refuses. Returns the kept look,
  /// or nullopt with the reason in `error` (a full disk, a folder that
  /// cannot be written, a full wardrobe); then nothing changed.
  static std::optional<SavedLook> Keep(SavedLook look, const std::vector<uint8_t>& png, int replaceId,
                                       std::string* error);
  /// Every kept look, newest first. A stored look that does not read is
  /// skipped with a log line (its key stays); pictures without a look and
  /// temporary files of a crash are removed.
  static std::vector<SavedLook> List();
  /// The kept look `id`, if there is one that reads.
  static std::optional<SavedLook> Find(int id);
  /// Removes look `id` (its key in one commit, then its picture). False
  /// when there is no such look.
  static bool Delete(int id);

  // --- The current look -----------------------------------------------------------
  /// The look she wears now: the current outfit, the chosen hair and the
  /// stored skin tone, saved now.
  static SavedLook FromCurrent();

  // --- Wearing a look ----------------------------------------------------------------
  struct WearResult {
    int locked = 0;   ///< items not worn because they are locked now
    int missing = 0;  ///< items the catalog no longer has
  };
  /// Makes a copy of `look` the current outfit, its hair the chosen hair
  /// and its tone the stored tone; the saved look itself is never changed
  /// by later choices. An item that is locked now or that the catalog no
  /// longer has is not worn: its place keeps what she wears now (a garment
  /// the type needs falls back to its list's default). The hairstyle counts
  /// toward the contest's effort as a first pick in the hair salon does;
  /// the garments count when the dress-up salon starts, as taps would
  /// there (DressUpManager::CountWornLook). Nothing is charged.
  static WearResult Wear(const SavedLook& look);

  // --- A look waiting for a place ----------------------------------------------------
  /// A look saved while My looks was full, with its picture, until the
  /// player picks the look it replaces in the "MyLooks" scene (or leaves it).
  struct Pending {
    SavedLook look;
    std::vector<uint8_t> picture;
  };
  struct Shared {
    std::optional<Pending> pending;
  };
  static std::optional<Pending>& pending() { return SharedPart<Shared>().pending; }

  /// "<asset>/<picture>" of an item of list asset `asset` (empty for none).
  static std::string ItemName(const std::string& asset, const DressUpItem* item);
};

}  // namespace game
