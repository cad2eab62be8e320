/*
 * Shows the kept looks as a grid of cells, with a viewer for one of them. Refresh rebuilds the
 * grid from MyLooks::List, and looks_, cells_ and placeholders_ are filled in step, so one index
 * fits all three; the click listeners and shown_ use it too. A click opens the viewer or, while
 * MyLooks::pending() holds a look, offers to replace the one clicked. From the viewer the look can
 * be worn or deleted, and both go back to the store by id.
 */
#include "looks/MyLooksManager.h"

#include <string>

#include "album/PhotoAlbum.h"
#include "looks/LookSaver.h"
#include "looks/MyLooks.h"
#include "platform/core/Clock.h"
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

namespace {
/// Largest size of a grid picture (the looks' pictures fit already).
constexpr int kCellPixelsWide = LookSaver::kPictureWidth, kCellPixelsHigh = LookSaver::kPictureHeight;
}  // namespace

void MyLooksManager::Start() {
  if (auto* t = cellTemplate.Get()) t->SetActive(false);
  if (auto* v = viewer.Get()) v->SetActive(false);
  if (auto* n = savedNote.Get()) n->SetActive(false);
  Refresh();
}

// A new look still waiting is dropped with the scene, so that clicks on a later visit open looks
// instead of replacing them.
void MyLooksManager::OnDestroy() { MyLooks::pending().reset(); }

// Returns null when the file cannot be loaded; the callers then show the placeholder. The grid
// asks for a thumbnail of at most 288 x 512 pixels, the viewer for the file itself.
std::shared_ptr<eng::Texture> MyLooksManager::PictureOf(const SavedLook& look, bool small) {
  std::string why;
  const std::string path = MyLooks::PicturePath(look.id);
  std::shared_ptr<eng::Texture> t;
  if (small)
    t = eng::LoadThumbnail(path, kCellPixelsWide, kCellPixelsHigh, &why);
  else
    t = eng::Texture2D::FromFile(path, false, &why);
  if (t) return t;
  eng::Log::Info("My looks: look " + std::to_string(look.id) + " shows the placeholder (" + why + ")");
  return nullptr;
}

void MyLooksManager::Refresh() {
  for (auto& c : cells_)
    if (auto* g = c.Get()) {
      g->SetName("Gone");  // its name goes to the new cell now, though it lives to the frame's end
      // Hidden at once, or the old cell would show beside the new ones until the frame ends.
      g->SetActive(false);
      eng::GameObject::Destroy(g);
    }
  cells_.clear();
  placeholders_.clear();
  looks_ = MyLooks::List();
  auto* parent = content.Get();
  auto* templ = cellTemplate.Get();
  if (!parent || !templ) {
    eng::Log::Warning("My looks: the grid or its cell template is missing");
    // With looks_ empty the loop below makes no cells, and the three lists still agree in length.
    looks_.clear();
  }
  for (size_t i = 0; i < looks_.size(); ++i) {
    auto* cell = eng::GameObject::Instantiate(templ, parent);
    // Names count from 1 and the listener's index from 0: the cell Look1 stands for looks_[0].
    cell->SetName("Look" + std::to_string(i + 1));
    cell->SetActive(true);
    auto picture = PictureOf(looks_[i], true);
    placeholders_.push_back(!picture);
    if (auto* p = cell->Find("Picture"))
      if (auto* raw = p->GetComponent<eng::RawImage>()) raw->SetTexture(picture ? picture : placeholder);
    const int index = static_cast<int>(i);
    if (auto* b = cell->GetComponent<eng::Button>())
      b->onClick.AddListener(this, [index](MyLooksManager& m) {
        // Checked at the click and not when the cell is built, so the cell follows the state of
        // that moment.
        if (MyLooks::pending())
          m.ReplaceWithPending(index);
        else
          m.Open(index);
      });
    cells_.emplace_back(cell);
  }
  if (auto* e = emptyNote.Get()) e->SetActive(looks_.empty());
  if (auto* r = replaceNote.Get()) r->SetActive(MyLooks::pending().has_value());
}

void MyLooksManager::ReplaceWithPending(int index) {
  auto* menu = MenuManager::OnCanvas();
  if (!menu || !MyLooks::pending() || index < 0 || index >= static_cast<int>(looks_.size())) return;
  menu->Play_ButtonClick();
  // The dialog's answer gets the id and not the index, because a Refresh before the answer can
  // move looks: after a newer one is added, index 0 means another look.
  const int id = looks_[static_cast<size_t>(index)].id;
  menu->ShowPopUpDialog(
      eng::Tr("Replace this look?"), eng::Tr("Your new look takes its place."),
      eng::BoundTo(this,
                   [id](MyLooksManager& m) {
                     auto& pending = MyLooks::pending();
                     // Checked again, since the waiting look may be gone by the time yes is
                     // pressed.
                     if (!pending) return;
                     std::string why;
                     const bool kept = MyLooks::Keep(pending->look, pending->picture, id, &why).has_value();
                     if (!kept) {
                       if (auto* menus = MenuManager::OnCanvas())
                         menus->ShowPopUpMessage(eng::Tr("Sorry"),
                                                 eng::FormatText(eng::Tr("Your look could not be saved: {0}."), {why}));
                       // The waiting look stays in place after a failed save, so another click can
                       // try again.
                       return;
                     }
                     // Cleared only once the look is kept, and before Refresh, which reads
                     // pending() to decide whether replaceNote shows.
                     pending.reset();
                     m.Refresh();
                     if (auto* n = m.savedNote.Get()) {
                       n->SetActive(true);
                       m.StartCoroutine(m.HideSavedNoteC());
                     }
                   }),
      [] {});
}

