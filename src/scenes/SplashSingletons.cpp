// The scene-spanning managers that live in the splash scene besides the
// balance, the look and the back key: sound, ads and the global ranking.
// They outlive the splash scene, so loading it again finds them and makes
// no second copy (a second ads manager would answer every ad twice).
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "ranking/GlobalRanking.h"
#include "scenes/Scenes.h"
#include "shell/SoundManager.h"
#include "shell/SoundManagerSetup.h"

namespace scenes {

void AddSplashSingletons() {
  if (!game::SoundManager::Instance()) game::BuildSoundManager();
  if (!game::AdsManager::Instance())
    game::AddAdsManager(nullptr, game::AdsSettings::Load(eng::Assets::assetsDir() + "/config/ads.json"));
  if (!game::GlobalRanking::Instance()) eng::GameObject::Create("GlobalRanking")->AddComponent<game::GlobalRanking>();
}

}  // namespace scenes
