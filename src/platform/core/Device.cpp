#include "platform/core/Device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
struct DeviceState {
  std::vector<std::string> opened;
  std::function<bool(const std::string&)> opener;
  std::string dataPath = "./";
  std::vector<std::string> languages;
  bool keepScreenOn = false;
  std::function<void(bool)> screenHandler;
};
DeviceState& State() {
  static DeviceState s;
  return s;
}
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

bool Device::OpenURL(const std::string& url) {
  if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) {
    Log::Warning("Refused to open an address that is not http or https: " + url);
    return false;
  }
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ') {
      Log::Warning("Refused to open an address with spaces or control characters");
      return false;
    }
  auto& s = State();
  s.opened.push_back(url);
  return s.opener ? s.opener(url) : true;
}

const std::vector<std::string>& Device::OpenedUrls() { return State().opened; }
void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) { State().opener = std::move(opener); }

const std::string& Device::DataPath() { return State().dataPath; }
void Device::SetDataPath(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  State().dataPath = std::move(path);
}

bool Device::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& why, const std::string& tmp) {
    Log::Error("Could not write " + path + ": " + why);
    if (error) *error = why;
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
  };
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno), "");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      return fail(why, tmp);
    }
    done += static_cast<size_t>(n);
  }
  // On the disk before the rename, so the new name never shows a half file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) return fail(std::strerror(errno), tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno), tmp);
  return true;
}

const std::vector<std::string>& Device::PreferredLanguages() { return State().languages; }
void Device::SetPreferredLanguages(std::vector<std::string> languages) { State().languages = std::move(languages); }

void Device::SetKeepScreenOn(bool on) {
  auto& s = State();
  s.keepScreenOn = on;
  if (s.screenHandler) s.screenHandler(on);
}
bool Device::KeepScreenOn() { return State().keepScreenOn; }
void Device::SetKeepScreenOnHandler(std::function<void(bool)> handler) { State().screenHandler = std::move(handler); }

void Device::Quit() {
  if (auto* e = Engine::Current()) e->RequestQuit();
}

}  // namespace eng
