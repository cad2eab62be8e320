// A fresh engine with a headless software renderer of a chosen screen size,
// one empty scene and a root canvas; helpers to build UI and to tap.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/PlatformLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace eng::testing {

class UiFixture : public ::testing::Test {
 protected:
  /// Screen size; a 540 x 960 screen gives a canvas scale factor of 0.5.
  void Open(int width = 540, int height = 960) {
    Log::SetEcho(false);
    Log::ClearCaptured();
    engine = std::make_unique<Engine>();
    engine->RegisterScene("Empty", [](Scene&) {});
    engine->Boot("Empty");
    InstallHeadlessRenderer(*engine, width, height);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    canvasObject = GameObject::CreateUI("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->UpdateRootTransform();
  }
  void SetUp() override { Open(); }
  void TearDown() override { engine.reset(); }

  /// A UI object with a rectangle placed from its parent's centre.
  GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::CreateUI(name, parent ? parent : canvasObject);
    g->rectTransform()->Place({0.5f, 0.5f}, pos, size);
    return g;
  }
  GameObject* ImageBox(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color c = Color::White()) {
    GameObject* g = Box(name, parent, pos, size);
    g->AddComponent<Image>(ImageDef{.color = c});
    return g;
  }
  /// Screen point (top-left origin) of a canvas position (from its centre).
  Vec2 ScreenOf(Vec2 canvasPos) const {
    float f = canvas->scaleFactor();
    return {RenderSystem::Current().screenWidth() * 0.5f + canvasPos.x * f,
            RenderSystem::Current().screenHeight() * 0.5f - canvasPos.y * f};
  }
  void Push(InputEvent::Type t, Vec2 p) {
    InputEvent e;
    e.type = t;
    e.position = p;
    engine->PushInput(e);
  }
  void Frame() { engine->Step(1.0 / 60.0); }
  void Tap(Vec2 screen) {
    Push(InputEvent::Type::PointerDown, screen);
    Push(InputEvent::Type::PointerUp, screen);
    Frame();
  }
  /// Press, move in `steps` frames by `delta` pixels, release.
  void Drag(Vec2 from, Vec2 delta, int steps = 4) {
    Push(InputEvent::Type::PointerDown, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Push(InputEvent::Type::PointerMove, from + delta * (static_cast<float>(i) / steps));
      Frame();
    }
    Push(InputEvent::Type::PointerUp, from + delta);
    Frame();
  }

  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace eng::testing
