#include "shell/GlobalVariables.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"

namespace game {

void GlobalVariables::Awake() {
  SharedPart<Shared>().instance = this;
  eng::GameObject::DontDestroyOnLoad(gameObject());
  currentOutfit() = defaultOutfit;
  sdefaultOutfit() = defaultOutfit;
  chosenHair() = defaultHair;
  outfitType() = defaultOutfit ? defaultOutfit->type : OutfitType::Dress;
  // Lets play-testing scripts check the effort counter and the look
  // ("expect probe itemsUsed 3", "expect probe outfitType PantsAndShirt").
  auto& probes = eng::Probes::Current();
  probes.SetReader("itemsUsed", [] { return std::to_string(itemsUsed()); });
  probes.SetReader("outfitType",
                   [] { return std::string(currentOutfit() ? OutfitTypeName(currentOutfit()->type) : "none"); });
}

void GlobalVariables::DisableLog() { eng::Log::Disable(); }

}  // namespace game
