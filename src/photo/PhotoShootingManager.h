// The photo shoot ("PhotoShootingScene"): the model in the player's look in
// front of the chosen location, four photos, the choice of one, the filter
// bar and the sticker menu, and the finish that captures the edited photo
// into GlobalVariables::girlTex() while "Contest" loads.
//
// How a photo is taken: TakePhoto only asks; after every Update of the frame
// (LateUpdate) the controller hides the turn-off list, shows the turn-on
// list, renders `camera` once into an off-screen render texture, reads the
// pixels back at once and puts everything back as it was authored. The
// camera draws what the screen draws (world sprites, then the canvases)
// with the canvases laid out for the render texture's size, so a photo
// frames the 1080 x 1920 scene whatever the window's shape. What must not
// be on a photo is kept off twice over: the buttons, the coin counter, the
// counter text and the flash are in the turn-off list, and the scene's
// photo camera leaves the scene-change overlay (curtain, loading panel) out
// of its culling mask, so the edited photo taken while "Contest" loads
// shows no curtain.
//
// The controller conducts the stages in order; each stage is written in a
// file of its own: PhotoCapture.cpp (taking the four photos),
// PhotoSelection.cpp (choosing one), PhotoFilterBar.cpp,
// PhotoStickerMenu.cpp and PhotoFinish.cpp (the edited photo); this
// controller's own file has the scene start and the test probes.
//
// Sections: authored settings; state; stages; the filter bar; the sticker
// menu; the finish; arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/StoredKeys.h"
#include "catalog/Category.h"
#include "catalog/Outfit.h"
#include "photo/Filter.h"
#include "photo/ScreenShootMode.h"
#include "photo/StickerData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Routine.h"
#include "platform/render/PackedPixels.h"
#include "platform/render/RenderDevice.h"
#include "unlock/ItemList.h"
#include "unlock/Unlock.h"
#include "wardrobe/LookLoader.h"

namespace eng {
class Animator;
class Camera;
class GameObject;
class Text;
class Texture2D;
}  // namespace eng

namespace game {

class PhotoShootingManager : public eng::Component {
 public:
  /// Photos of one shoot.
  static constexpr int kPhotos = 4;

  // --- Authored settings ----------------------------------------------------
  ScreenShootMode mode = ScreenShootMode::WholeScreen;
  eng::Ref<eng::Camera> camera;
  /// The scene's "Canvas": its MenuManager, and the root of the UI paths.
  eng::Ref<eng::GameObject> canvas;
  eng::Ref<eng::GameObject> picturesHolder;  ///< four picture slots
  eng::Ref<eng::GameObject> filtersHolder;   ///< the filter bar
  eng::Ref<eng::GameObject> stickersHolder;  ///< the sticker menu
  std::vector<eng::Ref<eng::GameObject>> turnOffWhenScreenShot;
  std::vector<eng::Ref<eng::GameObject>> turnOnWhenScreenShot;
  /// The photo frame on screen (Rect mode).
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::GameObject> stickerTemplate, stickerScrollItemTemplate;
  std::shared_ptr<StickerData> stickerData;
  /// Our addition: the sticker menu's list (the common item list with its
  /// unlock flow); stickerScrollItemTemplate is its content's first child.
  eng::Ref<ItemList> stickerList;
  /// Size of a photo in WholeScreen mode, pixels.
  int32_t width = 576;
  int32_t height = 1024;
  /// The model's layer holders (garments, hair, makeup).
  LookHolders holders;
  std::shared_ptr<Category> categoryData_9;
  eng::Ref<eng::GameObject> chickBody, chickEyebrows, chickEyes;
  /// Our additions: the "n/4" counter, and the flash over the screen after
  /// each photo (an animator with the state "Flash").
  eng::Ref<eng::Text> counterText;
  eng::Ref<eng::Animator> flash;

