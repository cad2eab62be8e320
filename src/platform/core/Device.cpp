/*
 * Keeps one process-wide record of device settings and passes platform work to callbacks that a
 * backend installs, with a plain fallback where none is set. File writes go to a temporary file
 * beside the target, which then replaces it by a rename; a finished write or removal is reported
 * to the file listener last. Installing a callback replaces the previous one and replays nothing,
 * so a handler set late does not hear of earlier values.
 */
#include "platform/core/Device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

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
  std::function<void(const std::string&)> fileChanged;
  Device::FileSharer sharer;
};

// Built on the first call, so it can be used during static initialisation in any order.
DeviceState& State() {
  static DeviceState s;
  return s;
}
void Changed(const std::string& path) {
  if (auto& f = State().fileChanged) f(path);
}
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
}  // namespace

bool Device::OpenURL(const std::string& url) {
  if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) {
    Log::Warning("Refused to open an address that is not http or https: " + url);
    return false;
  }
  // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
  // count as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ') {
      Log::Warning("Refused to open an address with spaces or control characters");
      return false;
    }
  auto& s = State();
  // Recorded before the opener runs, so an address that the opener fails to open is listed too.
  // Without an opener the call reports success.
  s.opened.push_back(url);
  return s.opener ? s.opener(url) : true;
}

const std::vector<std::string>& Device::OpenedUrls() { return State().opened; }
void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) { State().opener = std::move(opener); }

const std::string& Device::DataPath() { return State().dataPath; }
void Device::SetDataPath(std::string path) {
  // "saves" becomes "saves/", while an empty path stays empty, so names appended to it are
  // relative to the working directory.
  if (!path.empty() && path.back() != '/') path += '/';
  State().dataPath = std::move(path);
}

namespace {

constexpr size_t kTemporaryDigits = 12;
constexpr const char* kTemporaryEnd = ".tmp";

/// ".<name>.<12 random hex digits>.tmp" in the folder of `path`.
std::string TemporaryPathFor(const std::string& path) {
  static const char kHex[] = "0123456789abcdef";
  static std::random_device source;
  const size_t slash = path.rfind('/');
  // "a/b.png" gives "a/.b.png.<digits>.tmp". Staying in the target's folder keeps both names on
  // one file system, which rename needs.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string digits;
  // A word yields at most eight digits, four bits each, so twelve digits take all of one word and
  // half of a second.
  while (digits.size() < kTemporaryDigits) {
    unsigned word = source();
    for (int i = 0; i < 8 && digits.size() < kTemporaryDigits; ++i, word >>= 4) digits += kHex[word & 0xF];
  }
  return folder + "." + name + "." + digits + kTemporaryEnd;
}

/// Writes all of `bytes` to `fd`; 0 or the errno of the failure.
int WriteFully(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno; it is reported as a full disk instead of being tried
    // for ever.
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

bool Device::IsTemporaryName(const std::string& fileName) {
  const size_t end = std::strlen(kTemporaryEnd);
  // "." + at least one byte of a name + "." + digits + ".tmp"
  if (fileName.size() < 1 + 1 + 1 + kTemporaryDigits + end || fileName[0] != '.') return false;
  if (fileName.compare(fileName.size() - end, end, kTemporaryEnd) != 0) return false;
  // The length check above keeps these indices in range. The shortest match,
  // ".a.0123456789ab.tmp", has 19 characters, so digitsAt is 19 - 4 - 12 = 3 and the dot before it
  // is at 2.
  const size_t digitsAt = fileName.size() - end - kTemporaryDigits;
  if (fileName[digitsAt - 1] != '.') return false;
  for (size_t i = digitsAt; i < digitsAt + kTemporaryDigits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(fileName[i])) ||
        std::isupper(static_cast<unsigned char>(fileName[i])))
      return false;
  return true;
}

bool Device::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  // An empty `tmp` means this call has created no file yet, so there is nothing to remove.
  auto fail = [&](const std::string& why, const std::string& tmp) {
    Log::Error("Could not write " + path + ": " + why);
    if (error) *error = why;
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
  };
  struct stat target {};
  // lstat looks at a symlink itself, not at what it points to, so even a link to a regular file is
  // refused.
  if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    return fail(S_ISDIR(target.st_mode) ? "it is a folder" : "it is not a regular file", "");

  // A fresh name each try: creation is exclusive and never follows a
  // symlink, so a name someone planted only costs another try.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = TemporaryPathFor(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name already taken is worth another try; other errors end the write at once.
    if (fd < 0 && errno != EEXIST) return fail(std::strerror(errno), "");
  }
  if (fd < 0) return fail("no free temporary name beside it", "");
  if (const int e = WriteFully(fd, bytes); e != 0) {
    ::close(fd);
    return fail(std::strerror(e), tmp);
  }
  // On the disk before the rename, so the new name never shows a half file.
  if (::fsync(fd) != 0) {
    // Saved first, because close may overwrite errno.
    const int e = errno;
    ::close(fd);
    return fail(std::strerror(e), tmp);
  }
  // Some file systems report a failed write only at close, so the rename must wait for its result.
  if (::close(fd) != 0) return fail(std::strerror(errno), tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno), tmp);
  // The rename itself on the disk too (best effort: not every file system
  // lets a folder be synced).
  const size_t slash = path.rfind('/');
  // "a.png" gives ".", "/a.png" gives "/" and "/x/a.png" gives "/x".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // Comes after the rename, so a listener that reads the path finds the new bytes.
  Changed(path);
  return true;
}

const std::vector<std::string>& Device::PreferredLanguages() { return State().languages; }
void Device::SetPreferredLanguages(std::vector<std::string> languages) { State().languages = std::move(languages); }

bool Device::RemoveFile(const std::string& path, std::string* error) {
  if (::unlink(path.c_str()) != 0) {
    if (error) *error = errno == ENOENT ? "it is not there" : std::strerror(errno);
    return false;
  }
  Changed(path);
  return true;
}

void Device::SetFileChangeListener(std::function<void(const std::string&)> listener) {
  State().fileChanged = std::move(listener);
}

bool Device::CanShareFiles() { return static_cast<bool>(State().sharer); }
void Device::ShareFile(const std::string& path, ShareDone done) {
  if (auto& s = State().sharer)
    s(path, std::move(done));
  else if (done)
    done(ShareOutcome::Failed, "this device cannot share files");
}
void Device::SetFileSharer(FileSharer sharer) { State().sharer = std::move(sharer); }

void Device::SetKeepScreenOn(bool on) {
  auto& s = State();
  s.keepScreenOn = on;
  // The handler is called on every set, even when the value has not changed.
  if (s.screenHandler) s.screenHandler(on);
}
bool Device::KeepScreenOn() { return State().keepScreenOn; }
void Device::SetKeepScreenOnHandler(std::function<void(bool)> handler) { State().screenHandler = std::move(handler); }

void Device::Quit() {
  if (auto* e = Engine::Current()) e->RequestQuit();
}

}  // namespace eng
