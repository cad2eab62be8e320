// Getting a harnessed game to a scene the way every scene test starts: past
// the splash into the home scene, then into the scene under test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Harness.h"

namespace testsupport {

/// Starts the game and waits out the splash scene (its 2 s and the home
/// scene's arrival). Wrap in ASSERT_NO_FATAL_FAILURE.
inline void StartPastSplash(app::Harness& h) {
  ASSERT_TRUE(h.Start().ok());
  h.Wait(2.5);
}

/// Restarts the game (a new launch on the same data folder) and waits out
/// the splash scene. Wrap in ASSERT_NO_FATAL_FAILURE.
inline void RestartPastSplash(app::Harness& h) {
  ASSERT_TRUE(h.Restart().ok());
  h.Wait(2.5);
}

/// Starts the game past the splash, loads `scene` and lets it settle for
/// half a second. Wrap in ASSERT_NO_FATAL_FAILURE.
inline void StartInScene(app::Harness& h, const std::string& scene) {
  ASSERT_NO_FATAL_FAILURE(StartPastSplash(h));
  ASSERT_TRUE(h.LoadScene(scene).ok()) << scene;
  h.Wait(0.5);
}

/// In the photo shoot of a started game: four photos, then photo `pick`
/// (1 ... 4) chosen, with time for its choose animation (the filter bar is
/// out). Wrap in ASSERT_NO_FATAL_FAILURE.
inline void TakeFourPhotosAndPick(app::Harness& h, int pick) {
  ASSERT_TRUE(h.LoadScene("PhotoShootingScene").ok());
  h.Wait(0.5);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/CameraButton").ok()) << "photo " << i + 1;
    h.Wait(0.2);
  }
  h.Wait(1);
  ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/PicturesHolder/Picture" + std::to_string(pick)).ok());
  h.Wait(1);
}

}  // namespace testsupport
