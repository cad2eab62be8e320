/*
 * Counts a clip's log entries by scanning the whole list on each call; names must match exactly,
 * including case, and an unknown name gives 0.
 */
#include "platform/audio/AudioLog.h"

#include <algorithm>

namespace eng {

int AudioLog::CountOf(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const AudioLogEntry& e) { return e.clip == clip; }));
}

int AudioLog::AudibleCountOf(std::string_view clip) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const AudioLogEntry& e) { return e.clip == clip && e.audible(); }));
}

}  // namespace eng
