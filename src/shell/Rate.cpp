/*
 * Checks the store address and package identifier, builds the store page link from them and runs
 * the star pop-up. Start builds the link once, so both fields must be set by then; an invalid pair
 * leaves it empty and no page opens. A tapped star goes through RateClicked, which stores the
 * answer and starts the routine that lights the stars, opens the page and closes the pop-up
 * through MenuManager.
 */
#include "shell/Rate.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "base/StoredKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "shell/MenuManager.h"

namespace game {

using eng::SettingsStore;

namespace {
const char* kAlreadyRatedKey = stored::kAlreadyRated.name;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// --- Store settings -------------------------------------------------------------

bool StoreSettings::IsValidStoreAddress(const std::string& address) {
  const std::string scheme = "https://";
  if (address.rfind(scheme, 0) != 0) return false;
  std::string host = address.substr(scheme.size());
  // One trailing slash is allowed; a second one fails the character check below.
  if (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.') return false;
  // A slash, colon or at sign fails here, which rules out paths, ports and user names.
  for (char c : host)
    if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '-') return false;
  return host.find('.') != std::string::npos && host.find("..") == std::string::npos;
}

// Splits at the dots and checks each part: "a.b1" has two valid parts and passes, "a" has too few,
// and "a..b" fails on its empty middle part.
bool StoreSettings::IsValidPackageIdentifier(const std::string& id) {
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t dot = id.find('.', start);
    std::string part = id.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty() || !IsLetter(part.front())) return false;
    for (char c : part)
      if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    ++parts;
    if (dot == std::string::npos) break;
    // After a final dot, start equals the length; substr then gives an empty part, so "a." is
    // refused on the next round.
    start = dot + 1;
  }
  return parts >= 2;
}

std::string StoreSettings::AppPageURL() const {
  std::string base = storeAddress;
  // Start passes the authored address as it stands, so a trailing slash must go here or the path
  // would begin with two.
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/store/apps/details?id=" + packageIdentifier;
}

std::optional<StoreSettings> StoreSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    eng::Log::Error("Store settings: cannot read " + path);
    return std::nullopt;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next check catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::Error("Store settings: " + path + " is not a JSON object");
    return std::nullopt;
  }
  StoreSettings s;
  auto text = [&](const char* key, std::string* out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    *out = it->get<std::string>();
    return true;
  };
  if (!text("storeAddress", &s.storeAddress) || !IsValidStoreAddress(s.storeAddress)) {
    eng::Log::Error("Store settings: " + path + ": \"storeAddress\" must be an https address with a host");
    return std::nullopt;
  }
  if (!text("packageIdentifier", &s.packageIdentifier) || !IsValidPackageIdentifier(s.packageIdentifier)) {
    eng::Log::Error("Store settings: " + path +
                    ": \"packageIdentifier\" must be in reverse-domain form (com.studio.app)");
    return std::nullopt;
  }
  // A validated address is never empty, so back() has a character to read.
  if (s.storeAddress.back() == '/') s.storeAddress.pop_back();
  return s;
}

// --- The pop-up -------------------------------------------------------------------

void Rate::Start() {
  StoreSettings s{storeAddress, packageIdentifier};
  if (StoreSettings::IsValidStoreAddress(s.storeAddress) &&
      StoreSettings::IsValidPackageIdentifier(s.packageIdentifier)) {
    run_.rateURL = s.AppPageURL();
  } else {
    run_.rateURL.clear();
    eng::Log::Error("Rate: the store address or package identifier is not valid; the stars open nothing");
  }
}

void Rate::OnEnable() {
  // Each showing starts with unlit stars and accepts one tap again.
  run_.rateClicked = false;
  for (int i = 1; i <= 5; ++i)
    if (auto* lit = gameObject()->Find("AnimationHolder/Body/StarsHolder/Star" + std::to_string(i) + "/Star"))
      lit->SetActive(false);
}

void Rate::StoreAnswered() {
  alreadyRated() = 1;
  SettingsStore::SetInt(kAlreadyRatedKey, 1);
  SettingsStore::Save();
}

void Rate::RateClicked(int32_t number) {
  if (run_.rateClicked) return;
  // Stored before the routine starts, so the answer stands even if the pop-up goes away during the
  // waits.
  StoreAnswered();
  run_.rateClicked = true;
  StartCoroutine(ActivateStars(number));
}

void Rate::LightStars(int32_t number) {
  for (int i = 1; i <= number; ++i) {
    auto* lit = gameObject()->Find("AnimationHolder/Body/StarsHolder/Star" + std::to_string(i) + "/Star");
    if (lit)
      lit->SetActive(true);
    else
      eng::Log::Warning("Rate: no lit look for star " + std::to_string(i));
  }
}

void Rate::OpenRateURL() {
  if (run_.rateURL.empty()) {
    eng::Log::Error("Rate: no store page to open");
    return;
  }
  eng::Log::Info("Open URL " + run_.rateURL);
  eng::Device::OpenURL(run_.rateURL);
}

eng::Routine Rate::ActivateStars(int32_t number) {
  // A number outside 1 to 5 lights nothing, opens no page and leaves the pop-up open, yet the
  // answer is still stored.
  if (number >= 1 && number <= 5) {
    LightStars(number);
    OpenRateURL();
    co_await eng::Wait(0.5f);
    HideRateMenu(gameObject());
    if (number >= 4) co_await eng::Wait(0.5f);
  }
  co_await eng::NextFrame;
  StoreAnswered();
}

void Rate::NoThanks() {
  // Declining stores the same value as rating, so MenuManager's RateCheck stops offering the
  // pop-up.
  StoreAnswered();
  HideRateMenu(gameObject());
}

void Rate::ShowRateMenu() {
  if (auto* a = GetComponent<eng::Animator>()) a->Play("Open");
}

void Rate::HideRateMenu(eng::GameObject* menu) {
  if (auto* menus = MenuManager::OnCanvas())
    menus->ClosePopUpMenu(menu);
  else
    eng::Log::Warning("Rate: no MenuManager on \"Canvas\" to close the pop-up");
}

}  // namespace game
