// Sections: recipe helpers; recipe clips; clip.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipStream.h"
#include "platform/core/Log.h"

namespace eng {

// --- Recipe helpers -------------------------------------------------------------

ClipRecipe& ClipRecipe::Note(float start, float duration, float frequency, float volume, Waveform waveform,
                             Envelope envelope) {
  ToneLayer l;
  l.waveform = waveform;
  l.frequencies = {frequency};
  l.start = start;
  l.duration = duration;
  l.volume = volume;
  l.envelope = envelope;
  layers.push_back(std::move(l));
  return *this;
}

ClipRecipe& ClipRecipe::Layer(ToneLayer layer) {
  layers.push_back(std::move(layer));
  return *this;
}

// Note 69 is 440 Hz and each 12 steps double the frequency, so 81 gives 880 and 57 gives 220.
float MidiToFrequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// --- Recipe clips --------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::Synthesize(const ClipRecipe& recipe) {
  // The negated test also rejects a NaN length, which a plain "length < 0" would let through.
  if (recipe.sampleRate < 1 || !(recipe.length >= 0)) {
    Log::Warning("Audio clip '" + recipe.name + "': bad sample rate or length; the clip is empty");
    return std::make_shared<AudioClip>(recipe.name, std::max(1, recipe.sampleRate), std::vector<float>{});
  }
  auto clip = std::make_shared<AudioClip>(recipe.name, recipe.sampleRate, std::vector<float>{});
  // Set before any synthesis, so the length can be asked for at once: 0.5 seconds at 44100 Hz
  // gives 22050.
  clip->sampleCount_ = std::llround(static_cast<double>(recipe.length) * recipe.sampleRate);
  clip->pending_ = std::make_shared<const ClipRecipe>(recipe);
  return clip;
}

std::unique_ptr<ClipStream> AudioClip::OpenStream() const {
  if (!pending_ || !ClipStream::Streamable(*pending_)) return nullptr;
  return std::make_unique<ClipStream>(pending_);
}

const std::vector<float>& AudioClip::samples() const {
  // A separate flag tells whether the samples are made, because a recipe of zero length has an
  // empty vector even afterwards.
  if (pending_ && !held_) {
    samples_ = ClipStream::Whole(*pending_);
    held_ = true;
  }
  return samples_;
}

void AudioClip::ReleaseSamples() const {
  if (!pending_) return;
  // Swapping with a temporary frees the memory, which clear() would keep as capacity. References
  // returned by samples() see an empty vector from here on.
  std::vector<float>().swap(samples_);
  held_ = false;
}

// --- Clip ----------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), std::max(1, sampleRate), std::move(samples));
}

// Members are initialised in the order they are declared, so the count reads the vector's size
// before samples_ takes its contents.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(static_cast<int64_t>(samples.size())),
      samples_(std::move(samples)) {}

double AudioClip::length() const { return static_cast<double>(sampleCount_) / sampleRate_; }

int64_t AudioClip::lengthNanos() const {
  // Exact in integers: samples * 1e9 / rate, rounded, without overflow.
  const int64_t n = sampleCount(), rate = sampleRate_;
  // Whole seconds and the remainder are scaled apart, as n * 1e9 could overflow for a huge clip.
  // For 66150 samples at 44100 Hz, 1 second plus 22050 left over gives 1500000000; adding rate / 2
  // rounds to nearest.
  return n / rate * 1000000000 + (n % rate * 1000000000 + rate / 2) / rate;
}

float AudioClip::Peak() const {
  float p = 0;
  // Reading the peak synthesises a recipe clip that is not held, and its samples then stay held.
  for (float s : samples()) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace eng
