// The model girl ("chick_dressUp") as a paper doll of layers, built into a
// scene: the bare body, then one layer holder per category in the catalog's
// bottom-to-top "layerOrder" (assets/catalog/index.json). Holder child k
// shows the item of the holder's list whose indexOfMesh is k; every child is
// placed where its picture sits in the 1080 x 1920 frame, so any mix of
// children lines up on the one body.
//
//   auto model = BuildModel(sc.root, {.center = {540, 1060}, .scale = 0.8f});
//   manager->dressesHolder = model.dressesHolder;   // authored settings
//   ShowLook(model, {outfit, hair});                // a preview
//
// Textures: a child's picture is loaded only while it is shown (the layout
// of hidden children comes from the cooked index, not from the pixels), and
// it is freed with the scene; controllers give a child its picture when they
// show it (ShowLayer).
//
// Sections: holders; options; building; showing items and looks.
#pragma once

#include <array>
#include <string>

#include "catalog/Outfit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ReferenceFrame.h"
#include "wardrobe/LookLoader.h"

namespace scenes {

// --- Holders ----------------------------------------------------------------

/// The objects of one copy of the model, as controllers take them for their
/// authored settings. Handles read as null once the scene is gone.
/// The layer holders are those the look loader takes (game::LookHolders).
struct ModelHolders : game::LookHolders {
  eng::Ref<eng::GameObject> model;  ///< "chick_dressUp", a 1080 x 1920 frame
  eng::Ref<eng::GameObject> body;   ///< the bare body picture
  /// The holder that shows the items of the list asset `asset` ("Dresses",
  /// "Hair", "MakeUp_7"); null for an unknown name.
  eng::GameObject* ForAsset(const std::string& asset) const;
};

/// Name of the holder of list asset `asset` on the model: "dressesHolder",
/// "pantsHolder", "skirtsHolder", "shirtsHolder", "shoesHolder",
/// "hairHolder", "holder_1" ... "holder_14" (the index's makeup entries name
/// their category number). Empty for a name the catalog index does not list.
std::string HolderName(const std::string& asset);

// --- Options ----------------------------------------------------------------

/// What the scene frames: the makeup and hair salons show the upper body
/// only, so their lower garments and shoes start hidden and stay so.
enum class ModelFraming { FullBody, UpperBody };

/// A look to show: garments and shoes from `outfit` (null: none), `hair`
/// (null: no hair shown), and the outfit's makeup of categories 6 to 14
/// when `makeup` is set.
struct ModelLook {
  game::OutfitRef outfit;
  game::DressUpItemRef hair;
  bool makeup = true;
};

struct ModelOptions {
  /// Centre of the model's 1080 x 1920 frame in the parent, from its
  /// top-left corner, y down (the UI kit's convention), and its scale.
  eng::Vec2 center = eng::kReferenceFrame * 0.5f;
  float scale = 1;
  ModelFraming framing = ModelFraming::FullBody;
  /// Place among the parent's children (-1: last). Scene builders put the
  /// model just above their background so lists and buttons draw over it.
  int siblingIndex = -1;
  /// The scene's starting look. Unset: the authored default outfit and the
  /// starting hair (assets/catalog/index.json), without makeup.
  bool useDefaultLook = true;
  ModelLook look;
};

// --- Building ---------------------------------------------------------------

/// Builds a copy of the model under `parent` in the scene being built, in
/// its starting state: the holders of the starting look shown with one
/// child each, the pants and skirts holders hidden unless the look wears
/// them (and always in an upper-body framing, with the shoes), the makeup
/// holders shown with every child hidden. Throws game::CatalogError naming
/// the list file and the item when a list cannot be laid out (an
/// indexOfMesh used twice, a material that is not a cooked picture).
ModelHolders BuildModel(eng::GameObject* parent, const ModelOptions& options = {});

// --- Showing items and looks --------------------------------------------------

/// Hides every child of `holder` (null: nothing).
void HideLayers(eng::GameObject* holder);

/// The loaders' step: shows child `item.indexOfMesh` of `holder` with the
/// item's material picture, placed at the picture's place in the frame. The
/// holder itself is left as it is. Returns false and changes nothing when
/// the holder is null, has no such child, or the item has no picture.
bool ShowLayer(eng::GameObject* holder, const game::DressUpItem& item);

/// Puts `look` on the model as a preview (the home scene, rival pictures,
/// the contact sheet): the garments of the outfit's type with their holders
/// shown and the others hidden, the shoes, the makeup of categories 6 to 14
/// (every makeup holder's children hidden first, categories 1 to 5 cleared)
/// and the hair. A null outfit hides every garment and the shoes; a null
/// hair hides the hair. In an upper-body framing only the dress or the
/// shirt is shown.
void ShowLook(const ModelHolders& model, const ModelLook& look, ModelFraming framing = ModelFraming::FullBody);

}  // namespace scenes
