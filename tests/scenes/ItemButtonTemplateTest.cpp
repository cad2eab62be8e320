// The item button's contract and the list that holds copies of it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/ItemButtonTemplate.h"

namespace {

using eng::GameObject;

// Boot builds the list inside a scene and keeps the returned handles in `list`. Tests call it
// themselves, because the options differ from test to test.
class ItemButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }

  // The options are captured by value, so the scene callback does not depend on this call's
  // argument. ASSERT_TRUE leaves only this helper: after a failed Boot the test body still goes
  // on.
  void Boot(scenes::ItemListOptions options) {
    engine = std::make_unique<eng::Engine>();
    engine->RegisterScene("List", [this, options](eng::Scene&) {
      auto* canvas = GameObject::CreateUI("Canvas");
      canvas->AddComponent<eng::Canvas>();
      list = scenes::BuildItemList(canvas, options);
    });
    ASSERT_TRUE(engine->Boot("List"));
  }

  std::unique_ptr<eng::Engine> engine;
  scenes::ItemList list;
};

TEST_F(ItemButtonTest, TemplateIsTheContentsFirstChildAndKeepsTheContract) {
  Boot({});
  GameObject* content = eng::GameObject::FindGlobalIncludingInactive("Canvas/SelectionScrollView/Viewport/Content");
  ASSERT_EQ(content, list.content);
  // The salons reach the scroll view two levels above the content.
  EXPECT_EQ(content->parent()->parent(), list.scrollView);
  EXPECT_EQ(list.scroll->content.Get(), content->transform());

  // The icon and the selection mark are reached by position, as children 0 and 1, and the locked
  // parts by name. Reordering the first two children or renaming the others breaks this contract.
  GameObject* button = content->GetChild(0);
  ASSERT_EQ(button, list.templateButton);
  EXPECT_TRUE(button->activeSelf()) << "copies of an inactive template would be invisible";
  EXPECT_NE(button->GetComponent<eng::Button>(), nullptr);
  auto* icon = button->GetChild(0)->GetComponent<eng::Image>();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->preserveAspect);
  EXPECT_TRUE(button->GetChild(0)->activeSelf());
  EXPECT_NE(button->GetChild(1)->GetComponent<eng::Image>(), nullptr);
  EXPECT_FALSE(button->GetChild(1)->activeSelf()) << "selection mark";
  ASSERT_NE(button->Find("LockedCoins/Text"), nullptr);
  EXPECT_NE(button->Find("LockedCoins/Text")->GetComponent<eng::Text>(), nullptr);
  EXPECT_FALSE(button->Find("LockedCoins")->activeSelf());
  ASSERT_NE(button->Find("LockedVideo"), nullptr);
  EXPECT_FALSE(button->Find("LockedVideo")->activeSelf());
  // Only the tile takes the tap.
  for (auto* g : button->GetComponentsInChildren<eng::Graphic>(true))
    if (g->gameObject() != button) {
      EXPECT_FALSE(g->raycastTarget) << g->gameObject()->name();
    }
}

// One list shape with its expected size along the scroll axis. `lines` is the number of columns of
// a vertical list or rows of a horizontal one, so `along` is buttons / lines rounded up: 5 buttons
// in 2 columns need 3 rows.
struct ListCase {
  const char* name;
  bool horizontal;
  int lines, buttons;
  /// Rows (vertical) or columns (horizontal) the content must grow to.
  int along;
};

class ItemListLayoutTest : public ItemButtonTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ItemListLayoutTest, ContentGrowsAlongTheScrollAxis) {
  const ListCase& c = GetParam();
  scenes::ItemListOptions o;
  o.horizontal = c.horizontal;
  o.lines = c.lines;
  o.size = c.horizontal ? eng::Vec2{1080, 480} : eng::Vec2{480, 900};
  Boot(o);
  // Starts at 1 because the template itself is the first button in the content.
  for (int i = 1; i < c.buttons; ++i) GameObject::Instantiate(list.templateButton, list.content);
  // No frame is stepped here, so the layout has to be run by hand before the sizes are read.
  eng::LayoutGroup::LayoutTree(list.scrollView);
  auto* rect = list.content->rectTransform();
  // Gaps lie only between buttons: 3 rows take two paddings, three button sizes and two spacings.
  float expected = o.padding * 2 + c.along * o.buttonSize + (c.along - 1) * o.spacing;
  EXPECT_FLOAT_EQ(c.horizontal ? rect->rect().width : rect->rect().height, expected);
  // Copies keep the contract's paths.
  EXPECT_NE(list.content->GetChild(c.buttons - 1)->Find("LockedCoins/Text"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lists, ItemListLayoutTest,
                         ::testing::Values(ListCase{"VerticalTwoColumns", false, 2, 5, 3},
                                           ListCase{"HorizontalOneRow", true, 1, 7, 7},
                                           ListCase{"HorizontalTwoRows", true, 2, 7, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
