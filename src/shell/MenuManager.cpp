/*
 * Shows panels, pop-ups and dialogs on the canvas, queues messages for a free moment and changes
 * scenes behind an animated curtain. Messages and dialogs first fill their texts by path and then
 * open through ShowPopUpMenu; closing runs in a coroutine that leaves time for the animation.
 * Update polls the message pop-up to learn when it was closed, and OnDestroy hands whatever was
 * still unread to the next scene through shared state. The transition routines record the scene
 * being left just before they load another.
 */
#include "shell/MenuManager.h"

#include "base/Timer.h"
#include "catalog/Outfit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/i18n/Translations.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/EscapeButtonManager.h"
#include "shell/GlobalVariables.h"
#include "shell/Menu.h"
#include "shell/SoundManager.h"

namespace game {

using eng::GameObject;

namespace {
const char* kMessage = "PopUps/PopUpMessage";
const char* kDialog = "PopUps/PopUpDialog";
const char* kDialogNoCoins = "PopUps/PopUpDialogNoCoins";
}  // namespace

MenuManager* MenuManager::OnCanvas() {
  auto* canvas = GameObject::FindGlobal("Canvas");
  return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

void MenuManager::Start() {
  // Kept for OnDestroy, which must report this menu's own scene whichever one is active by then.
  sceneName_ = eng::SceneManager::ActiveSceneName();
  for (auto& obj : disabledObjects)
    if (auto* g = obj.Get()) g->SetActive(false);
  if (eng::SceneManager::ActiveSceneName() == "HomeScene") {
    GlobalVariables::itemsUsed() = 0;
    RateCheck();
  }
}

void MenuManager::Update() {
  GameObject* message = gameObject()->Find(kMessage);
  // The active flag is the sign that the message was closed. HidePopUp clears it 0.2 s after
  // closing begins, so the next message also waits for the closing animation.
  bool messageOpen = message && message->activeSelf();
  if (showingSaveTrouble_ && !messageOpen) showingSaveTrouble_ = false;  // she closed it
  auto& pending = SharedPart<Shared>().pendingMessages;
  if (showingPending_ && !messageOpen) showingPending_.reset();  // she read it
  // Queued messages hold back while the store reports trouble, and one is shown per free pop-up.
  if (!pending.empty() && message && !messageOpen && eng::SettingsStore::Trouble().empty()) {
    // Copied before the erase destroys the front element; the copy is also what OnDestroy puts
    // back if the scene ends first.
    showingPending_ = pending.front();
    pending.erase(pending.begin());
    ShowPopUpMessage(showingPending_->first, showingPending_->second);
    return;
  }
  if (eng::SettingsStore::Trouble().empty() || !message || messageOpen) return;  // at the next free moment
  // An empty result shows nothing. After a shown report the flag below lets OnDestroy ask for it
  // again.
  if (auto trouble = eng::SettingsStore::TakeTroubleToReport()) {
    ShowPopUpMessage(eng::Tr("Sorry"),
                     eng::FormatText(eng::Tr("Your progress cannot be saved right now: {0}."), {*trouble}));
    showingSaveTrouble_ = true;
  }
}

void MenuManager::ShowPopUpMessageSoon(const std::string& title, const std::string& messageText) {
  // Only queues, so it needs no MenuManager at the time of the call; the next Update that finds
  // the pop-up free shows it.
  SharedPart<Shared>().pendingMessages.emplace_back(title, messageText);
}

void MenuManager::OnDestroy() {
  // The name is empty when Start never ran; sceneLeft then keeps the earlier scene.
  if (!sceneName_.empty()) SharedPart<Shared>().sceneLeft = sceneName_;
  // Left with the scene before she read it: the next scene shows it again.
  if (showingPending_) {
    auto& pending = SharedPart<Shared>().pendingMessages;
    // Goes back to the front to keep the order: with A on screen and B, C waiting, the next scene
    // shows A, B, C.
    pending.insert(pending.begin(), *showingPending_);
  }
  // Left with the scene before she closed it: the next scene tells her.
  if (showingSaveTrouble_) eng::SettingsStore::ReportTroubleAgain();
}

// --- Panels and pop-ups ------------------------------------------------------

void MenuManager::ShowPopUpMenu(GameObject* menu) {
  if (!menu) return;
  // Activated before SetIsOpen, because Menu takes its animator in Awake and cannot set the flag
  // until that has run.
  menu->SetActive(true);
  auto* m = menu->GetComponent<Menu>();
  // An object without a Menu is still shown, but it leaves currentPopUpMenu null.
  currentPopUpMenu = m;
  if (m) m->SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(GameObject* menu) {
  if (!menu) return;
  StartCoroutine(HidePopUp(eng::Ref<GameObject>(menu)));
}

// Takes a Ref and resolves it again after the wait, since the pop-up may be destroyed in between
// and a raw pointer would dangle. The object stays active for the 0.2 s so its closing can be
// seen, while its buttons are already off.
eng::Routine MenuManager::HidePopUp(eng::Ref<GameObject> menu) {
  if (auto* g = menu.Get())
    if (auto* m = g->GetComponent<Menu>()) m->SetIsOpen(false);
  co_await eng::Wait(0.2f);
  if (auto* g = menu.Get()) g->SetActive(false);
}

void MenuManager::ShowMenu(GameObject* menu) {
  // One panel at a time: the current one goes at once, without the wait that pop-ups get. Passing
  // null just closes it.
  if (auto* cur = currentMenu.Get()) {
    cur->SetIsOpen(false);
    cur->gameObject()->SetActive(false);
  }
  if (!menu) return;
  auto* m = menu->GetComponent<Menu>();
  currentMenu = m;
  menu->SetActive(true);
  if (m) m->SetIsOpen(true);
}

void MenuManager::CloseMenu(GameObject* menu) {
  if (!menu) return;
  if (auto* m = menu->GetComponent<Menu>()) m->SetIsOpen(false);
  menu->SetActive(false);
}

void MenuManager::EnableObject(GameObject* obj) {
  if (obj && !obj->activeSelf()) obj->SetActive(true);
}

void MenuManager::DisableObject(GameObject* obj) {
  if (obj && obj->activeSelf()) obj->SetActive(false);
}

void MenuManager::SetTextAt(const std::string& path, const std::string& text) {
  // The path is relative to this canvas. A missing object or text is logged and the caller carries
  // on, so a dialog can still open with its old text.
  auto* g = gameObject()->Find(path);
  auto* t = g ? g->GetComponent<eng::Text>() : nullptr;
  if (t)
    t->SetText(text);
  else
    eng::Log::Warning("MenuManager: no text at Canvas/" + path);
}

void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& messageText) {
  std::string base = kMessage;
  SetTextAt(base + "/AnimationHolder/Body/Header/Text", title);
  SetTextAt(base + "/AnimationHolder/Body/Content/Text", messageText);
  ShowPopUpMenu(gameObject()->Find(base));
}

void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) {
  SetTextAt(std::string(kMessage) + "/AnimationHolder/Body/HeaderHolder/TextHeader", messageTitleText);
}

void MenuManager::ShowDialogAt(const std::string& popUpPath, const std::string& title, const std::string& message,
                               const Action* yes, const Action* no) {
  // Texts and buttons are looked up by fixed paths below the pop-up, so every dialog prefab must
  // keep this layout. A missing button is skipped and the dialog still opens.
  SetTextAt(popUpPath + "/AnimationHolder/Body/Header/Text", title);
  SetTextAt(popUpPath + "/AnimationHolder/Body/Content/Text", message);
  auto* yesObj = gameObject()->Find(popUpPath + "/AnimationHolder/Body/ButtonYes");
  auto* noObj = gameObject()->Find(popUpPath + "/AnimationHolder/Body/ButtonNo");
  auto* yesButton = yesObj ? yesObj->GetComponent<eng::Button>() : nullptr;
  auto* noButton = noObj ? noObj->GetComponent<eng::Button>() : nullptr;
  // Each show replaces the actions of the previous one; authored reactions stay.
  if (yesButton) yesButton->onClick.RemoveAllListeners();
  if (noButton) noButton->onClick.RemoveAllListeners();
  // A question waits for its answer: it comes in front of every pop-up
  // already open (the leaderboard, a message), never behind one.
  if (GameObject* popUp = gameObject()->Find(popUpPath))
    if (GameObject* parent = popUp->parent()) popUp->SetSiblingIndex(parent->childCount() - 1);
  ShowPopUpMenu(gameObject()->Find(popUpPath));
  // Both pointers are null from the overloads without actions; the buttons then keep only their
  // authored reactions.
  if (yes || no) {
    if (yesButton) yesButton->onClick.RemoveAllListeners();
    if (noButton) noButton->onClick.RemoveAllListeners();
    // An empty Action is not added, since calling an empty std::function would throw.
    if (yesButton && yes && *yes) yesButton->onClick.AddListener(*yes);
    if (noButton && no && *no) noButton->onClick.AddListener(*no);
  }
}

void MenuManager::ShowPopUpDialog(const std::string& t, const std::string& m) {
  ShowDialogAt(kDialog, t, m, nullptr, nullptr);
}

void MenuManager::ShowPopUpDialog(const std::string& t, const std::string& m, Action yes, Action no) {
  ShowDialogAt(kDialog, t, m, &yes, &no);
}

void MenuManager::ShowPopUpDialogNoCoins(const std::string& t, const std::string& m) {
  ShowDialogAt(kDialogNoCoins, t, m, nullptr, nullptr);
}

void MenuManager::ShowPopUpDialogNoCoins(const std::string& t, const std::string& m, Action yes, Action no) {
  ShowDialogAt(kDialogNoCoins, t, m, &yes, &no);
}

// Writes to the log only; no pop-up opens.
void MenuManager::ShowMessage(const std::string& message) { eng::Log::Info(message); }

void MenuManager::StartLoading() {
  auto* loading = gameObject()->Find("LoadingMenu");
  if (!loading) return;
  loading->SetActive(true);
  auto* holder = loading->Find("AnimationHolder");
  if (auto* a = holder ? holder->GetComponent<eng::Animator>() : nullptr) a->Play("Arriving");
}

// --- Scene changes -----------------------------------------------------------

namespace {
void RequestLoad(const std::string& levelName, bool async) {
  if (levelName.empty()) {
    eng::Log::Info("Can't load scene: Level name to set");
    return;
  }
  std::string error;
  bool ok =
      async ? eng::SceneManager::LoadSceneAsync(levelName, &error) : eng::SceneManager::LoadScene(levelName, &error);
  // A failed request is only logged, so callers do not learn of it.
  if (!ok) eng::Log::Info("Can't load scene: " + error);
}
}  // namespace

void MenuManager::LoadScene(const std::string& levelName) { RequestLoad(levelName, false); }
void MenuManager::LoadSceneAsync(const std::string& levelName) { RequestLoad(levelName, true); }

void MenuManager::LoadSceneWithComingTransition(const std::string& sceneName) {
  StartCoroutine(LoadSceneWithComingTransitionC(sceneName));
}

void MenuManager::LoadSceneWithComingTransitionAndInterstitial(const std::string& sceneName) {
  StartCoroutine(LoadSceneWithComingTransitionAndInterstitialC(sceneName));
}

// The name is taken by value because the coroutine outlives the caller's string during the wait.
eng::Routine MenuManager::LoadSceneWithComingTransitionC(std::string sceneName) {
  ShowTransition();
  co_await eng::Wait(1.3f);
  // Read before the load, so that it names the scene being left and not the one being loaded.
  lastScene() = eng::SceneManager::ActiveSceneName();
  LoadScene(sceneName);
}

eng::Routine MenuManager::LoadSceneWithComingTransitionAndInterstitialC(std::string sceneName) {
  ShowTransition();
  // The waits add up to the same 1.3 s as the plain transition, but lastScene is already set after
  // the first 1.0 s.
  co_await eng::Wait(1.0f);
  lastScene() = eng::SceneManager::ActiveSceneName();
  co_await eng::Wait(0.3f);
  LoadScene(sceneName);
}

void MenuManager::PlayTransitionStayOnScene() {
  // The curtain comes in and 0.8 s later plays its reverse, with no load in between.
  ShowTransition();
  Timer::Schedule(this, 0.8f, [this] { ShowReverseTransition(); });
}

void MenuManager::ShowTransition() {
  auto* canvas = GameObject::FindGlobal("Canvas");
  auto* curtain = canvas ? canvas->Find("Transition") : nullptr;
  if (!curtain) return;
  curtain->SetActive(true);
  if (auto* a = curtain->GetComponent<eng::Animator>()) a->Play("Transition");
}

void MenuManager::ShowReverseTransition() {
  // Does not activate the curtain; it relies on ShowTransition having done so.
  auto* curtain = GameObject::FindGlobal("Canvas/Transition");
  if (auto* a = curtain ? curtain->GetComponent<eng::Animator>() : nullptr) a->Play("TransitionReverse");
}

void MenuManager::EscapeButton() {
  if (auto* e = EscapeButtonManager::Instance()) e->Escape();
}

void MenuManager::DeleteCurrentOutfit() {
  // Puts the default outfit back as the current one, then gives it the outfit type now being
  // built. The stylist's outfit and the chosen hair are dropped too, so nothing of the earlier
  // look carries over.
  GlobalVariables::currentOutfit() = GlobalVariables::sdefaultOutfit();
  if (GlobalVariables::currentOutfit()) GlobalVariables::currentOutfit()->type = GlobalVariables::outfitType();
  GlobalVariables::stylistOutfit().reset();
  GlobalVariables::chosenHair().reset();
}

// --- Small bindings ----------------------------------------------------------

void MenuManager::Play_ButtonClick() {
  if (auto* s = SoundManager::Instance()) s->Play_ButtonClick();
}
void MenuManager::Play_ButtonClickDressUp() {
  if (auto* s = SoundManager::Instance()) s->Play_DressUpButtonClick();
}
void MenuManager::Play_ButtonClickMakeUp() {
  if (auto* s = SoundManager::Instance()) s->Play_MakeUpButtonClick();
}

}  // namespace game
