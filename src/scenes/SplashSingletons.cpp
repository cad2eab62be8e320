// The scene-spanning managers that live in the splash scene besides the
// balance, the look and the back key: sound, ads and the global ranking.
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ranking/GlobalRanking.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "scenes/Scenes.h"
#include "shell/SoundManagerSetup.h"

namespace scenes {

void AddSplashSingletons() {
  game::BuildSoundManager();
  game::AddAdsManager(nullptr, game::AdsSettings::Load(eng::Assets::assetsDir() + "/config/ads.json"));
  eng::GameObject::Create("GlobalRanking")->AddComponent<game::GlobalRanking>();
}

}  // namespace scenes
