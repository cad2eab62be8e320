// Event channels: listeners join while active, in activation order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/Event.h"
#include "shell/EventListener.h"

namespace game::testing {
namespace {

// The scene creates A and then B on one shared channel, and each appends its name to `heard` when
// raised. The string therefore records both who was called and in what order.
class EventChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    engine = std::make_unique<eng::Engine>();
    channel = std::make_shared<Event>();
    // The channel has to exist before Boot() runs this builder, because Listener() passes it to
    // each component. Until then `a` and `b` are null.
    engine->RegisterScene("Scene", [this](eng::Scene&) {
      a = Listener("A");
      b = Listener("B");
    });
    ASSERT_TRUE(engine->Boot("Scene"));
  }
  EventListener* Listener(const std::string& name) {
    auto* l = eng::GameObject::Create(name)->AddComponent<EventListener>(channel);
    // The name is captured by value because the listener outlives this call's argument.
    l->listener.AddAuthoredListener([this, name] { heard += name; });
    return l;
  }

  std::unique_ptr<eng::Engine> engine;
  std::shared_ptr<Event> channel;
  EventListener* a = nullptr;
  EventListener* b = nullptr;
  std::string heard;
};

TEST_F(EventChannelTest, ListenersAreRaisedInActivationOrderAndReactivationMovesToTheEnd) {
  channel->Invoke();
  EXPECT_EQ(heard, "AB");

  a->gameObject()->SetActive(false);
  heard.clear();
  channel->Invoke();
  EXPECT_EQ(heard, "B");

  // A left the list when it was deactivated, so it joins again behind B and the order turns from
  // AB to BA.
  a->gameObject()->SetActive(true);
  heard.clear();
  channel->Invoke();
  EXPECT_EQ(heard, "BA");
}

TEST_F(EventChannelTest, IndexedOperationsIgnorePositionsOutsideTheList) {
  // With two listeners the valid positions are 0 and 1, so 2 is the first one past the end.
  for (int bad : {-1, 2, 100}) {
    heard.clear();
    channel->InvokeOnlyOneListenerAt(bad);
    channel->RemoveListener(bad);
    EXPECT_EQ(heard, "") << bad;
    EXPECT_EQ(channel->Count(), 2) << bad;
  }
  channel->InvokeOnlyOneListenerAt(1);
  EXPECT_EQ(heard, "B");
  channel->RemoveListener(0);
  heard.clear();
  channel->Invoke();
  EXPECT_EQ(heard, "B");
}

TEST_F(EventChannelTest, ARemovedOrDestroyedListenerIsNotRaisedAndCodeActionsFollowAuthoredOnes) {
  b->AddAction([this] { heard += "+"; });
  // The list goes from A, B to A, B, A, and removing the first A leaves B, A. B's code action adds
  // its plus sign right after B's own name, which gives "B+A".
  channel->AddListener(a);     // a listener may be in the list twice
  channel->RemoveListener(a);  // removes the first entry only
  heard.clear();
  channel->Invoke();
  EXPECT_EQ(heard, "B+A");

  eng::GameObject::Destroy(a->gameObject());
  // A frame runs after the destroy; from then on only B and its action may be heard.
  engine->Step(1.0 / 60.0);
  heard.clear();
  channel->Invoke();
  EXPECT_EQ(heard, "B+");
}

TEST_F(EventChannelTest, AListenerWithoutAChannelCanStillBeRaised) {
  // No channel is passed here, so the listener can be raised only through its own Invoke().
  auto* loose = eng::GameObject::Create("Loose")->AddComponent<EventListener>();
  loose->listener.AddAuthoredListener([this] { heard += "L"; });
  loose->Invoke();
  EXPECT_EQ(heard, "L");
}

}  // namespace
}  // namespace game::testing
