// A mono sound clip held as samples in [-1, 1]; made from a recipe or from
// samples. Shared by the sources that play it (std::shared_ptr); the device
// copy is made on its first play and freed with the clip.
//
// A clip made from a recipe knows its length at once and is synthesised
// only when its samples are first needed (its first play, or a read), so
// a scene holding many sounds starts without making any of them. Once the
// device has its copy the samples are let go; a later read makes them anew
// (the same recipe makes the same samples). A looped recipe clip (the
// music) is never made whole for the device: it is made a piece at a time
// as it plays (OpenStream), the same samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace eng {

class ClipStream;

class AudioClip {
 public:
  /// A clip of `recipe`: round(length * sampleRate) samples, synthesised
  /// when first needed. A recipe with a sample rate below 1 or a negative
  /// length makes an empty clip (logged).
  static std::shared_ptr<AudioClip> Synthesize(const ClipRecipe& recipe);
  /// A clip from mono samples at `sampleRate` Hz.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, std::vector<float> samples);

  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int64_t sampleCount() const { return sampleCount_; }
  /// The samples (synthesising them if they are not held).
  const std::vector<float>& samples() const;
  /// Whether the samples are held now (for tests).
  bool synthesized() const { return !pending_ || held_; }
  /// Length in seconds and in nanoseconds of game time (rounded).
  double length() const;
  int64_t lengthNanos() const;
  /// Largest absolute sample value.
  float Peak() const;
  /// A stream of this clip's samples from its start, made as they are read
  /// (the same samples as samples()); null for a clip made from samples or a
  /// recipe that ClipStream cannot stream (its mix could pass full scale).
  std::unique_ptr<ClipStream> OpenStream() const;

 private:
  friend class AudioSystem;
  /// Lets go of the samples of a recipe clip (the device has its copy).
  void ReleaseSamples() const;
  std::string name_;
  int sampleRate_;
  int64_t sampleCount_ = 0;
  mutable std::vector<float> samples_;
  std::shared_ptr<const ClipRecipe> pending_;  // the recipe, for a clip made from one
  mutable bool held_ = false;                  // a recipe clip's samples are made
  mutable std::shared_ptr<void> deviceChunk_;  // the mixer's copy, made on first play
};

}  // namespace eng
