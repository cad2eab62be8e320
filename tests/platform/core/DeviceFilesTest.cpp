// The data folder's writer and remover tell the file-change listener (a web
// page copies the folder to the browser's storage from it) of every file
// they changed, and only of those.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Log.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;

class DeviceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = (fs::temp_directory_path() / ("device-files-" + std::to_string(::getpid()))).string() + "/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Device::SetFileChangeListener([this](const std::string& path) { changed.push_back(path); });
  }
  void TearDown() override {
    Device::SetFileChangeListener(nullptr);
    fs::remove_all(folder);
  }
  std::string folder;
  std::vector<std::string> changed;
};

TEST_F(DeviceFilesTest, EveryWriteAndRemovalIsToldOnceAndFailuresAreNot) {
  fs::create_directories(folder + "album");
  const std::string photo = folder + "album/photo.png";
  ASSERT_TRUE(Device::WriteAllBytes(photo, {1, 2, 3}));
  ASSERT_TRUE(Device::WriteAllBytes(photo, {4, 5}));
  EXPECT_EQ(changed, (std::vector<std::string>{photo, photo})) << "a new file and a replaced one";

  changed.clear();
  std::string why;
  // A folder in the way of the file: the write cannot land.
  fs::create_directories(folder + "taken");
  EXPECT_FALSE(Device::WriteAllBytes(folder + "taken", {1}, &why));
  EXPECT_TRUE(Log::Contains("Could not write " + folder + "taken"));
  EXPECT_FALSE(Device::RemoveFile(folder + "never-written.png", &why));
  EXPECT_EQ(why, "it is not there");
  EXPECT_TRUE(changed.empty()) << "nothing changed, nothing to copy";

  EXPECT_TRUE(Device::RemoveFile(photo, &why));
  EXPECT_FALSE(fs::exists(photo));
  EXPECT_EQ(changed, (std::vector<std::string>{photo}));
}

}  // namespace
}  // namespace eng::testing
