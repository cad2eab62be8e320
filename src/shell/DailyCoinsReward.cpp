/*
 * Offers the gift pop-up shortly after the scene starts and pays coins for one tap on a box.
 * CheckDailyGiftC turns the stored claim time into a choice between the first and the daily
 * action, GiveBoxes hangs that action on the boxes, and the pop-up opens. A tapped action passes
 * BeginClaim, shows its message, stores the new claim time and pays through GameBalance. run_
 * carries the canvas, the claimed flag and the listener ids between these steps.
 */
#include "shell/DailyCoinsReward.h"

#include <charconv>
#include <string>

#include "base/StoredKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/i18n/Translations.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "shell/GameBalance.h"
#include "shell/MenuManager.h"

namespace game {

using eng::GameObject;
using eng::SettingsStore;

namespace {

const char* kClaimedKey = stored::kDailyRewardClaimed.name;
const char* kGiftPopUp = "PopUps/PopUpGift";
const char* kGiftsHolder = "PopUps/PopUpGift/AnimationHolder/Body/GiftsHolder";

// to_chars writes the shortest text that reads back as the same double, so 25.5 gives "25.5". It
// adds no terminating zero, hence the string is built from the range up to end.
std::string HoursText(double hours) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, hours);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(hours);
}

std::string RewardMessage(int32_t amount) {
  return eng::FormatText(eng::Tr("You got {0} coins."), {std::to_string(amount)});
}

MenuManager* MenusOf(GameObject* canvas) { return canvas ? canvas->GetComponent<MenuManager>() : nullptr; }

void Pay(int32_t amount) {
  if (auto* balance = GameBalance::Instance())
    balance->AddCoins(amount);
  else
    eng::Log::Warning("DailyCoinsReward: no GameBalance to pay " + std::to_string(amount) + " coins");
}

}  // namespace

void DailyCoinsReward::Start() { StartCoroutine(CheckDailyGiftC()); }

// Searches again on every call and stores only the canvas, so the result is null until
// CheckDailyGiftC has set run_.canvas, and again once that object is gone.
GameObject* DailyCoinsReward::GiftPopUp() const {
  auto* c = run_.canvas.Get();
  return c ? c->Find(kGiftPopUp) : nullptr;
}

eng::Routine DailyCoinsReward::CheckDailyGiftC() {
  co_await eng::Wait(0.5f);
  run_.canvas = GameObject::FindGlobal("Canvas");
  MenuManager* menus = MenusOf(run_.canvas.Get());
  if (!menus || !GiftPopUp()) {
    eng::Log::Warning("DailyCoinsReward: no Canvas with a MenuManager and PopUps/PopUpGift; no gift");
    co_return;
  }

  const std::string claimed = SettingsStore::GetString(kClaimedKey);
  if (!claimed.empty()) {
    const auto last = eng::DateTime::Parse(claimed);
    if (!last) {
      // Not a date we can read: no gift now, and the time of this visit
      // takes its place so the gift comes back 24 hours from now instead of
      // never again.
      eng::Log::Warning("DailyCoinsReward: the stored " + std::string(kClaimedKey) + " \"" + claimed +
                        "\" is not a date and time (YYYY-MM-DD HH:MM:SS); no gift this time, the next one is due "
                        "24 hours from now");
      SettingsStore::SetString(kClaimedKey, eng::Clock::Now().ToString());
      SettingsStore::Save();
      co_return;
    }
    // Exactly 24.0 hours is still too early and 24.5 is enough. Because the test below is negated,
    // a value that compares false with everything gives no gift either.
    const double hours = eng::Clock::Now().HoursSince(*last);
    eng::Log::Info("Sati proslo od daily reward-a: " + HoursText(hours));
    // A clock set back gives negative hours: no gift until 24 hours after
    // the stored time.
    if (!(hours > 24.0)) co_return;
    // Returns before the boxes get an action and leaves the stored claim time alone, so the gift
    // stays due on later visits.
    if (possibleRewards.empty()) {
      eng::Log::Warning("DailyCoinsReward: possibleRewards is empty; no daily gift");
      co_return;
    }
    GiveBoxes(&DailyCoinsReward::TakeDailyGift);
  } else {
    GiveBoxes(&DailyCoinsReward::TakeFirstGift);
  }
  menus->ShowPopUpMenu(GiftPopUp());
}

// The member pointer is the only difference between the two gifts: every box with a Button gets
// the same action, and children without one are passed over. Each listener id is kept with its
// button so that BeginClaim can remove exactly these listeners and no others.
void DailyCoinsReward::GiveBoxes(void (DailyCoinsReward::*action)()) {
  auto* holder = run_.canvas.Get() ? run_.canvas->Find(kGiftsHolder) : nullptr;
  if (!holder) {
    eng::Log::Warning(std::string("DailyCoinsReward: no ") + kGiftsHolder + " under Canvas");
    return;
  }
  for (auto& box : holder->children()) {
    auto* button = box->GetComponent<eng::Button>();
    if (!button) continue;
    auto id = button->onClick.AddListener(this, [action](DailyCoinsReward& gift) { (gift.*action)(); });
    run_.boxActions.emplace_back(eng::Ref<eng::Button>(button), id);
  }
}

// The flag is set before the listeners go, so a tap that still arrives during the removal gets
// false. Nothing here resets it. Buttons destroyed in the meantime read as null and are skipped.
bool DailyCoinsReward::BeginClaim() {
  if (run_.claimed) return false;
  run_.claimed = true;
  for (auto& [button, id] : run_.boxActions)
    if (auto* b = button.Get()) b->onClick.RemoveListener(id);
  run_.boxActions.clear();
  return true;
}

void DailyCoinsReward::TakeDailyGift() {
  // Emptiness is tested first because BeginClaim uses up the one claim and takes the actions off
  // the boxes.
  if (possibleRewards.empty() || !BeginClaim()) return;
  // The list size is passed as the upper bound, so Range must exclude it: with 3 amounts the last
  // valid index is 2.
  const int32_t amount =
      possibleRewards[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(possibleRewards.size())))];
  MenuManager* menus = MenusOf(run_.canvas.Get());
  if (menus) {
    menus->ShowPopUpMessage(eng::Tr("Reward"), RewardMessage(amount));
    menus->ClosePopUpMenu(GiftPopUp());
  }
  // The claim and the pay reach storage together or not at all.
  SettingsStore::Batch claim;
  SettingsStore::SetString(kClaimedKey, eng::Clock::Now().ToString());
  Pay(amount);
  SettingsStore::Save();
}

void DailyCoinsReward::TakeFirstGift() {
  if (!BeginClaim()) return;
  MenuManager* menus = MenusOf(run_.canvas.Get());
  if (menus) menus->ShowPopUpMessage(eng::Tr("Reward"), RewardMessage(firstStartReward));
  {
    // AddCoins, called by Pay, saves by itself, so the batch has to enclose both saves. The inner
    // block ends it before the pop-up is closed.
    SettingsStore::Batch claim;  // the claim with its pay, as one
    SettingsStore::SetString(kClaimedKey, eng::Clock::Now().ToString());
    SettingsStore::Save();
    Pay(firstStartReward);
  }
  if (menus) menus->ClosePopUpMenu(GiftPopUp());
}

}  // namespace game
