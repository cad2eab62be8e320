// A mono sound clip held as samples in [-1, 1]; made from a recipe or from
// samples. Shared by the sources that play it (std::shared_ptr); the device
// copy is made on its first play and freed with the clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace eng {

class AudioClip {
 public:
  /// Synthesises `recipe`: round(length * sampleRate) samples. A recipe with
  /// a sample rate below 1 or a negative length makes an empty clip (logged).
  static std::shared_ptr<AudioClip> Synthesize(const ClipRecipe& recipe);
  /// A clip from mono samples at `sampleRate` Hz.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, std::vector<float> samples);

  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int64_t sampleCount() const { return static_cast<int64_t>(samples_.size()); }
  const std::vector<float>& samples() const { return samples_; }
  /// Length in seconds and in nanoseconds of game time (rounded).
  double length() const;
  int64_t lengthNanos() const;
  /// Largest absolute sample value.
  float Peak() const;

 private:
  friend class AudioSystem;
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
  mutable std::shared_ptr<void> deviceChunk_;  // the mixer's copy, made on first play
};

}  // namespace eng