  // --- State ------------------------------------------------------------------
  bool takeScreenshot = false;
  int32_t picturesTaken = 0;
  /// The capture rectangle, screen pixels, origin bottom-left.
  eng::Rect rect2{};
  /// The chosen photo as captured (no filter); null until one is chosen.
  std::shared_ptr<eng::Texture2D> chosenPhoto;
  /// Photo k (1 ... 4) as taken, at full size; null before it is taken and
  /// once one is chosen.
  std::shared_ptr<eng::Texture2D> TakenPhoto(int k) const;
  int32_t chosenPhotoIndex = 0;
  /// The filter bar's four filters, button k using [k - 1]; made at scene
  /// start.
  std::array<std::unique_ptr<Filter>, 4> filters{};
  /// The filter the chosen picture shows through, 1 ... 4; 0 for none.
  int32_t shownFilter = 0;
  eng::Ref<eng::GameObject> chickHolder;  ///< "chick_dressUp"
  bool alreadyTaken = false;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // --- Stages -------------------------------------------------------------------
  /// The camera button: asks for a photo (served at the end of this frame's
  /// updates; four at most).
  void TakePhoto();
  /// After the fourth photo: the selection stage.
  void AllPicturesTaken();
  /// A picture slot's button, photoIndex 1 ... 4.
  void SelectPhoto(int photoIndex);
  /// The selfie button: switches between the rear and the selfie view.
  void SelfieCamera();
  // --- The filter bar ------------------------------------------------------------
  /// Each button's preview becomes the chosen photo through its filter, at
  /// the size the preview shows it; the badges of bought filters go; the
  /// bar shows.
  void LoadFilterChoices();
  /// A tap on filter button 1 ... 4: shows the chosen picture through it at
  /// full size (or takes it off again), or offers the locked filter for
  /// coins or a video.
  void SelectFilter(int filterIndex);
  /// A new texture with inTex's pixels, run through `filter`; inTex is left
  /// as it was. Null for a null inTex.
  static std::shared_ptr<eng::Texture2D> ApplyFilter(Filter& filter, const std::shared_ptr<eng::Texture2D>& inTex);
  /// The stored keys of the two locked filters (their presence unlocks).
  static constexpr const char* kFilter3Key = stored::kFilter3.name;
  static constexpr const char* kFilter4Key = stored::kFilter4.name;

  // --- The sticker menu ----------------------------------------------------------
  /// Builds the sticker list from stickerData, shows the sticker menu in
  /// place of the filter bar and makes Next the finish action.
  void OpenStickersMenu();
  /// Places a new copy of sticker i on the chosen picture (no limit).
  void PlaceSticker(int i);

  // --- The finish ---------------------------------------------------------------
  /// Next in the sticker stage: once, starts saveEditedPhoto and the scene
  /// change to "Contest" side by side.
  void FinishPhotoShoot();
  /// Captures the chosen picture with its stickers into girlTex over four
  /// frames.
  eng::Routine saveEditedPhoto();

  // --- Arithmetic -----------------------------------------------------------------
  /// The photo frame's capture rectangle at scene start: the frame's
  /// top-left corner `topLeft` in screen pixels, its authored `size` in
  /// canvas units and the canvas scale factor `f`.
  static eng::Rect FrameRect(eng::Vec3 topLeft, eng::Vec2 size, float f, int screenHeight);
  /// The edited photo's rectangle: as FrameRect with the squared length
  /// `s` of the photo image's local scale, 3 pixels in from the left, 5
  /// narrower and 30 shorter.
  static eng::Rect EditedPhotoRect(eng::Vec3 topLeft, eng::Vec2 size, float f, float s, int screenHeight);

 private:
  void CapturePhoto();
  /// After the choice, once the other photos have flown away: their
  /// pictures go.
  void LetOtherPhotosGo();
  eng::GameObject* UnderCanvas(const char* path) const;
  eng::GameObject* Slot(int k) const;          ///< picture slot k = 1 ... 4
  eng::GameObject* FilterButton(int k) const;  ///< filter button k = 1 ... 4
  /// The screen pixels a picture's rectangle takes (a filter print, a photo
  /// in its slot), as the renderer draws it (empty without a camera).
  eng::IntRect ShownPixels(eng::GameObject& picture) const;
  /// The photos taken until one is chosen, packed: until then each is only
  /// shown in its slot of the selection, at the size it is shown there.
  std::array<eng::PackedPixels, kPhotos> takenPhotos_{};
  /// Shows the chosen picture through filter k, or without it when it
  /// shows filter k already.
  void ShowThroughFilter(int k);
  void HideFilterBadge(int k);
  /// Marks filter k as the one on (0: none).
  void MarkFilter(int k);
  /// Filter 3 or 4 as a thing to unlock: its stored key.
  static Unlockable FilterUnlock(int k);
  void BuyFilter3();
  /// A filter just bought or watched for: shown on the photo, its badge gone.
  void ShowBoughtFilter(int k);
  float CanvasScaleFactor() const;
};

}  // namespace game
