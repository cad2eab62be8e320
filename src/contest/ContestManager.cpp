#include "contest/ContestManager.h"

#include <algorithm>
#include <string>

#include "base/Timer.h"
#include "contest/PopUpLeaderboard.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ranking/GlobalRanking.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "shell/MenuManager.h"

namespace game {

namespace {

constexpr const char* kMessageOk = "PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk";
constexpr const char* kLeaderboard = "PopUps/PopUpLeaderboard";
constexpr const char* kPlaceTexts[3] = {eng::N_("1st Place"), eng::N_("2nd Place"), eng::N_("3rd Place")};

eng::Text* TextAt(eng::GameObject* pic, const char* path) {
  auto* g = pic ? pic->Find(path) : nullptr;
  return g ? g->GetComponent<eng::Text>() : nullptr;
}

/// Shows the part `view` of `texture` (normalised, origin bottom-left) in
/// `image`, cut at its centre to the image's shape, so a picture of any
/// shape fills its frame; an image that keeps the picture's shape shows it
/// whole.
void ShowFilling(eng::RawImage* image, std::shared_ptr<eng::Texture> texture, eng::Rect view = {0, 0, 1, 1}) {
  if (!image) return;
  image->uvRect = view;
  if (image->preserveAspect) {  // shown whole, in its own shape
    image->SetTexture(std::move(texture));
    return;
  }
  if (texture && texture->width() > 0 && texture->height() > 0 && view.width > 0 && view.height > 0) {
    const auto size = image->rectTransform()->rect().size();
    if (size.x > 0 && size.y > 0) {
      const float frame = size.x / size.y;
      const float picture =
          view.width * static_cast<float>(texture->width()) / (view.height * static_cast<float>(texture->height()));
      if (picture > frame) {
        const float w = view.width * frame / picture;
        image->uvRect = {view.x + (view.width - w) * 0.5f, view.y, w, view.height};
      } else {
        const float h = view.height * picture / frame;
        image->uvRect = {view.x, view.y + (view.height - h) * 0.5f, view.width, h};
      }
    }
  }
  image->SetTexture(std::move(texture));
}

eng::GameObject* CanvasObject() { return eng::GameObject::FindGlobal("Canvas"); }

}  // namespace

// --- The band table -------------------------------------------------------------

ContestManager::Band ContestManager::BandFor(int32_t itemsUsed) {
  // In each band pictureOf holds the player's picture 2 at index place - 1 and begins with the
  // picture the trigger names; a new band must keep both. For place 3, {1, 3, 2} gives votes3 to
  // picture 2 and enlarges picture 1, which has votes1.
  if (itemsUsed < 3) return {3, {1, 3, 2}, "Pic1Upscale"};
  if (itemsUsed < 5) return {2, {3, 2, 1}, "Pic3Upscale"};
  return {1, {2, 3, 1}, "Pic2Upscale"};
}

int32_t ContestManager::RewardFor(int32_t place) {
  auto* balance = GameBalance::Instance();
  if (!balance) return 0;
  switch (place) {
    case 1: return balance->economy().firstPlaceReward;
    case 2: return balance->economy().secondPlaceReward;
    default: return balance->economy().thirdPlaceReward;
  }
}

// --- Lifecycle ----------------------------------------------------------------------

void ContestManager::Start() {
  // The leaderboard's rows in the ranking's order before this contest adds
  // its points, so that the pop-up can show the climb.
  if (auto* canvas = CanvasObject())
    if (auto* board = canvas->Find(kLeaderboard))
      if (auto* leaderboard = board->GetComponent<PopUpLeaderboard>()) leaderboard->BuildRowsOnce();

  // Two different rivals from the authored set.
  auto girls = otherGirls;
  if (girls.size() < 2)
    eng::Log::Error("ContestManager: needs at least two rival pictures, has " + std::to_string(girls.size()));
  auto draw = [&girls]() -> std::shared_ptr<eng::Texture> {
    if (girls.empty()) return nullptr;
    const int i = eng::Random::Range(0, static_cast<int>(girls.size()));
    auto picked = girls[static_cast<size_t>(i)];
    girls.erase(girls.begin() + i);
    return picked;
  };
  run_.randomGirl1 = draw();
  run_.randomGirl2 = draw();
  ShowFilling(pic1.Get(), run_.randomGirl1);
  ShowFilling(pic3.Get(), run_.randomGirl2);
  ShowPlayerEntry();

  run_.votes1 = eng::Random::Range(500, 700);
  run_.votes2 = eng::Random::Range(300, 500);
  run_.votes3 = eng::Random::Range(100, 300);
  StartCoroutine(DecideWinner());
}

void ContestManager::ShowPlayerEntry() {
  auto& photo = GlobalVariables::girlTex();
  if (auto* image = pic2.Get()) {
    ShowFilling(image, photo, playerPhotoView);
    image->SetEnabled(photo != nullptr);
  }
  if (auto* look = playerLook.Get()) look->SetActive(photo == nullptr);
}

void ContestManager::OnDisable() { PayReward(); }

void ContestManager::OnApplicationPause(bool paused) {
  // Sent to the background, the game may be ended without another word.
  if (paused) PayReward();
}

void ContestManager::PayReward() {
  if (!run_.rewardPending) return;
  run_.rewardPending = false;
  if (auto* balance = GameBalance::Instance())
    balance->PayCoinsOwed();
  else
    eng::Log::Error("ContestManager: no GameBalance to pay the reward of " + std::to_string(run_.coinsAdded) +
                    " coins; they stay owed for the next start");
}

// Covers the Ref fields that the copy constructor takes over; a new authored Ref needs a line in
// both places.
void ContestManager::RemapReferences(const eng::ObjectRemap& map) {
  pic1 = map.Map(pic1);
  pic2 = map.Map(pic2);
  pic3 = map.Map(pic3);
  animator = map.Map(animator);
  playerLook = map.Map(playerLook);
}

eng::GameObject* ContestManager::Picture(int n) const {
  auto* panel = animator.Get() ? animator.Get()->gameObject() : nullptr;
  return panel ? panel->Find("Pic" + std::to_string(n)) : nullptr;
}

// --- The contest --------------------------------------------------------------------

eng::Routine ContestManager::DecideWinner() {
  co_await eng::Wait(3.0f);
  const Band band = BandFor(GlobalVariables::itemsUsed());
  const int32_t votes[3] = {run_.votes1, run_.votes2, run_.votes3};
  run_.pointsToAddToPlayer = votes[band.place - 1];

  // The count: the progress is summed in single precision, so it runs 101
  // steps and the last numbers shown are one below the drawn counts.
  eng::Text* texts[3];
  for (int v = 0; v < 3; ++v) texts[v] = TextAt(Picture(band.pictureOf[v]), "LikesHolder/Text");
  float a = 0.0f;
  while (a < 1.0f) {
    const float shown = std::clamp(a, 0.0f, 1.0f);
    for (int v = 0; v < 3; ++v)
      if (texts[v]) texts[v]->SetText(std::to_string(static_cast<int32_t>(shown * static_cast<float>(votes[v]))));
    a += 0.01f;
    co_await eng::Wait(0.05f);
  }

  if (auto* anim = animator.Get()) anim->SetTrigger(band.trigger);
  run_.coinsAdded = RewardFor(band.place);
  run_.placeWon = band.place;
  {
    // The place is decided: the ranking's points and the reward, owed until
    // it shows 2 s later, reach storage in one flush. So a game ended in
    // between pays it at the next start, and never twice.
    eng::SettingsStore::Batch decided;
    if (auto* ranking = GlobalRanking::Instance()) {
      ranking->AddPointsToAllContest(1);
      ranking->AddPointsToPlayer(run_.pointsToAddToPlayer - 1);
    } else {
      eng::Log::Error("ContestManager: no GlobalRanking to add the contest's points to");
    }
    GameBalance::OweCoins(run_.coinsAdded);
  }
  run_.rewardPending = true;
  Timer::Schedule(this, 2.0f, [self = eng::Ref<ContestManager>(this)] {
    if (auto* c = self.Get()) c->PayReward();
  });

  // The place labels fade in over 101 frames in the winner label's colour.
  eng::Text* labels[3];
  for (int v = 0; v < 3; ++v) labels[v] = TextAt(Picture(band.pictureOf[v]), "PlaceText");
  const eng::Color colour = labels[0] ? labels[0]->color() : eng::Color{1, 1, 1, 1};
  float b = 0.0f;
  while (b < 1.0f) {
    for (int v = 0; v < 3; ++v) {
      if (!labels[v]) continue;
      labels[v]->gameObject()->SetActive(true);
      labels[v]->SetLocalizedText(kPlaceTexts[v]);
      labels[v]->SetColor({colour.r, colour.g, colour.b, b});
    }
    co_await eng::EndOfFrame;
    b += 0.01f;
  }
  co_await eng::NextFrame;
  FinishContest();
}

void ContestManager::FinishContest() {
  auto* canvas = CanvasObject();
  auto* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  if (!menu) {
    eng::Log::Error("ContestManager: no MenuManager on \"Canvas\" to show the result");
    return;
  }
  menu->ShowPopUpMessage(eng::FormatText(eng::Tr("You won {0}. place"), {std::to_string(run_.placeWon)}),
                         eng::FormatText(eng::Tr("You earned {0} coins"), {std::to_string(run_.coinsAdded)}));
  auto* okObj = canvas->Find(kMessageOk);
  auto* ok = okObj ? okObj->GetComponent<eng::Button>() : nullptr;
  if (!ok) {
    eng::Log::Error(std::string("ContestManager: no button at \"") + kMessageOk + "\"");
    return;
  }
  ok->onClick.RemoveAllListeners();
  eng::Ref<MenuManager> menuRef(menu);
  eng::Ref<eng::GameObject> boardRef(canvas->Find(kLeaderboard));
  ok->onClick.AddListener([menuRef, boardRef] {
    auto* m = menuRef.Get();
    auto* board = boardRef.Get();
    if (!m || !board) return;
    m->ShowPopUpMenu(board);
    if (auto* leaderboard = board->GetComponent<PopUpLeaderboard>()) leaderboard->UpdatePlayerRanking();
  });
}

}  // namespace game
