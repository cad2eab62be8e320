// "SplashScene": the first scene. It holds the scene-spanning singletons and
// moves on to the home scene after 2 s.
#include "platform/core/GameObject.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/Looks.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "shell/EscapeButtonManager.h"
#include "shell/GameBalance.h"
#include "shell/GameLanguage.h"
#include "shell/GlobalVariables.h"
#include "shell/SplashScene.h"

namespace scenes {

using eng::GameObject;
using game::SceneTransition;

namespace {

/// Where the back key leads from each scene.
std::vector<SceneTransition> SceneOrder() {
  return {
      {"HomeScene", "", false, true},
      {"MakeUpSalon", "HomeScene", true, false},
      {"DressUp", "MakeUpSalon", false, false},
      {"HairSalon", "DressUp", false, false},
      {"ChooseLocation", "HairSalon", false, false},
      {"HireStylist", "MakeUpSalon", true, false},
      {"LikeDislikeFashionStylistChoice", "HireStylist", false, false},
      {"PhotoShootingScene", "HomeScene", true, false},
      {"Contest", "HomeScene", true, false},
      {"Spa", "MakeUpSalon", false, false},
      {"Album", "HomeScene", false, false},
      {"MyLooks", "HomeScene", false, false},
  };
}

}  // namespace

void BuildSplashScene(eng::Scene&) {
  // The first scene of every launch: the player's language before any text.
  game::ApplyGameLanguage();
  auto sc = BuildCanvas({.sceneName = "SplashScene", .background = "bg_SplashScene", .coinCounter = false});
  TextStyle title;
  title.fontSize = 120;
  title.bold = true;
  title.color = palette::kPlum;
  Label(sc.root, "Title", "Makeover", {.center = {540, 820}, .size = {1000, 200}}, title);
  TextStyle sub;
  sub.fontSize = 54;
  Label(sc.root, "Subtitle", "Fashion Salon", {.center = {540, 960}, .size = {1000, 100}}, sub);

  GameObject::Create("GameBalance")->AddComponent<game::GameBalance>();

  // No hairstyle is chosen when the game starts: the models wear their own
  // starting hair until the player picks one in the hair salon, and that
  // first pick counts as an item she used.
  // Both outlive the splash scene: loading it again keeps the look being
  // built and answers the back key once.
  if (!game::GlobalVariables::Instance())
    GameObject::Create("GlobalVariables")->AddComponent<game::GlobalVariables>(LoadDefaultOutfit(), nullptr);
  if (!game::EscapeButtonManager::Instance()) {
    auto* escape = GameObject::Create("EscapeButtonManager")->AddComponent<game::EscapeButtonManager>();
    escape->sceneOrder = SceneOrder();
  }

  AddSplashSingletons();

  auto* splash = GameObject::Create("Splash")->AddComponent<game::SplashScene>();
  splash->sceneToLoad = "HomeScene";
  splash->delaySeconds = game::GameEconomy().splashSeconds;
}

}  // namespace scenes
