// A settings store of the running test's own, in a fresh folder under the
// system's temporary folder, closed and removed when the test is done.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/settings/SettingsStore.h"

namespace testsupport {

class TempStore {
 public:
  TempStore() = default;
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  ~TempStore() { Close(); }

  /// Opens a fresh store in "<prefix>-<suite>-<test>-<pid>"; false if it cannot.
  bool Open(const std::string& prefix, const std::string& file = "settings.sqlite3") {
    Close();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (prefix + "-" + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid()));
    // Parameterised test names hold "/", which would make nested folders.
    std::string name = dir_.filename().string();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = dir_.parent_path() / name;
    std::filesystem::remove_all(dir_);
    open_ = eng::SettingsStore::Open((dir_ / file).string());
    return open_;
  }
  /// Closes the store (writing what is pending) and removes the folder.
  void Close() {
    if (!open_) return;
    eng::SettingsStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    open_ = false;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  bool open_ = false;
};

}  // namespace testsupport
