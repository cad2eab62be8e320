#include "shell/GlobalVariables.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"

namespace game {

OutfitType GlobalVariables::outfitType = OutfitType::Dress;
int32_t GlobalVariables::itemsUsed = 0;
OutfitRef GlobalVariables::sdefaultOutfit;
OutfitRef GlobalVariables::currentOutfit;
OutfitRef GlobalVariables::stylistOutfit;
DressUpItemRef GlobalVariables::chosenHair;
std::shared_ptr<eng::Sprite> GlobalVariables::shootingLocation;
std::shared_ptr<eng::Texture2D> GlobalVariables::girlTex;

void GlobalVariables::Awake() {
  eng::GameObject::DontDestroyOnLoad(gameObject());
  currentOutfit = defaultOutfit;
  sdefaultOutfit = defaultOutfit;
  chosenHair = defaultHair;
  outfitType = defaultOutfit ? defaultOutfit->type : OutfitType::Dress;
  // Lets play-testing scripts check the effort counter and the look
  // ("expect probe itemsUsed 3", "expect probe outfitType PantsAndShirt").
  auto& probes = eng::Probes::Current();
  probes.SetReader("itemsUsed", [] { return std::to_string(itemsUsed); });
  probes.SetReader("outfitType", [] { return std::string(currentOutfit ? OutfitTypeName(currentOutfit->type) : "none"); });
}

void GlobalVariables::DisableLog() { eng::Log::Disable(); }

void GlobalVariables::ResetShared() {
  outfitType = OutfitType::Dress;
  itemsUsed = 0;
  sdefaultOutfit.reset();
  currentOutfit.reset();
  stylistOutfit.reset();
  chosenHair.reset();
  shootingLocation.reset();
  girlTex.reset();
}

}  // namespace game