eng::Routine MyLooksManager::HideSavedNoteC() {
  co_await eng::Wait(LookSaver::kNoteSeconds);
  if (auto* n = savedNote.Get()) n->SetActive(false);
}

bool MyLooksManager::ShowsPlaceholder(int index) const {
  return index >= 0 && index < static_cast<int>(placeholders_.size()) && placeholders_[static_cast<size_t>(index)];
}

void MyLooksManager::Open(int index) {
  if (index < 0 || index >= static_cast<int>(looks_.size())) return;
  if (auto* menu = MenuManager::OnCanvas()) menu->Play_ButtonClick();
  shown_ = index;
  const SavedLook& look = looks_[static_cast<size_t>(index)];
  auto big = PictureOf(look, false);
  if (auto* raw = viewerPicture.Get()) raw->SetTexture(big ? big : placeholder);
  if (auto* date = viewerDate.Get()) {
    auto when = eng::DateTime::Parse(look.saved);
    // A date that does not parse empties the text, so the date of the look shown before does not
    // stay.
    date->SetText(when ? eng::FormatText(eng::Tr("Saved {0}"), {PhotoAlbum::DateText(*when)}) : std::string());
  }
  if (auto* v = viewer.Get()) v->SetActive(true);
}

void MyLooksManager::CloseViewer() {
  // A negative value marks the viewer as closed; WearShown, DeleteShown and CloseViewerOnBack do
  // nothing then.
  shown_ = -1;
  // Drops the viewer's hold on the full-size picture, which it does not need while closed.
  if (auto* raw = viewerPicture.Get()) raw->SetTexture(nullptr);
  if (auto* v = viewer.Get()) v->SetActive(false);
}

// Returns true when it closed the viewer, so the caller can tell a back press used up here from
// one still to be handled.
bool MyLooksManager::CloseViewerOnBack() {
  if (shown_ < 0) return false;
  CloseViewer();
  return true;
}

void MyLooksManager::WearShown() {
  if (shown_ < 0) return;
  auto* menu = MenuManager::OnCanvas();
  // Read it again: what is worn is the kept look as it is stored now.
  auto look = MyLooks::Find(looks_[static_cast<size_t>(shown_)].id);
  if (!look) {
    if (menu) menu->ShowPopUpMessage(eng::Tr("Sorry"), eng::Tr("This look is not there any more."));
    Refresh();
    // Resets shown_, whose index no longer fits the looks_ that Refresh has just rebuilt.
    CloseViewer();
    return;
  }
  const auto result = MyLooks::Wear(*look);
  // Both counts together choose the sentence: 2 locked and 1 missing give 3 and the mixed wording,
  // while 1 locked and 0 missing give the singular one about a locked item.
  const int left = result.locked + result.missing;
  if (left > 0) {
    // Whole sentences, so that every language can say them its own way.
    const char* pattern =
        left == 1
            ? (result.missing == 0 ? eng::N_("One item of this look is locked now, so she wears the rest.")
                                   : eng::N_("One item of this look is no longer in the shop, so she wears the rest."))
        : result.missing == 0 ? eng::N_("{0} items of this look are locked now, so she wears the rest.")
        : result.locked == 0
            ? eng::N_("{0} items of this look are no longer in the shop, so she wears the rest.")
            : eng::N_("{0} items of this look are locked now or no longer in the shop, so she wears the rest.");
    // The pattern is translated before the number goes in, so the text looked up still contains
    // its {0}.
    MenuManager::ShowPopUpMessageSoon(eng::Tr("Look worn"), eng::FormatText(eng::Tr(pattern), {std::to_string(left)}));
  }
  if (menu) {
    menu->Play_ButtonClick();
    menu->LoadSceneWithComingTransition("DressUp");
  }
}

void MyLooksManager::DeleteShown() {
  if (shown_ < 0) return;
  auto* menu = MenuManager::OnCanvas();
  if (!menu) return;
  const int id = looks_[static_cast<size_t>(shown_)].id;
  menu->ShowPopUpDialog(eng::Tr("Delete look?"), eng::Tr("Delete this look from My looks?"),
                        eng::BoundTo(this,
                                     [id](MyLooksManager& m) {
                                       // The result is not needed: false means the look was
                                       // already gone, and the viewer closes and the grid is
                                       // rebuilt either way.
                                       MyLooks::Delete(id);
                                       m.CloseViewer();
                                       m.Refresh();
                                     }),
                        [] {});
}

}  // namespace game
