// What the audio sources of one engine were asked to play
// (Engine::Service<AudioLog>()): tests and the script driver read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "platform/core/ServiceTier.h"

namespace eng {

class Engine;

struct AudioLogEntry {
  double time = 0;     ///< game time of the Play, seconds
  std::string source;  ///< path of the source's object ("SoundManager/CoinsSound")
  std::string clip;    ///< the clip's name
  bool muted = false;  ///< the source was muted: nothing was heard
  float volume = 1;    ///< the source's volume, 0..1
  bool loop = false;
  /// Heard by the player: not muted and above zero volume.
  bool audible() const { return !muted && volume > 0; }
};

class AudioLog {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Audio;
  explicit AudioLog(Engine&) {}

  void Add(AudioLogEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<AudioLogEntry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  /// Entries that played the clip named `clip` (audible or not).
  int CountOf(std::string_view clip) const;
  /// Entries that played `clip` audibly.
  int AudibleCountOf(std::string_view clip) const;
  /// The last entry, or null.
  const AudioLogEntry* Last() const { return entries_.empty() ? nullptr : &entries_.back(); }

 private:
  std::vector<AudioLogEntry> entries_;
};

}  // namespace eng
