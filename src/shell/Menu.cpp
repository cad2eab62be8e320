/*
 * Ties a panel's animator flag to a CanvasGroup that gates its buttons, so closing a panel
 * silences it in the same call.
 */
#include "shell/Menu.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace game {

void Menu::Awake() { run_._animtor = GetComponent<eng::Animator>(); }

bool Menu::IsOpen() const {
  auto* a = run_._animtor.Get();
  return a && a->GetBool("IsOpen");
}

void Menu::OnEnable() { SetAnswering(true); }

void Menu::SetIsOpen(bool open) {
  if (auto* a = run_._animtor.Get()) a->SetBool("IsOpen", open);
  SetAnswering(open);
}

void Menu::SetAnswering(bool on) {
  // A panel without a group already answers, so one is added on the first close and switched back
  // on by OnEnable or the next opening.
  auto* group = GetComponent<eng::CanvasGroup>();
  if (!group) {
    if (on) return;  // nothing to lift
    group = gameObject()->AddComponent<eng::CanvasGroup>();
  }
  group->interactable = on;
}

void Menu::ResetObject() { gameObject()->SetActive(false); }

void Menu::DisableObject(const std::string& gameObjectName) {
  auto* g = eng::GameObject::FindGlobal(gameObjectName);
  if (g && g->activeSelf()) g->SetActive(false);
}

}  // namespace game
