/*
 * Sizes root canvases to the screen or render texture, converts between screen and world points,
 * and draws UI trees with group alpha, clipping and layer stacks. PrepareForRender fits the root
 * rectangle to the camera first and then runs the layout below it, so it has to come before
 * DrawCanvas in a frame. A nested canvas that draws as a root is skipped by the walk of the canvas
 * above and listed on its own by DrawOrderCanvases. Alpha is carried down while drawing, whereas
 * the static group queries climb the parents.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiInternal.h"

namespace eng {

namespace ui {

// The last canvas met on the way up wins, so the outermost one's worldCamera decides, whether that
// canvas is enabled or not.
const Camera* CameraFor(const GameObject* g) {
  Canvas* root = nullptr;
  for (const GameObject* o = g; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  if (root && root->worldCamera) return root->worldCamera.Get();
  return Camera::main();
}

Vec3 ScreenToWorld(const Camera* camera, Vec2 p) {
  // Without a camera, or with one that renders to a texture, the mapping is worked out here from
  // the view and the Screen size.
  if (camera && !camera->targetTexture) return camera->ScreenToWorldPoint({p.x, p.y, 0});
  CameraView v = CameraView::Of(camera);
  float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  // World units per pixel: with orthographicSize 5 and a height of 1920 this is 10 / 1920, so a
  // point 960 pixels above the middle lands 5 units above the view's centre.
  float upp = 2 * v.orthographicSize / h;
  return {v.center.x + (p.x - w * 0.5f) * upp, v.center.y + (p.y - h * 0.5f) * upp, 0};
}

Vec2 WorldToScreen(const Camera* camera, Vec3 world) {
  if (camera && !camera->targetTexture) {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  CameraView v = CameraView::Of(camera);
  float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  // The inverse of the factor in ScreenToWorld (1920 / 10 = 192 pixels per unit); change both
  // together or hit tests and screen rectangles drift apart.
  float ppu = h / (2 * v.orthographicSize);
  return {(world.x - v.center.x) * ppu + w * 0.5f, (world.y - v.center.y) * ppu + h * 0.5f};
}

std::vector<Canvas*> DrawOrderCanvases() {
  std::vector<Canvas*> out;
  Engine* e = Engine::Current();
  if (!e) return out;
  for (Scene* s : e->LoadedScenes()) {
    if (!s) continue;
    auto roots = s->roots();
    for (auto& r : roots)
      for (Canvas* c : r->GetComponentsInChildren<Canvas>())
        if (c->isActiveAndEnabled() && c->drawsAsRoot()) out.push_back(c);
  }
  // The sort must be stable: canvases with equal sortingOrder keep the scene and hierarchy order
  // they were collected in.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace ui

namespace {
// Pixels the root canvases lay out for: the screen, or the render texture a
// camera is drawing into.
Vec2 LayoutSurface() {
  if (RenderSystem* rs = RenderSystem::CurrentOrNull())
    return {static_cast<float>(rs->canvasWidth()), static_cast<float>(rs->canvasHeight())};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

bool Canvas::isRootCanvas() const {
  // Disabled canvases above don't count, so a canvas below only disabled ones acts as a root, as
  // does one with no game object.
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

bool Canvas::drawsAsRoot() const { return isRootCanvas() || overrideSorting; }

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  // rootCanvas() returns the outermost enabled canvas, which is itself a root, so this recursion
  // goes one step deep.
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
  const Vec2 surface = LayoutSurface();
  float sw = surface.x, sh = surface.y;
  // The smaller ratio makes the whole reference frame fit. A 1080 x 2400 surface with a 1080 x
  // 1920 reference gives min(1, 1.25) = 1, and size() is then 1080 x 2400.
  return std::min(sw / referenceResolution.x, sh / referenceResolution.y);
}

Vec2 Canvas::size() const {
  float f = scaleFactor();
  const Vec2 surface = LayoutSurface();
  return {surface.x / f, surface.y / f};
}

void Canvas::UpdateRootTransform() {
  if (!isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  const Camera* cam = worldCamera ? worldCamera.Get() : Camera::main();
  CameraView view = CameraView::Of(cam);
  Vec3 camPos = cam ? cam->transform()->position() : Vec3{};
  Vec2 sz = size();
  // Makes the canvas height fill the camera's view height: at orthographicSize 5 and 2400 canvas
  // units, one unit is 10 / 2400 world units.
  float worldPerUnit = 2.0f * view.orthographicSize / sz.y;
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = sz;
  rt->SetLocalRotation(Quat::Identity());
  rt->SetLocalScale({worldPerUnit, worldPerUnit, worldPerUnit});
  rt->SetLocalPosition({view.center.x, view.center.y, camPos.z + planeDistance});
}

Vec2 ReferenceSize(const GameObject* g) {
  auto* rt = g ? dynamic_cast<const RectTransform*>(g->transform()) : nullptr;
  if (!rt) return kReferenceFrame;
  if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c->isRootCanvas()) return c->referenceResolution;
  const Vec2 parent = ReferenceSize(g->parent());
  // Equal anchors leave just sizeDelta; anchors 0 to 1 with a sizeDelta of -100 under a 1080 wide
  // parent give 980.
  return {parent.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
          parent.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
}

void PlaceFromTopLeft(GameObject* g, Vec2 center, Vec2 size) {
  GameObject* parent = g->parent();
  auto* group = parent ? parent->GetComponent<LayoutGroup>() : nullptr;
  auto* element = g->GetComponent<LayoutElement>();
  if (group && group->enabled() && !(element && element->enabled() && element->ignoreLayout)) {
    g->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, size);
    return;
  }
  const Vec2 p = ReferenceSize(parent);
  // Turns a top-left, y-down position into an offset from the parent's centre, y up: (100, 200) in
  // a 1080 x 1920 parent becomes (-440, 760).
  g->rectTransform()->Place({0.5f, 0.5f}, {center.x - p.x * 0.5f, p.y * 0.5f - center.y}, size);
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : ui::DrawOrderCanvases()) c->PrepareForRender();
}

void Canvas::Awake() {
  if (Engine* e = Engine::Current()) {
    e->Service<RenderSystem>();
    e->Service<EventSystem>();
  }
  UpdateRootTransform();
}

void Canvas::PrepareForRender() {
  UpdateRootTransform();
  LayoutGroup::LayoutTree(gameObject());
}

namespace {

/// What the draw walk needs of an object's components, found once while
/// the hierarchy stays as it is (GameObject::HierarchyVersion): a frame
/// then walks the tree without looking its components' types up again.
struct DrawRoles {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  LayerStack* stack = nullptr;
  RectMask2D* mask = nullptr;
  RectTransform* rect = nullptr;
  /// Graphics and renderers in component order (the flag: a graphic).
  std::vector<std::pair<Component*, bool>> drawables;
};

// One cache serves all canvases and is dropped whole when the hierarchy version moves, since it
// holds raw component pointers. A returned reference survives later inserts, as unordered_map
// doesn't move its elements, but not that clear.
const DrawRoles& RolesOf(const GameObject* g) {
  static std::unordered_map<const GameObject*, DrawRoles> roles;
  static uint64_t version = 0;
  if (version != GameObject::HierarchyVersion()) {
    roles.clear();
    version = GameObject::HierarchyVersion();
  }
  auto [it, fresh] = roles.try_emplace(g);
  DrawRoles& r = it->second;
  if (fresh) {
    r.canvas = g->GetComponent<Canvas>();
    r.group = g->GetComponent<CanvasGroup>();
    r.stack = g->GetComponent<LayerStack>();
    r.mask = g->GetComponent<RectMask2D>();
    r.rect = dynamic_cast<RectTransform*>(g->transform());
    for (auto& comp : g->components())
      if (dynamic_cast<Graphic*>(comp.get()))
        r.drawables.emplace_back(comp.get(), true);
      else if (dynamic_cast<Renderer*>(comp.get()))
        r.drawables.emplace_back(comp.get(), false);
  }
  return r;
}

void DrawTree(GameObject* g, DrawContext& dc, float alpha, bool isRoot) {
  if (!g->activeSelf()) return;
  const DrawRoles& roles = RolesOf(g);
  // Such a canvas is drawn in its own turn; without this check it would be drawn twice.
  if (!isRoot)
    if (auto* c = roles.canvas; c && c->enabled() && c->drawsAsRoot()) return;
  // Under an alpha of 0.5, a group with 0.5 passes on 0.25, or 0.5 if it ignores the groups above.
  if (auto* cg = roles.group; cg && cg->enabled()) alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
  // The layer filter covers this object's own drawables; its children are still visited and tested
  // by their own layer.
  if (dc.DrawsLayer(g->layer()))
    for (auto [comp, graphic] : roles.drawables) {
      if (!comp->enabled()) continue;
      dc.alpha = alpha;
      if (graphic)
        static_cast<Graphic*>(comp)->Draw(dc);
      else
        static_cast<Renderer*>(comp)->Draw(dc);
    }
  bool clip = false, stacked = false;
  // Begun after the object's own drawables, so stack and clip affect just its descendants.
  // EndLayerStack is called only if this returned true.
  if (auto* stack = roles.stack; stack && stack->enabled()) stacked = dc.BeginLayerStack(stack);
  if (auto* m = roles.mask; m && m->enabled() && roles.rect) {
    dc.PushClip(m->WorldClipCorners(*roles.rect));
    clip = true;
  }
  auto children = g->children();
  for (auto& ch : children) DrawTree(ch.get(), dc, alpha, false);
  // Closed in the reverse order of opening, to keep the two nested.
  if (clip) dc.PopClip();
  if (stacked) dc.EndLayerStack();
}

}  // namespace

Rect RectMask2D::ClipRect(const RectTransform& rt) const {
  Rect r = rt.rect();
  r.x += paddingLeft;
  r.y += paddingBottom;
  // Padding wider than the rectangle gives an empty clip: width 100 with 60 on both sides yields
  // 0, not -20.
  r.width = std::max(0.0f, r.width - paddingLeft - paddingRight);
  r.height = std::max(0.0f, r.height - paddingBottom - paddingTop);
  return r;
}

std::array<Vec3, 4> RectMask2D::WorldClipCorners(const RectTransform& rt) const {
  const Rect r = ClipRect(rt);
  const Mat4 m = rt.LocalToWorldMatrix();
  return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0})};
}

// isRoot is true so that the walk doesn't stop at this canvas's own drawsAsRoot check.
void Canvas::DrawCanvas(DrawContext& dc) { DrawTree(gameObject(), dc, 1.0f, true); }

float CanvasGroup::AlphaOf(const GameObject* g) {
  float a = 1;
  for (; g; g = g->parent())
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
      a *= cg->alpha;
      // Breaks after multiplying, so the group's own alpha still counts.
      if (cg->ignoreParentGroups) break;
    }
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* g) {
  for (; g; g = g->parent())
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
      // Tested before ignoreParentGroups: a group that ignores those above can still block by its
      // own flag.
      if (!cg->blocksRaycasts) return false;
      if (cg->ignoreParentGroups) break;
    }
  return true;
}

bool CanvasGroup::Interactable(const GameObject* g) {
  for (; g; g = g->parent())
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
      if (!cg->interactable) return false;
      if (cg->ignoreParentGroups) break;
    }
  return true;
}

void CanvasGroup::GroupsAbove(const GameObject* g, std::vector<CanvasGroup*>& out) {
  out.clear();
  for (; g; g = g->parent())
    if (auto* cg = g->GetComponent<CanvasGroup>()) out.push_back(cg);
}

bool CanvasGroup::Interactable(const std::vector<CanvasGroup*>& groups) {
  for (CanvasGroup* cg : groups)
    if (cg->enabled()) {
      if (!cg->interactable) return false;
      if (cg->ignoreParentGroups) break;
    }
  return true;
}

}  // namespace eng
