// The scene's single entry point for panels, pop-ups and scene changes. One
// lives on every scene's "Canvas".
//
// Sections: panels and pop-ups; scene changes; video offers and links (ads);
// rate prompt; stylist; small bindings.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/SharedState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class GameObject;
}

namespace game {

class Menu;

class MenuManager : public eng::Component {
 public:
  using Action = std::function<void()>;

  // Authored.
  std::vector<eng::Ref<eng::GameObject>> disabledObjects;

  // State.
  eng::Ref<Menu> currentMenu;
  eng::Ref<Menu> currentPopUpMenu;
  eng::Ref<eng::GameObject> ratePopUp;
  /// What the menus keep across scene loads (one per engine: SharedState).
  struct Shared {
    std::optional<std::string> lastScene;
    /// The scene whose canvas went last, whichever way it was left.
    std::string sceneLeft;
    /// Messages waiting for a free message pop-up (ShowPopUpMessageSoon).
    std::vector<std::pair<std::string, std::string>> pendingMessages;
  };
  /// Scene that was active when a transition routine last loaded another
  /// (empty until then).
  static std::optional<std::string>& lastScene() { return SharedPart<Shared>().lastScene; }
  /// The scene left for the one on screen (by a button, the back key or a
  /// script's load; empty at the first scene).
  static const std::string& sceneLeft() { return SharedPart<Shared>().sceneLeft; }

  /// Shows a message as soon as a scene's message pop-up is free, in this
  /// scene or the next one (for news that arrives while scenes change).
  static void ShowPopUpMessageSoon(const std::string& title, const std::string& messageText);

  /// The MenuManager on the global "Canvas", or null.
  static MenuManager* OnCanvas();

  void Start() override;
  /// Tells the player, once, when her progress cannot be saved (a full
  /// disk, a read-only store), as soon as the message pop-up is free.
  void Update() override;
  void OnDestroy() override;

  // --- Panels and pop-ups ----------------------------------------------
  void ShowPopUpMenu(eng::GameObject* menu);
  void ClosePopUpMenu(eng::GameObject* menu);
  void ShowMenu(eng::GameObject* menu);
  void CloseMenu(eng::GameObject* menu);
  void EnableObject(eng::GameObject* obj);
  void DisableObject(eng::GameObject* obj);
  void ShowPopUpMessage(const std::string& title, const std::string& messageText);
  void ShowPopUpMessageTitleText(const std::string& messageTitleText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText, Action yes, Action no);
  void ShowPopUpDialogNoCoins(const std::string& dialogTitleText, const std::string& dialogMessageText);
  void ShowPopUpDialogNoCoins(const std::string& dialogTitleText, const std::string& dialogMessageText, Action yes,
                              Action no);
  void ShowMessage(const std::string& message);
  void StartLoading();

  // --- Scene changes ------------------------------------------------------
  void LoadScene(const std::string& levelName);
  void LoadSceneAsync(const std::string& levelName);
  void LoadSceneWithComingTransition(const std::string& sceneName);
  void LoadSceneWithComingTransitionAndInterstitial(const std::string& sceneName);
  void PlayTransitionStayOnScene();
  void ShowTransition();
  void ShowReverseTransition();
  void EscapeButton();
  void DeleteCurrentOutfit();

  // --- Video offers and links -------------------------------------------
  void ShowVideoNotReadyPopUp();
  void WatchVideoForCoins();
  void OpenPPLink();

  // --- Rate prompt --------------------------------------------------------
  void RateNoThanks();
  /// Runs when "HomeScene" starts (after the effort counter is reset).
  void RateCheck();

  // --- Stylist ------------------------------------------------------------
  void HireStylist();
  /// The stylist's not-enough-coins dialog ("Sorry"): its yes offers coins
  /// for a video, its no does nothing.
  void OfferCoinsForVideo();

  // --- Small bindings -----------------------------------------------------
  void Play_ButtonClick();
  void Play_ButtonClickDressUp();
  void Play_ButtonClickMakeUp();

  /// The stepped scene change with the coming transition (the photo shoot
  /// runs it beside its last capture).
  eng::Routine LoadSceneWithComingTransitionC(std::string sceneName);

 private:
  /// True while the message pop-up tells the player her progress cannot be
  /// saved and she has not closed it yet.
  bool showingSaveTrouble_ = false;
  /// The scene this menu belongs to (from Start).
  std::string sceneName_;
  /// The waiting message this menu shows now, until she closes it.
  std::optional<std::pair<std::string, std::string>> showingPending_;

  eng::Routine HidePopUp(eng::Ref<eng::GameObject> menu);
  eng::Routine LoadSceneWithComingTransitionAndInterstitialC(std::string sceneName);
  void SetTextAt(const std::string& path, const std::string& text);
  void ShowDialogAt(const std::string& popUpPath, const std::string& title, const std::string& message,
                    const Action* yes, const Action* no);
};

}  // namespace game
