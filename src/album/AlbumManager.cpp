/*
 * Shows the photo album as a grid of thumbnails with a viewer for one photo. Refresh lists the
 * photos and makes an empty cell for each; Update then fills in a few pictures per frame, and
 * LoadThumbnail drops photos that cannot be read. The photos, cells and loaded flags are parallel
 * lists, so one index must mean the same photo in all three. Open records the photo on view in
 * shown_, which deleting and exporting rely on.
 */
#include "album/AlbumManager.h"

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Thumbnail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/MenuManager.h"

namespace game {

void AlbumManager::Start() {
  // The template is just a pattern to copy; Refresh activates the copies.
  if (auto* t = thumbnailTemplate.Get()) t->SetActive(false);
  if (auto* v = viewer.Get()) v->SetActive(false);
  Refresh();
}

void AlbumManager::Refresh() {
  for (auto& t : thumbnails_)
    if (auto* g = t.Get()) eng::GameObject::Destroy(g);
  // The lists are emptied before the check for missing parts, so an early return leaves no index
  // that Open would accept.
  thumbnails_.clear();
  photos_.clear();
  loaded_.clear();
  waiting_ = 0;
  auto* parent = content.Get();
  auto* templ = thumbnailTemplate.Get();
  if (!parent || !templ) {
    eng::Log::Warning("Album: the grid or its thumbnail template is missing");
    return;
  }
  for (const AlbumPhoto& photo : PhotoAlbum::List()) {
    auto* thumb = eng::GameObject::Instantiate(templ, parent);
    thumb->SetActive(true);
    eng::Ref<AlbumManager> self(this);
    eng::Ref<eng::GameObject> cell(thumb);
    // The click looks its cell up by identity, not by a stored index, because indices shift when
    // an unreadable photo is dropped: with the second gone, the third cell must open index 1.
    if (auto* b = thumb->GetComponent<eng::Button>())
      b->onClick.AddListener([self, cell] {
        auto* m = self.Get();
        if (!m) return;
        for (size_t k = 0; k < m->thumbnails_.size(); ++k)
          if (m->thumbnails_[k].Get() == cell.Get()) m->Open(static_cast<int>(k));
      });
    photos_.push_back(photo);
    thumbnails_.emplace_back(thumb);
    loaded_.push_back(false);
  }
  waiting_ = photos_.size();
  NameCells();
  if (auto* e = emptyNote.Get()) e->SetActive(photos_.empty());
}

// Names count from 1 and are given anew after each removal, so they stay without gaps.
void AlbumManager::NameCells() {
  for (size_t k = 0; k < thumbnails_.size(); ++k)
    if (auto* g = thumbnails_[k].Get()) g->SetName("Photo" + std::to_string(k + 1));
}

void AlbumManager::Update() {
  // The scene's first frame builds the grid; the pictures start after it.
  if (!started_) {
    // Refresh does not reset this, so a later rebuild starts loading at the next Update.
    started_ = true;
    return;
  }
  // Only pictures that load count towards the frame's share. Unreadable files do not, yet the loop
  // still ends, since each attempt lowers waiting_.
  for (int n = 0; n < kThumbnailsPerFrame && waiting_ > 0;) {
    // The first cell still waiting: the grid fills from its top.
    size_t k = 0;
    while (k < loaded_.size() && loaded_[k]) ++k;
    if (k == loaded_.size()) {
      waiting_ = 0;
      break;
    }
    if (LoadThumbnail(k)) ++n;
  }
}

// On failure the entry at k is erased and the following ones move down, so the caller has to
// search for its index again.
bool AlbumManager::LoadThumbnail(size_t k) {
  --waiting_;
  std::string why;
  auto small = eng::LoadThumbnail(photos_[k].path, kThumbnailWidth, kThumbnailHeight, &why);
  if (!small) {
    eng::Log::Info("Album: skipped " + photos_[k].file + " (" + why + ")");
    if (auto* g = thumbnails_[k].Get()) {
      // Hides the cell at once, whenever the destruction itself takes effect.
      g->SetActive(false);
      eng::GameObject::Destroy(g);
    }
    photos_.erase(photos_.begin() + static_cast<long>(k));
    thumbnails_.erase(thumbnails_.begin() + static_cast<long>(k));
    loaded_.erase(loaded_.begin() + static_cast<long>(k));
    // Keeps the viewer on the same photo: with index 4 shown and index 2 dropped, it is now at 3.
    if (shown_ > static_cast<int>(k)) --shown_;
    NameCells();
    if (auto* e = emptyNote.Get()) e->SetActive(photos_.empty());
    return false;
  }
  loaded_[k] = true;
  if (auto* g = thumbnails_[k].Get())
    if (auto* p = g->Find("Photo"))
      if (auto* raw = p->GetComponent<eng::RawImage>()) raw->SetTexture(small);
  return true;
}

void AlbumManager::Open(int index) {
  if (index < 0 || index >= static_cast<int>(photos_.size())) return;
  if (auto* menu = MenuManager::OnCanvas()) menu->Play_ButtonClick();
  std::string why;
  // Reads the full picture before any viewer state changes, so a failure leaves shown_ and the
  // viewer as they were.
  auto big = eng::Texture2D::FromFile(photos_[static_cast<size_t>(index)].path, false, &why);
  if (!big) {
    eng::Log::Info("Album: cannot show " + photos_[static_cast<size_t>(index)].file + " (" + why + ")");
    return;
  }
  shown_ = index;
  if (auto* raw = viewerPhoto.Get()) raw->SetTexture(big);
  if (auto* date = viewerDate.Get()) date->SetText(PhotoAlbum::DateText(photos_[static_cast<size_t>(index)].when));
  if (auto* v = viewer.Get()) v->SetActive(true);
}

void AlbumManager::CloseViewer() {
  // -1 means no photo is on view, which makes DeleteShown and ExportShown return at once.
  shown_ = -1;
  if (auto* raw = viewerPhoto.Get()) raw->SetTexture(nullptr);
  if (auto* v = viewer.Get()) v->SetActive(false);
}

void AlbumManager::DeleteShown() {
  if (shown_ < 0) return;
  auto* menu = MenuManager::OnCanvas();
  if (!menu) return;
  // Copied now, because the lists can change before the player answers and the index might then
  // name another photo.
  const AlbumPhoto photo = photos_[static_cast<size_t>(shown_)];
  menu->ShowPopUpDialog(eng::Tr("Delete photo?"), eng::Tr("Delete this photo from your album?"),
                        eng::BoundTo(this,
                                     [photo](AlbumManager& m) {
                                       std::string why;
                                       if (!PhotoAlbum::Delete(photo, &why)) {
                                         if (auto* menus = MenuManager::OnCanvas())
                                           menus->ShowPopUpMessage(
                                               eng::Tr("Sorry"),
                                               eng::FormatText(eng::Tr("The photo could not be deleted: {0}."), {why}));
                                         // After a failed delete the viewer stays open on the
                                         // photo and the grid is not rebuilt.
                                         return;
                                       }
                                       // Closing first resets shown_, which would otherwise point
                                       // into the lists that Refresh empties.
                                       m.CloseViewer();
                                       m.Refresh();
                                     }),
                        [] {});
}

void AlbumManager::ExportShown() {
  if (shown_ < 0) return;
  if (eng::Device::CanShareFiles()) {
    // A phone: the photo goes to her share sheet (or her downloads).
    const AlbumPhoto photo = photos_[static_cast<size_t>(shown_)];
    // The outcome arrives through a callback, so it keeps its own copy of the file name and looks
    // the menu up again then.
    eng::Device::ShareFile(photo.path, [file = photo.file](eng::Device::ShareOutcome outcome, const std::string& why) {
      auto* menus = MenuManager::OnCanvas();
      using Outcome = eng::Device::ShareOutcome;
      eng::Log::Info("Album: " + file +
                     (outcome == Outcome::Shared       ? " shared"
                      : outcome == Outcome::Downloaded ? " downloaded"
                      : outcome == Outcome::Cancelled  ? " not shared (the player closed the share sheet)"
                                                       : " could not be shared: " + why));
      // A cancelled share is logged but brings up no message, as the player chose it.
      if (!menus || outcome == Outcome::Cancelled) return;
      if (outcome == Outcome::Shared)
        menus->ShowPopUpMessage(eng::Tr("Photo shared"), eng::Tr("Your photo is on its way."));
      else if (outcome == Outcome::Downloaded)
        menus->ShowPopUpMessage(eng::Tr("Photo saved"), eng::Tr("Your photo is in your downloads."));
      else
        menus->ShowPopUpMessage(eng::Tr("Sorry"),
                                eng::FormatText(eng::Tr("The photo could not be shared: {0}."), {why}));
    });
    return;
  }
  auto* menu = MenuManager::OnCanvas();
  // An empty exportFolder selects the player's pictures folder.
  const std::string folder = exportFolder.empty() ? PhotoAlbum::PicturesFolder() : exportFolder;
  std::string why;
  auto copy = PhotoAlbum::Export(photos_[static_cast<size_t>(shown_)], folder, &why);
  // Checked after the export, so the copy is made even when there is no menu to report it.
  if (!menu) return;
  if (copy)
    menu->ShowPopUpMessage(eng::Tr("Photo saved"), eng::FormatText(eng::Tr("Your photo is in {0}."), {folder}));
  else
    menu->ShowPopUpMessage(eng::Tr("Sorry"),
                           eng::FormatText(eng::Tr("The photo could not be saved in {0}: {1}."), {folder, why}));
}

}  // namespace game
