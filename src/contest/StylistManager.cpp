#include "contest/StylistManager.h"

#include "base/SharedState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "wardrobe/LookLoader.h"

namespace game {

namespace {

/// One item drawn uniformly over the whole list; null (with a log line) for
/// a missing or empty list.
DressUpItemRef Draw(const std::shared_ptr<Category>& list) {
  if (!list || list->items.empty()) {
    eng::Log::Warning("Stylist: a list to draw from is missing or empty");
    return nullptr;
  }
  return list->items[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list->items.size())))];
}

/// The label of the way back to each salon.
const char* BackLabel(const std::string& scene) {
  if (scene == "DressUp") return eng::N_("Go back to dress up salon");
  if (scene == "MakeUpSalon") return eng::N_("Go back to makeup salon");
  if (scene == "HairSalon") return eng::N_("Go back to hair salon");
  return nullptr;
}

/// Where the way back leads when no salon is known at all.
constexpr const char* kFallbackSalon = "MakeUpSalon";

}  // namespace

std::string& StylistManager::scenecameFrom() { return SharedPart<Shared>().scenecameFrom; }

void StylistManager::Start() {
  canvas = eng::GameObject::FindGlobal("Canvas");
  GenerateOutfit();
  LoadDressUpChoices();
  SetUpWayBack();
}

void StylistManager::GenerateOutfit() {
  const auto kind = static_cast<OutfitType>(eng::Random::Range(0, 3));
  auto proposal = std::make_shared<Outfit>(kind);
  // Only the lists of the drawn kind stay referenced; the pictures of the
  // others are freed once nothing else holds them.
  switch (kind) {
    case OutfitType::SkirtAndShirt:
      pantsCategory.reset();
      dressesCategory.reset();
      proposal->skirt = Draw(skirtsCategory);
      proposal->shirt = Draw(shirtCategory);
      proposal->shoes = Draw(shoesCategory);
      break;
    case OutfitType::PantsAndShirt:
      dressesCategory.reset();
      skirtsCategory.reset();
      proposal->pants = Draw(pantsCategory);
      proposal->shirt = Draw(shirtCategory);
      proposal->shoes = Draw(shoesCategory);
      break;
    case OutfitType::Dress:
      pantsCategory.reset();
      shirtCategory.reset();
      skirtsCategory.reset();
      proposal->dress = Draw(dressesCategory);
      proposal->shoes = Draw(shoesCategory);
      break;
  }
  GlobalVariables::stylistOutfit() = std::move(proposal);
}

void StylistManager::LoadDressUpChoices() {
  LoadLook(holders, GlobalVariables::currentOutfit().get(), GlobalVariables::chosenHair().get(), LookSteps::Stylist);
}

void StylistManager::SetUpWayBack() {
  // The scene left to come here, unless it was not a salon (the like/dislike
  // scene after a dislike): then the salon of the earlier visit.
  auto& last = MenuManager::lastScene();
  if (!last || !BackLabel(*last)) {
    if (!scenecameFrom().empty()) last = scenecameFrom();
  }
  if (last && BackLabel(*last)) {
    scenecameFrom() = *last;
    if (auto* c = canvas.Get()) {
      if (auto* label = c->Find("HireStylist/Text"))
        if (auto* text = label->GetComponent<eng::Text>()) text->SetLocalizedText(BackLabel(*last));
    }
  }
  returnScene_ = last && BackLabel(*last) ? *last : kFallbackSalon;

  auto* c = canvas.Get();
  auto* back = c ? c->Find("HireStylist") : nullptr;
  auto* button = back ? back->GetComponent<eng::Button>() : nullptr;
  if (!button) {
    eng::Log::Warning("Stylist: the way back \"HireStylist\" is missing under the canvas");
    return;
  }
  button->onClick.AddListener(this, [](StylistManager& me) {
    auto* menu = MenuManager::OnCanvas();
    if (!menu) return;
    menu->Play_ButtonClick();
    menu->LoadScene(me.returnScene_);
  });
}

void StylistManager::BagClicked() {
  auto* c = canvas.Get();
  auto* menu = c ? c->GetComponent<MenuManager>() : nullptr;
  if (menu) menu->LoadSceneWithComingTransition("LikeDislikeFashionStylistChoice");
}

}  // namespace game
