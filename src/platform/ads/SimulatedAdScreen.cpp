// The on-screen part of the simulated network: the full-screen ad and the
// banner strip, both surviving root objects made on first use.
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/GameObject.h"

namespace eng {

namespace {
GameObject* MakeRoot(const char* name) {
  GameObject* root = GameObject::CreateUI(name);
  GameObject::DontDestroyOnLoad(root);
  return root;
}
}  // namespace

void SimulatedAdNetwork::ShowScreen() {
  GameObject* screen = screen_.Get();
  if (!screen) {
    screen = MakeRoot("SimulatedAd");
    GameObject::CreateUI("Advertisement", screen);
    GameObject::CreateUI("Countdown", screen);
    GameObject::CreateUI("Close", screen);
    screen_ = screen;
  }
  screen->SetActive(true);
}

void SimulatedAdNetwork::HideScreen() {
  if (GameObject* screen = screen_.Get()) screen->SetActive(false);
}

void SimulatedAdNetwork::ShowBannerStrip(std::optional<BannerPosition> position) {
  GameObject* banner = banner_.Get();
  if (!banner && !position) return;
  if (!banner) {
    banner = MakeRoot("SimulatedBanner");
    GameObject::CreateUI("Strip", banner);
    banner_ = banner;
  }
  banner->SetActive(position.has_value());
}

}  // namespace eng
