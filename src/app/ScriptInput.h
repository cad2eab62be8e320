// Where a play-testing script comes from: a file, a pipe or a FIFO, read as
// a stream that a stop signal ends. A pipe that stays open or a FIFO that
// no one writes never holds the run: SIGTERM or SIGINT end the reading
// within a fraction of a second, as they end a run between two frames.
#pragma once

#include <streambuf>
#include <string>

namespace app {

class ScriptInput : public std::streambuf {
 public:
  ScriptInput() = default;
  ~ScriptInput() override;
  ScriptInput(const ScriptInput&) = delete;
  ScriptInput& operator=(const ScriptInput&) = delete;

  /// Opens `path` for reading. A FIFO opens at once, without waiting for a
  /// writer (the reading waits for one instead). False with `*error` set
  /// (in words for the player) when it cannot be opened.
  bool Open(const std::string& path, std::string* error);

  /// True for a regular file, which Rewind() can read again.
  bool regularFile() const { return regular_; }

  /// Copies every byte read from now on into `*text`, at most `limit`
  /// bytes; once more would come, reading ends and overflowed() is true.
  /// Null stops copying.
  void Keep(std::string* text, size_t limit);
  bool overflowed() const { return overflowed_; }

  /// The stop signal that ended the reading (SIGTERM, SIGINT), or 0.
  int stopSignal() const { return stopSignal_; }
  /// True when the system failed a read (then the stream ends there).
  bool readFailed() const { return readFailed_; }

  /// Reads a regular file again from its first byte.
  bool Rewind();

 protected:
  int_type underflow() override;

 private:
  int fd_ = -1;
  bool regular_ = false;
  std::string* keep_ = nullptr;
  size_t keepLimit_ = 0;
  bool overflowed_ = false;
  int stopSignal_ = 0;
  bool readFailed_ = false;
  char buffer_[64 * 1024];
};

/// A stream buffer over text held in memory (not copied: `text` must
/// outlive it), to read a held script again as a stream.
class HeldScript : public std::streambuf {
 public:
  explicit HeldScript(std::string& text) { setg(text.data(), text.data(), text.data() + text.size()); }
};

}  // namespace app
