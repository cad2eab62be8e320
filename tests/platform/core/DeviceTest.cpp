// The device's file writer: it replaces a regular file whole, refuses
// everything else at the target, creates its temporary file under a name
// no one can plant, and leaves nothing of a failed write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/core/Device.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class DeviceWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    char pattern[] = "/tmp/device-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(DeviceWrite, ReplacesARegularFileAndRefusesEveryOtherTarget) {
  const std::vector<uint8_t> bytes = {'P', 'N', 'G', 0, 1, 2};
  const fs::path file = dir / "photo.png";
  ASSERT_TRUE(Device::WriteAllBytes(file.string(), bytes));
  ASSERT_TRUE(Device::WriteAllBytes(file.string(), {'n', 'e', 'w'}));
  EXPECT_EQ(Read(file), "new");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::others_read) << "0644 less the umask";

  std::ofstream(dir / "other.txt") << "someone's file";
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_symlink(dir / "other.txt", dir / "link.png");
  struct Case {
    fs::path target;
    const char* why;
  };
  for (const Case& c : {Case{dir / "folder", "it is a folder"}, Case{dir / "fifo", "it is not a regular file"},
                        Case{dir / "link.png", "it is not a regular file"},
                        Case{dir / "missing" / "photo.png", "No such file or directory"}}) {
    std::string why;
    EXPECT_FALSE(Device::WriteAllBytes(c.target.string(), bytes, &why)) << c.target;
    EXPECT_EQ(why, c.why) << c.target;
    EXPECT_TRUE(Log::Contains("Could not write " + c.target.string() + ": " + c.why)) << c.target;
  }
  EXPECT_EQ(Read(dir / "other.txt"), "someone's file");
  EXPECT_TRUE(fs::is_symlink(dir / "link.png") && fs::is_fifo(dir / "fifo"));
  EXPECT_FALSE(fs::exists(dir / "missing")) << "no folder is made";
  EXPECT_EQ(Names(dir), (std::set<std::string>{"photo.png", "other.txt", "folder", "fifo", "link.png"}))
      << "no temporary file is left";
}

// The temporary name is fresh each time and of the writer's own form, so a
// planted file or symlink at a predictable name is never used.
TEST_F(DeviceWrite, TemporaryNamesAreUnpredictableAndRecognisable) {
  std::ofstream(dir / "victim") << "keep";
  fs::create_symlink(dir / "victim", dir / "photo.png.tmp");  // the old writer's fixed name
  ASSERT_TRUE(Device::WriteAllBytes((dir / "photo.png").string(), {'a'}));
  EXPECT_EQ(Read(dir / "victim"), "keep");
  EXPECT_EQ(Read(dir / "photo.png"), "a");

  for (const char* name : {".photo.png.0123456789ab.tmp", ".x.ffffffffffff.tmp"})
    EXPECT_TRUE(Device::IsTemporaryName(name)) << name;
  for (const char* name : {"photo.png.tmp", ".photo.png.0123456789AB.tmp", ".photo.png.0123456789a.tmp",
                           "..0123456789ab.tmp", ".photo.png.0123456789ab.tmp2", "notes.tmp", ""})
    EXPECT_FALSE(Device::IsTemporaryName(name)) << name;
}

}  // namespace
}  // namespace eng
