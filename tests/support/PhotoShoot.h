// Scene tests of the photo shoot past its photos: the game started, four
// photos taken and the second one picked (the filter bar is out).
#pragma once

#include <gtest/gtest.h>

#include "app/Harness.h"
#include "photo/PhotoShootingManager.h"
#include "support/Scenes.h"

namespace testsupport {

class PickedPhoto : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartPastSplash(h));
    ASSERT_NO_FATAL_FAILURE(ToThePickedPhoto());
  }
  /// A new photo shoot to its picked photo, then AfterPick().
  void ToThePickedPhoto() {
    ASSERT_NO_FATAL_FAILURE(TakeFourPhotosAndPick(h, 2));
    manager = h.Find("PhotoShootingManager")->GetComponent<game::PhotoShootingManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NO_FATAL_FAILURE(AfterPick());
  }
  /// Where the tests of a stage go on from the picked photo.
  virtual void AfterPick() {}

  app::Harness h;
  game::PhotoShootingManager* manager = nullptr;
};

}  // namespace testsupport
