// The root of a user interface. A root canvas lays its RectTransform out as
// a screen-space camera canvas of a mainstream engine:
//
// - Reference resolution 1080 x 1920 (portrait). scaleFactor() =
//   min(screenWidth / 1080, screenHeight / 1920): canvas units to screen
//   pixels. The canvas rectangle is the screen size / scaleFactor, so the
//   reference frame fits inside it (letterboxed: a wider or taller screen
//   shows more canvas around a centred 1080 x 1920 frame).
// - World mapping for the camera (orthographic size 5 by default): the
//   canvas's height in canvas units spans the camera's view height (10
//   world units; 1920 canvas units = 10 world units on a 9:16 screen). The
//   canvas is centred on the camera, planeDistance in front of it.
//
// Root canvases draw after world sprites, by sortingOrder then hierarchy
// order, and are hit-tested in reverse of that order. A Canvas below another
// canvas only groups (it lays nothing out), unless overrideSorting is set,
// which lets it draw in the order of its own sortingOrder among the roots.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/ReferenceFrame.h"
#include "platform/render/CanvasBase.h"

namespace eng {

class Camera;

struct CanvasDef {
  int sortingOrder = 0;
  Vec2 referenceResolution = kReferenceFrame;
  float planeDistance = 10;
};

class Canvas : public CanvasBase {
 public:
  Canvas() = default;
  explicit Canvas(const CanvasDef& def)
      : referenceResolution(def.referenceResolution), planeDistance(def.planeDistance) {
    sortingOrder = def.sortingOrder;
  }
  Canvas(const Canvas&) = default;

  Vec2 referenceResolution = kReferenceFrame;
  float planeDistance = 10;
  /// For a nested canvas: draw as its own root with sortingOrder.
  bool overrideSorting = false;
  /// The camera the canvas follows; null = Camera::main() (or the default
  /// view when there is no camera).
  Ref<Camera> worldCamera;

  /// Canvas units to screen pixels.
  float scaleFactor() const;
  /// The canvas rectangle size in canvas units.
  Vec2 size() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  /// Applies the layout above to this canvas's RectTransform (a root
  /// canvas only; a no-op otherwise). Run before every UI event dispatch and
  /// render; call it yourself after changing the screen size mid-frame.
  void UpdateRootTransform();

  /// Lays out every root canvas and runs pending layout groups and size
  /// fitters in the loaded scenes now (positions read right after building
  /// a list are then up to date).
  static void ForceUpdateCanvases();

  void Awake() override;
  bool drawsAsRoot() const override;
  void PrepareForRender() override;
  void DrawCanvas(DrawContext& dc) override;
};

/// Fades and blocks a subtree: alpha multiplies the drawn alpha of every
/// graphic below; with blocksRaycasts off nothing below is hit; with
/// interactable off, selectables below act as not interactable.
class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup&) = default;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Whether groups above this one are ignored.
  bool ignoreParentGroups = false;

  /// Product of alphas of the groups on `g` and above.
  static float AlphaOf(const class GameObject* g);
  static bool BlocksRaycasts(const class GameObject* g);
  static bool Interactable(const class GameObject* g);
  /// The group of `g` and of each object above it (enabled or not), nearest first (for callers
  /// that keep them while GameObject::HierarchyVersion() stays the same).
  static void GroupsAbove(const class GameObject* g, std::vector<CanvasGroup*>& out);
  /// Interactable over groups found by GroupsAbove.
  static bool Interactable(const std::vector<CanvasGroup*>& groups);
};

/// The size of `g`'s rectangle in its root canvas's reference frame, whatever
/// the screen's shape: a root canvas counts as its reference resolution, any
/// other rectangle as its parent's such size through its anchors plus its
/// size delta; an object without a rectangle as the reference frame. Scene
/// builders place children against it before the first layout.
Vec2 ReferenceSize(const GameObject* g);
/// Anchors `g` at its parent's centre and places it so that its own centre
/// sits at `center` from the parent's top-left corner (y down, in the
/// parent's ReferenceSize), with `size`. A child of a layout group only takes
/// the size (at the group's centre until the group lays it out).
void PlaceFromTopLeft(GameObject* g, Vec2 center, Vec2 size);

/// Marks a stack of pictures that mostly stays as it is (a paper doll's
/// layers): the device may compose what the subtree draws into one picture
/// while the same draws repeat, and draw that instead, with the same pixels.
class LayerStack : public Component {
 public:
  LayerStack() = default;
  LayerStack(const LayerStack&) = default;
};

/// Clips drawing and hit testing of everything below it to its rectangle
/// (scroll viewports). Axis-aligned on screen.
class RectMask2D : public Component {
 public:
  RectMask2D() = default;
  RectMask2D(const RectMask2D&) = default;
  /// How far the clip lies inside the object's rectangle on each side, in
  /// its own units (left, bottom, right, top): a list on a framed panel
  /// clips inside the frame.
  float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;
  void SetPadding(float all) { paddingLeft = paddingBottom = paddingRight = paddingTop = all; }
  /// The clip rectangle in the object's own space.
  Rect ClipRect(const RectTransform& rt) const;
  /// Its corners in world space (bottom-left, top-left, top-right,
  /// bottom-right).
  std::array<Vec3, 4> WorldClipCorners(const RectTransform& rt) const;
};

}  // namespace eng
