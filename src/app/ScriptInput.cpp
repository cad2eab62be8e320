#include "app/ScriptInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/StopSignal.h"

namespace app {

#ifndef __EMSCRIPTEN__
namespace {

/// How long one wait for input lasts before the stop flag is looked at
/// again (a signal usually cuts the wait short at once).
constexpr int kPollMilliseconds = 100;

}  // namespace
#endif

ScriptInput::~ScriptInput() {
  if (fd_ >= 0) ::close(fd_);
}

bool ScriptInput::Open(const std::string& path, std::string* error) {
#ifdef __EMSCRIPTEN__
  // The browser's and node's file systems have no FIFOs, signals or poll.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#else
  // Non-blocking, so that opening a FIFO does not wait for its writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
  if (fd_ < 0) {
    *error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    *error = "it is a folder, not a file";
    return false;
  }
  regular_ = S_ISREG(st.st_mode);
  return true;
}

void ScriptInput::Keep(std::string* text, size_t limit) {
  keep_ = text;
  keepLimit_ = limit;
}

bool ScriptInput::Rewind() {
  if (!regular_ || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  setg(buffer_, buffer_, buffer_);
  return true;
}

ScriptInput::int_type ScriptInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0 || overflowed_ || readFailed_ || stopSignal_) return traits_type::eof();
  while (true) {
    if (int signal = StopSignal()) {
      stopSignal_ = signal;
      return traits_type::eof();
    }
#ifndef __EMSCRIPTEN__
    // A regular file never keeps a read waiting. A FIFO without a writer
    // reports neither input nor a hang-up until a writer has come; a pipe
    // whose writer left reports a hang-up.
    if (!regular_) {
      pollfd p{fd_, POLLIN, 0};
      int ready = ::poll(&p, 1, kPollMilliseconds);
      if (ready < 0 && errno != EINTR) {
        readFailed_ = true;
        return traits_type::eof();
      }
      if (ready <= 0) continue;
    }
#endif
    ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      readFailed_ = true;
      return traits_type::eof();
    }
    if (n == 0) return traits_type::eof();
    if (keep_) {
      if (keep_->size() + static_cast<size_t>(n) > keepLimit_) {
        overflowed_ = true;
        return traits_type::eof();
      }
      keep_->append(buffer_, static_cast<size_t>(n));
    }
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
  }
}

}  // namespace app
