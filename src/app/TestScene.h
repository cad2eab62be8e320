// "TestScene": a small scene that shows the engine's pieces working
// together; the app boots it while the game has no scenes of its own, and it
// stays available for smoke tests and the demo.
#pragma once

namespace eng {
class Scene;
}

namespace app {

inline constexpr const char* kTestSceneName = "TestScene";

/// Builds the test scene's objects (see TestScene.cpp for its paths).
void BuildTestScene(eng::Scene& scene);

}  // namespace app
