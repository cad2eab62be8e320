// The real home scene's name field, as the player sees it.
#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/Scenes.h"

namespace game::testing {
namespace {

const char* kField = "Canvas/PopUps/PopUpEnterYourName/AnimationHolder/Body/InputField";

// The field is one line: the longest name it takes, in the widest letters,
// stays on that line and inside the field (it once wrapped, and the second
// line ran over the field's lower edge).
TEST(HomeSceneNameField, TheLongestNameStaysOnOneLineInsideTheField) {
  app::Harness h;
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
  ASSERT_EQ(h.ActiveScene(), "HomeScene");
  ASSERT_TRUE(h.Tap(kField).ok());
  ASSERT_TRUE(h.TypeText(std::string(40, 'W')).ok());

  auto* field = h.Find(kField)->GetComponent<eng::InputField>();
  ASSERT_NE(field, nullptr);
  const size_t limit = static_cast<size_t>(field->characterLimit);
  ASSERT_GT(limit, 0u);
  EXPECT_EQ(field->text(), std::string(limit, 'W'));

  for (const char* shown : {"Text", "Placeholder"}) {
    SCOPED_TRACE(shown);
    auto* text = h.Find(std::string(kField) + "/" + shown)->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->wrap);
  }
  auto* typed = field->textComponent.Get();
  ASSERT_NE(typed, nullptr);
  const float width = typed->gameObject()->rectTransform()->rect().width;
  EXPECT_GT(typed->preferredWidth(), 0.0f);
  EXPECT_LE(typed->preferredWidth(), width);
}

}  // namespace
}  // namespace game::testing
