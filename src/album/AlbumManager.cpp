#include "album/AlbumManager.h"

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Thumbnail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/MenuManager.h"
#include "platform/i18n/Translations.h"

namespace game {

void AlbumManager::Start() {
  if (auto* t = thumbnailTemplate.Get()) t->SetActive(false);
  if (auto* v = viewer.Get()) v->SetActive(false);
  Refresh();
}

void AlbumManager::Refresh() {
  for (auto& t : thumbnails_)
    if (auto* g = t.Get()) eng::GameObject::Destroy(g);
  thumbnails_.clear();
  photos_.clear();
  auto* parent = content.Get();
  auto* templ = thumbnailTemplate.Get();
  if (!parent || !templ) {
    eng::Log::Warning("Album: the grid or its thumbnail template is missing");
    return;
  }
  for (const AlbumPhoto& photo : PhotoAlbum::List()) {
    std::string why;
    auto small = eng::LoadThumbnail(photo.path, kThumbnailWidth, kThumbnailHeight, &why);
    if (!small) {
      eng::Log::Info("Album: skipped " + photo.file + " (" + why + ")");
      continue;
    }
    auto* thumb = eng::GameObject::Instantiate(templ, parent);
    thumb->SetName("Photo" + std::to_string(photos_.size() + 1));
    thumb->SetActive(true);
    if (auto* p = thumb->Find("Photo"))
      if (auto* raw = p->GetComponent<eng::RawImage>()) raw->SetTexture(small);
    const int index = static_cast<int>(photos_.size());
    if (auto* b = thumb->GetComponent<eng::Button>()) b->onClick.AddListener(this, [index](AlbumManager& m) {
      m.Open(index);
    });
    photos_.push_back(photo);
    thumbnails_.emplace_back(thumb);
  }
  if (auto* e = emptyNote.Get()) e->SetActive(photos_.empty());
}

void AlbumManager::Open(int index) {
  if (index < 0 || index >= static_cast<int>(photos_.size())) return;
  if (auto* menu = MenuManager::OnCanvas()) menu->Play_ButtonClick();
  std::string why;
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
  shown_ = -1;
  if (auto* raw = viewerPhoto.Get()) raw->SetTexture(nullptr);
  if (auto* v = viewer.Get()) v->SetActive(false);
}

void AlbumManager::DeleteShown() {
  if (shown_ < 0) return;
  auto* menu = MenuManager::OnCanvas();
  if (!menu) return;
  const AlbumPhoto photo = photos_[static_cast<size_t>(shown_)];
  menu->ShowPopUpDialog(
      eng::Tr("Delete photo?"), eng::Tr("Delete this photo from your album?"),
      eng::BoundTo(this, [photo](AlbumManager& m) {
        std::string why;
        if (!PhotoAlbum::Delete(photo, &why)) {
          if (auto* menus = MenuManager::OnCanvas())
            menus->ShowPopUpMessage(eng::Tr("Sorry"), eng::FormatText(eng::Tr("The photo could not be deleted: {0}."), {why}));
          return;
        }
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
    eng::Device::ShareFile(photo.path, [file = photo.file](eng::Device::ShareOutcome outcome, const std::string& why) {
      auto* menus = MenuManager::OnCanvas();
      using Outcome = eng::Device::ShareOutcome;
      eng::Log::Info("Album: " + file + (outcome == Outcome::Shared       ? " shared"
                                         : outcome == Outcome::Downloaded ? " downloaded"
                                         : outcome == Outcome::Cancelled  ? " not shared (the player closed the share sheet)"
                                                                          : " could not be shared: " + why));
      if (!menus || outcome == Outcome::Cancelled) return;
      if (outcome == Outcome::Shared)
        menus->ShowPopUpMessage(eng::Tr("Photo shared"), eng::Tr("Your photo is on its way."));
      else if (outcome == Outcome::Downloaded)
        menus->ShowPopUpMessage(eng::Tr("Photo saved"), eng::Tr("Your photo is in your downloads."));
      else
        menus->ShowPopUpMessage(eng::Tr("Sorry"), eng::FormatText(eng::Tr("The photo could not be shared: {0}."), {why}));
    });
    return;
  }
  auto* menu = MenuManager::OnCanvas();
  const std::string folder = exportFolder.empty() ? PhotoAlbum::PicturesFolder() : exportFolder;
  std::string why;
  auto copy = PhotoAlbum::Export(photos_[static_cast<size_t>(shown_)], folder, &why);
  if (!menu) return;
  if (copy)
    menu->ShowPopUpMessage(eng::Tr("Photo saved"), eng::FormatText(eng::Tr("Your photo is in {0}."), {folder}));
  else
    menu->ShowPopUpMessage(eng::Tr("Sorry"), eng::FormatText(eng::Tr("The photo could not be saved in {0}: {1}."), {folder, why}));
}

}  // namespace game
