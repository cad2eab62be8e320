// "MyLooks": the looks the player kept, newest first, as a scrolling grid of
// their pictures ("Look1" ... "LookN"); a tap shows one big, where she can
// wear it (it becomes her current look and the dress-up salon opens),
// delete it (asked first) or close the big view. A look whose picture is
// missing or damaged shows the placeholder. An empty wardrobe says how to
// fill it. With a look waiting for a place (MyLooks::pending()) the scene
// asks her to pick the look it replaces: a tap on one asks, yes puts the new
// look in its place. Leaving the scene drops the waiting look.
#pragma once

#include <memory>
#include <vector>

#include "looks/SavedLook.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class GameObject;
class RawImage;
class Sprite;
class Text;
class Texture;
}  // namespace eng

namespace game {

class MyLooksManager : public eng::Component {
 public:
  // --- Authored -------------------------------------------------------------
  eng::Ref<eng::GameObject> content;       ///< the grid's content
  eng::Ref<eng::GameObject> cellTemplate;  ///< a Button with child "Picture" (RawImage); copied per look
  eng::Ref<eng::GameObject> emptyNote;     ///< shown while no look is kept
  eng::Ref<eng::GameObject> viewer;        ///< the big view, hidden at first
  eng::Ref<eng::RawImage> viewerPicture;
  eng::Ref<eng::Text> viewerDate;
  /// Shown in place of a picture that is missing or damaged.
  std::shared_ptr<eng::Texture> placeholder;
  /// "Tap the look to replace", shown while a look waits for a place.
  eng::Ref<eng::GameObject> replaceNote;
  /// "Look saved!", shown for a moment after a replacement.
  eng::Ref<eng::GameObject> savedNote;

  void Start() override;
  void OnDestroy() override;

  /// Reads the looks again and rebuilds the grid.
  void Refresh();
  /// Shows look `index` of the grid (newest first) big.
  void Open(int index);
  void CloseViewer();
  /// The back key: closes the big view when it is open (true), else false.
  bool CloseViewerOnBack();
  /// Makes the look shown big her current look and opens the dress-up salon.
  void WearShown();
  /// Asks, then deletes the look shown big.
  void DeleteShown();
  /// Asks, then puts the waiting look in place of look `index` of the grid.
  void ReplaceWithPending(int index);

  const std::vector<SavedLook>& looks() const { return looks_; }
  int shownIndex() const { return shown_; }
  /// Whether look `index` of the grid shows the placeholder.
  bool ShowsPlaceholder(int index) const;

 private:
  std::shared_ptr<eng::Texture> PictureOf(const SavedLook& look, bool small);
  eng::Routine HideSavedNoteC();

  std::vector<SavedLook> looks_;
  std::vector<bool> placeholders_;
  std::vector<eng::Ref<eng::GameObject>> cells_;
  int shown_ = -1;
};

}  // namespace game
