// A small hand-made scene for the effects kit, run headless through the
// harness: "Canvas" with "TopLimit", a horizontal list
// "Canvas/List/Viewport/Content/Slot/Tool" (the tool item, with a collider
// and a body), and target areas added by each test. Pointer events go
// through the real event system; time can be stepped by whole physics steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Harness.h"
#include "effects/ItemDrag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace game::testing {

using eng::GameObject;
using eng::Vec2;

/// A UI object at `pos` (canvas units from the parent's centre, y up).
inline GameObject* PlaceUI(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::CreateUI(name, parent);
  g->rectTransform()->Place({0.5f, 0.5f}, pos, size);
  return g;
}

/// Counts the raises of an event.
struct Counter {
  std::shared_ptr<int> n = std::make_shared<int>(0);
  void Listen(eng::Event& e) {
    auto c = n;
    e.AddAuthoredListener([c] { ++*c; });
  }
  int operator()() const { return *n; }
};

struct KitOptions {
  int screenWidth = 540;
  int screenHeight = 960;
  bool topLimit = true;
  /// The tool's centre in canvas units from the canvas centre (y up).
  Vec2 toolAt{0, -700};
  /// Called while the scene is built, after the tool exists.
  std::function<void(GameObject* canvas, ItemDrag* tool)> build;
};

class KitFixture : public ::testing::Test {
 public:
  void SetUp() override { eng::Log::SetEcho(false); }

  /// Builds and starts the scene, then runs one frame (Start of everything).
  void Build(KitOptions options) {
    options_ = std::move(options);
    app::HarnessOptions ho;
    ho.screenWidth = options_.screenWidth;
    ho.screenHeight = options_.screenHeight;
    ho.registerScenes = [this](eng::Engine& engine) {
      engine.RegisterScene("Kit", [this](eng::Scene&) { BuildScene(); });
      return std::string("Kit");
    };
    harness_.reset();  // one engine at a time
    harness_ = std::make_unique<app::Harness>(ho);
    eng::Log::ClearCaptured();
    ASSERT_TRUE(harness_->Start().ok());
    Step();
  }

  void BuildScene() {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<eng::Canvas>();
    if (options_.topLimit) PlaceUI("TopLimit", canvas, {0, 700}, {10, 10});
    GameObject* list = PlaceUI("List", canvas, {0, options_.toolAt.y}, {1080, 260});
    list->AddComponent<eng::Image>(eng::ImageDef{.color = {1, 1, 1, 0.2f}});
    GameObject* viewport = GameObject::CreateUI("Viewport", list);
    viewport->rectTransform()->Stretch();
    GameObject* content = GameObject::CreateUI("Content", viewport);
    content->rectTransform()->Place({0, 0.5f}, {0, 0}, {3000, 260}, {0, 0.5f});
    eng::ScrollRectDef sd;
    sd.content = content->rectTransform();
    sd.viewport = viewport->rectTransform();
    sd.horizontal = true;
    sd.vertical = false;
    scroll = list->AddComponent<eng::ScrollRect>(sd);
    GameObject* slot = GameObject::CreateUI("Slot", content);
    slot->rectTransform()->Place({0, 0.5f}, {options_.toolAt.x + 540, 0}, {200, 200});
    GameObject* toolObj = PlaceUI("Tool", slot, {0, 0}, {120, 120});
    toolObj->AddComponent<eng::Image>();
    toolObj->AddComponent<eng::Rigidbody2D>();
    toolObj->AddComponent<eng::BoxCollider2D>();
    tool = toolObj->AddComponent<ItemDrag>();
    if (options_.build) options_.build(canvas, tool);
  }

  /// A target area at `pos` (canvas units from the centre, y up) with a
  /// condition of type T, listed on the tool.
  template <class T>
  T* AddTarget(GameObject* canvas, const std::string& name, Vec2 pos, Vec2 size = {200, 200}, bool image = false) {
    GameObject* g = PlaceUI(name, canvas, pos, size);
    if (image) g->AddComponent<eng::Image>(eng::ImageDef{.color = {1, 1, 1, 0}, .raycastTarget = false});
    auto* collider = g->AddComponent<eng::BoxCollider2D>();
    tool->targets.emplace_back(collider);
    return g->AddComponent<T>();
  }

  app::Harness& h() { return *harness_; }
  eng::Engine& engine() { return harness_->engine(); }

  /// One frame of exactly one physics step.
  void Step() { engine().Step(0.02); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  /// Screen point (top-left origin) of an object's centre.
  Vec2 ScreenOf(const std::string& path) {
    auto rect = h().ScreenRect(path);
    EXPECT_TRUE(rect.has_value()) << path;
    return rect ? rect->center() : Vec2{};
  }
  Vec2 ToolOnScreen() {
    eng::Canvas::ForceUpdateCanvases();
    return eng::EventSystem::ScreenRectOf(tool->gameObject())->center();
  }

  void Push(eng::InputEvent::Type type, Vec2 at) {
    eng::InputEvent e;
    e.type = type;
    e.position = at;
    engine().PushInput(e);
    pointer_ = at;
  }
  /// Pointer events, each followed by one physics step.
  void Press(Vec2 at) {
    Push(eng::InputEvent::Type::PointerDown, at);
    Step();
  }
  void MoveTo(Vec2 at) {
    Push(eng::InputEvent::Type::PointerMove, at);
    Step();
  }
  void Release() {
    Push(eng::InputEvent::Type::PointerUp, pointer_);
    Step();
  }
  /// Presses the tool and drags it to `at` in a few moves.
  void GrabTo(Vec2 at) {
    const Vec2 from = ToolOnScreen();
    Press(from);
    for (int k = 1; k <= 4; ++k) MoveTo(from + (at - from) * (static_cast<float>(k) / 4));
  }
  /// The screen point the pointer must be at for the tool to sit on `path`.
  Vec2 PointerFor(const std::string& path) { return ScreenOf(path); }

  std::unique_ptr<app::Harness> harness_;
  KitOptions options_;
  ItemDrag* tool = nullptr;
  eng::ScrollRect* scroll = nullptr;
  Vec2 pointer_{};
};

}  // namespace game::testing
