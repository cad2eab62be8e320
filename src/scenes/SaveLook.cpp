/*
 * Builds, while the scene is being built, a second copy of the model on a layer of its own, a
 * camera that sees only that layer, and a LookSaver holding both. A click on the button reaches
 * the saver through a weak reference, and the caller gets the saver back to wire up further.
 */
#include "scenes/SaveLook.h"

#include "looks/LookSaver.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "scenes/ModelBuilder.h"
#include "scenes/UiKit.h"

namespace scenes {

using eng::GameObject;

game::LookSaver* SaveLookButton(const SceneCanvas& sc) {
  // --- The picture set ---------------------------------------------------------
  // Framed as the photo shoot frames her: the whole figure on a backdrop.
  auto* set = Group(sc.canvas, "LookPicture");
  set->SetSiblingIndex(0);
  Background(set, "look_backdrop");
  auto model = BuildModel(set, {.center = {540, 990}, .scale = 0.95f});
  // Run after the backdrop and the model are in place, so that both are in the tree it covers.
  SetLayerInTree(set, kLookPictureLayer);

  auto* camera = GameObject::Create("LookCamera")->AddComponent<eng::Camera>();
  // One bit per layer: 1u << 6 is 64, so no other layer passes the mask.
  camera->cullingMask = 1u << kLookPictureLayer;
  camera->SetEnabled(false);

  auto* saver = GameObject::Create("LookSaver")->AddComponent<game::LookSaver>();
  saver->camera = camera;
  saver->picture = set;
  saver->pictureLayer = kLookPictureLayer;
  saver->holders = model;
  saver->body = model.body;

  // --- The button and its note ------------------------------------------------------
  eng::Ref<game::LookSaver> ref(saver);
  auto* button = IconButton(sc.root, "SaveLookButton", "button_round", "save_look",
                            {.center = {975, 262}, .size = {140, 140}}, [ref] {
                              if (auto* s = ref.Get()) s->SaveLook();
                            });
  TextStyle caption;
  caption.fontSize = 34;
  caption.bold = true;
  // The button is 140 high; a 46 high label centred at 164 starts at 141, just below its edge.
  Label(button, "Label", "Save look", {.center = {70, 164}, .size = {200, 46}}, caption);

  auto* note = Picture(sc.root, "LookSavedNote", "panel", {.center = {540, 420}, .size = {520, 120}});
  TextStyle noteStyle;
  noteStyle.fontSize = 52;
  noteStyle.bold = true;
  Label(note, "Text", "Look saved!", {.center = {260, 60}, .size = {460, 90}}, noteStyle);
  saver->savedNote = note;
  return saver;
}

}  // namespace scenes
