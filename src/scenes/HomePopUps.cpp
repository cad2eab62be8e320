// "HomeScene": the name pop-up, the rate pop-up and the language pop-up, with
// the home controller.
// BuildHomeScene calls BuildHomePopUps(sc) once the scene's own objects are made.
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/CanvasBuilder.h"
#include "scenes/SceneParts.h"
#include "scenes/UiKit.h"
#include "shell/GameLanguage.h"
#include "shell/HomeSceneManager.h"
#include "shell/MenuManager.h"
#include "shell/NameInput.h"
#include "shell/Rate.h"

namespace scenes {

// Builds three pop-ups under sc.popUps and wires their buttons. Handlers outlive this call, so
// they hold a Ref to a component and test Get() before using it, rather than keeping a raw
// pointer.
void BuildHomePopUps(const SceneCanvas& sc) {
  eng::Ref<game::HomeSceneManager> home(sc.root->AddComponent<game::HomeSceneManager>());

  // --- "PopUps/PopUpEnterYourName" ------------------------------------------------
  const Vec2 nameSize{900, 640};
  // BuildPopUpShell returns the body that takes the contents. The pop-up itself, which is opened,
  // closed and given its component, is then found by name, so both names must match and the shell
  // must come first.
  auto* nameBody = BuildPopUpShell(sc.popUps, "PopUpEnterYourName", nameSize, eng::N_("Your name"));
  auto* namePopUp = sc.popUps->Find("PopUpEnterYourName");
  TextStyle prompt;
  prompt.fontSize = 46;
  Label(nameBody, "Prompt", "What should the ranking call you?", {.center = {450, 190}, .size = {800, 90}}, prompt);

  // One line: the limit's worth of the widest letters fits the text's width
  // at this size, so a long name never wraps over the field's edge.
  const Vec2 fieldSize{780, 140};
  auto* fieldObj = Picture(nameBody, "InputField", "text_field", {.center = {450, 330}, .size = fieldSize});
  fieldObj->GetComponent<eng::Image>()->raycastTarget = true;
  eng::InputFieldDef fieldDef;
  // The text is 780 - 40 = 740 wide, about 46 units for each of 16 letters at size 48. Wrapping is
  // off, so a higher limit or a larger font needs this checked again.
  fieldDef.characterLimit = 16;
  auto* field = fieldObj->AddComponent<eng::InputField>(fieldDef);
  TextStyle typed;
  typed.fontSize = 48;
  const Vec2 textCenter{fieldSize.x * 0.5f, fieldSize.y * 0.5f};
  const Vec2 textSize{fieldSize.x - 40, 120};
  auto* typedText = Label(fieldObj, "Text", "", {.center = textCenter, .size = textSize}, typed);
  TextStyle hint = typed;
  hint.color = palette::kDim;
  auto* placeholder = Label(fieldObj, "Placeholder", "Type your name", {.center = textCenter, .size = textSize}, hint);
  for (auto* shown : {typedText, placeholder}) {
    auto* t = shown->GetComponent<eng::Text>();
    // The text and the hint lie over the field, so touches must fall through to its image, which
    // is the raycast target.
    t->raycastTarget = false;
    t->wrap = false;
  }
  field->textComponent = typedText->GetComponent<eng::Text>();
  field->placeholder = placeholder->GetComponent<eng::Text>();

  eng::Ref<eng::InputField> fieldRef(field);
  auto* ok = MakeButton(nameBody, "ButtonOk", "button_primary", {.center = {450, 520}, .size = {360, 130}},
                        eng::N_("OK"), [home, fieldRef] {
                          if (auto* h = home.Get()) h->SaveName(fieldRef.Get());
                        });
  CloseOnClick(ok, namePopUp);  // after SaveName: the authored close, with a click
  // The field starts empty, so OK starts disabled. Nothing else in this function enables it:
  // NameInput is given the button and the field and is told when the text changes.
  ButtonOf(ok)->SetInteractable(false);

  auto* nameInput = namePopUp->AddComponent<game::NameInput>();
  nameInput->ok = ButtonOf(ok);
  nameInput->input = field;
  eng::Ref<game::NameInput> nameInputRef(nameInput);
  // The new text is not passed on, because ValueChanged takes no argument; the component has the
  // field through its input pointer.
  field->onValueChanged.AddAuthoredListener([nameInputRef](const std::string&) {
    if (auto* n = nameInputRef.Get()) n->ValueChanged();
  });

  // --- "PopUps/PopUpRate" -----------------------------------------------------------
  const Vec2 rateSize{900, 720};
  auto* rateBody = BuildPopUpShell(sc.popUps, "PopUpRate", rateSize, eng::N_("Rate us"));
  auto* ratePopUp = sc.popUps->Find("PopUpRate");
  auto* rate = ratePopUp->AddComponent<game::Rate>();
  // If the settings do not load, the pop-up is still built and Rate keeps its own initial values.
  if (auto store = game::StoreSettings::Load(eng::Assets::Resolve("config/store.json"))) {
    rate->storeAddress = store->storeAddress;
    rate->packageIdentifier = store->packageIdentifier;
  }
  eng::Ref<game::Rate> rateRef(rate);
  Label(rateBody, "Question", "Do you enjoy the salon?", {.center = {450, 200}, .size = {800, 90}}, prompt);

  const Vec2 holderSize{800, 160};
  auto* stars = GameObject::CreateUI("StarsHolder", rateBody);
  PlaceAt(stars, {.center = {450, 350}, .size = holderSize});
  // Counting from 1 makes i both the star's name and the rating sent to RateClicked. Centres run
  // 80, 240, 400, 560, 720, so the last star ends at 790 inside the 800-wide holder.
  for (int i = 1; i <= 5; ++i) {
    Vec2 center{80.0f + 160.0f * (i - 1), 80};
    auto* star = MakeButton(stars, "Star" + std::to_string(i), "star_off", {.center = center, .size = {140, 140}}, "",
                            [rateRef, i] {
                              if (auto* r = rateRef.Get()) r->RateClicked(i);
                            });
    // The lit picture covers the unlit star exactly and starts hidden. It ignores touches, so a
    // lit star can still be tapped.
    auto* lit = Picture(star, "Star", "star_on", {.center = {70, 70}, .size = {140, 140}});
    lit->GetComponent<eng::Image>()->raycastTarget = false;
    lit->SetActive(false);
  }
  // Declining also retires the home scene's rate button for good.
  eng::Ref<game::MenuManager> menuRef(sc.menu);
  MakeButton(rateBody, "ButtonNoThanks", "button_secondary", {.center = {450, 590}, .size = {420, 120}},
             eng::N_("No, thanks"), [rateRef, menuRef] {
               if (auto* r = rateRef.Get()) r->NoThanks();
               if (auto* m = menuRef.Get()) m->RateNoThanks();
             });

  // --- "PopUps/PopUpLanguage" -------------------------------------------------------
  // The six languages, each in its own name; the one shown is the pink button.
  // A tap switches every text of the scene at once and keeps the choice.
  const auto& languages = eng::SupportedLanguages();
  // The height follows the number of languages: six give 260 + 6 * 132 = 1052. The last language
  // button then ends at 868 and the close button starts at 899; that gap of 31 stays the same for
  // any count, as long as the 132 step here and in the loop agree.
  const Vec2 languageSize{820, 260.0f + 132.0f * static_cast<float>(languages.size())};
  auto* languageBody = BuildPopUpShell(sc.popUps, "PopUpLanguage", languageSize, eng::N_("Language"));
  auto* languagePopUp = sc.popUps->Find("PopUpLanguage");
  // Shared because the handlers copy mark while the list is still being filled. A vector captured
  // by value would leave the first button with an empty list; through the shared pointer all the
  // copies see the finished one.
  auto buttons = std::make_shared<std::vector<std::pair<std::string, eng::Ref<eng::Image>>>>();
  // Repaints the whole list from the current language, so the earlier choice loses its highlight
  // in the same pass. Images that no longer exist are skipped.
  auto mark = [buttons] {
    const std::string current = game::CurrentGameLanguage();
    for (auto& [code, image] : *buttons)
      if (auto* i = image.Get())
        i->SetSprite(eng::Assets::CookedSprite(code == current ? "button_primary" : "button_secondary"));
  };
  eng::Ref<GameObject> languageRef(languagePopUp);
  for (size_t k = 0; k < languages.size(); ++k) {
    const std::string code = languages[k].code;
    auto* button =
        MakeButton(languageBody, "Language_" + code, "button_secondary",
                   {.center = {languageSize.x * 0.5f, 150.0f + 132.0f * static_cast<float>(k)}, .size = {560, 116}},
                   languages[k].nativeName, [code, mark, languageRef] {
                     // The choice must be stored before mark, which reads the current language
                     // back. Without a menu manager the language still changes, but the click
                     // sound and the closing are skipped.
                     game::ChooseGameLanguage(code);
                     mark();
                     if (auto* mm = game::MenuManager::OnCanvas()) {
                       mm->Play_ButtonClick();
                       mm->ClosePopUpMenu(languageRef.Get());
                     }
                   });
    // Her language's own name, never translated.
    if (auto* label = button->Find("Text")) label->GetComponent<eng::Text>()->SetText(languages[k].nativeName);
    buttons->emplace_back(code, eng::Ref<eng::Image>(button->GetComponent<eng::Image>()));
  }
  // Closes without touching the language, since a choice takes effect on the tap itself.
  auto* closeLanguages =
      MakeButton(languageBody, "ButtonClose", "button_primary",
                 {.center = {languageSize.x * 0.5f, languageSize.y - 95}, .size = {300, 116}}, eng::N_("OK"));
  CloseOnClick(closeLanguages, languagePopUp);
  // The language buttons are all built with the secondary sprite, so the highlight is painted here
  // just before the pop-up shows. This also picks up a language set elsewhere since the last
  // opening.
  IconButton(sc.root, "LanguageButton", "button_round_mint", "globe", {.center = {540, 1720}, .size = {140, 140}},
             OnMenu(sc.menu, [mark, languageRef](game::MenuManager& m) {
               mark();
               m.ShowPopUpMenu(languageRef.Get());
             }));
}

}  // namespace scenes
