// Sections: recipe helpers; synthesis; clip.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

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

// Equal temperament: note 69 is 440 Hz and 12 notes double it, so 81 gives 880 and 57 gives 220.
float MidiToFrequency(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// --- Synthesis ---------------------------------------------------------------------

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One cycle over `phase` in [0, 1), a range Render keeps by wrapping. The triangle starts at 1,
// reaches -1 at phase 0.5 and climbs back. Noise has no phase; Render makes it without calling
// this.
double Wave(Waveform w, double phase) {
  switch (w) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Waveform::Triangle: return 4.0 * std::fabs(phase - 0.5) - 1.0;
    case Waveform::Saw: return 2.0 * phase - 1.0;
    case Waveform::Noise: return 0.0;
  }
  return 0.0;
}

// The level `t` seconds into a note. With attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 is
// halfway down the decay: 1 - 0.5 * 0.05 / 0.1 = 0.75.
double EnvelopeAt(const Envelope& e, double t, double duration) {
  double level;
  if (e.attack > 0 && t < e.attack)
    level = t / e.attack;
  else if (e.decay > 0 && t < e.attack + e.decay)
    level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
  else
    level = e.sustain;
  double untilEnd = duration - t;
  // The release multiplies whatever stage is running, so a note shorter than its attack still
  // fades out. With release 0.2 the level is halved 0.1 s before the end.
  if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0, untilEnd / e.release);
  return level;
}

void Render(const ToneLayer& layer, int rate, std::vector<float>& out) {
  const int64_t total = static_cast<int64_t>(out.size());
  const int64_t first = std::llround(std::max(0.0f, layer.start) * rate);
  if (first >= total) return;
  const int64_t count = layer.duration > 0 ? std::llround(static_cast<double>(layer.duration) * rate) : total - first;
  const int64_t last = std::min(total, first + count);
  // Taken from `count`, not `last`: a layer running past the clip's end keeps its own timing and
  // is simply cut off, release included.
  const double duration = static_cast<double>(count) / rate;
  // One-pole low-pass: each sample moves `y` this fraction of the way to the input. Without a
  // cut-off it is 1, so `y` equals the input.
  const double filterA = layer.lowPass > 0 ? 1.0 - std::exp(-kTwoPi * layer.lowPass / rate) : 1.0;

  if (layer.waveform == Waveform::Noise) {
    // A state of 0 would stay 0 through the shifts and xors below, so 1 replaces it. The same seed
    // gives the same noise each time the clip is made.
    uint32_t s = layer.seed ? layer.seed : 1;
    double y = 0;
    for (int64_t i = first; i < last; ++i) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      double x = static_cast<double>(s) / 2147483647.5 - 1.0;
      y += filterA * (x - y);
      double t = static_cast<double>(i - first) / rate;
      out[static_cast<size_t>(i)] += static_cast<float>(y * EnvelopeAt(layer.envelope, t, duration) * layer.volume);
    }
    return;
  }
  if (layer.frequencies.empty()) return;
  const double share = layer.volume / static_cast<double>(layer.frequencies.size());
  const double logSweep = std::log(layer.sweep > 0 ? layer.sweep : 1.0f);
  for (float f0 : layer.frequencies) {
    if (layer.waveform == Waveform::Sine && logSweep == 0) {
      // A steady sine: turn a unit vector by the phase step each sample
      // (a rotation instead of a sine call), set back to length 1 now and
      // then so rounding does not build up.
      const double step = kTwoPi * f0 / rate, cs = std::cos(step), sn = std::sin(step);
      double c = 1, sv = 0, y = 0;
      for (int64_t i = first; i < last; ++i) {
        double t = static_cast<double>(i - first) / rate;
        y += filterA * (sv - y);
        out[static_cast<size_t>(i)] += static_cast<float>(y * EnvelopeAt(layer.envelope, t, duration) * share);
        // The sine of the next angle by the addition formula, held in `next` because the new `c`
        // still needs the old `sv`.
        double next = sv * cs + c * sn;
        c = c * cs - sv * sn;
        sv = next;
        if (((i - first) & 1023) == 1023) {
          double k = 1.0 / std::sqrt(c * c + sv * sv);
          c *= k;
          sv *= k;
        }
      }
      continue;
    }
    double phase = 0, y = 0;
    for (int64_t i = first; i < last; ++i) {
      double t = static_cast<double>(i - first) / rate;
      double x = Wave(layer.waveform, phase);
      y += filterA * (x - y);
      out[static_cast<size_t>(i)] += static_cast<float>(y * EnvelopeAt(layer.envelope, t, duration) * share);
      // The pitch moves by a constant ratio: from 440 Hz with a sweep of 2 it passes about 622 Hz
      // halfway and nears 880 Hz at the end.
      double f = logSweep == 0 ? f0 : f0 * std::exp(logSweep * t / duration);  // exp(0) is 1: skip it
      phase += f / rate;
      while (phase >= 1) phase -= 1;  // the same as subtracting floor(phase), without a call
    }
  }
}

std::vector<float> SynthesizeSamples(const ClipRecipe& recipe) {
  const int64_t count = std::llround(static_cast<double>(recipe.length) * recipe.sampleRate);
  std::vector<float> samples(static_cast<size_t>(count), 0.0f);
  for (const auto& layer : recipe.layers) Render(layer, recipe.sampleRate, samples);
  float peak = 0;
  for (float& s : samples) {
    s *= recipe.volume;
    peak = std::max(peak, std::fabs(s));
  }
  // Scaled down only when too loud: a peak of 1.6 turns a sample of 0.8 into 0.5, while quieter
  // clips keep their level.
  if (peak > 1.0f)
    for (float& s : samples) s /= peak;
  return samples;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Synthesize(const ClipRecipe& recipe) {
  // The negated comparison also catches a length that is NaN.
  if (recipe.sampleRate < 1 || !(recipe.length >= 0)) {
    Log::Warning("Audio clip '" + recipe.name + "': bad sample rate or length; the clip is empty");
    return std::make_shared<AudioClip>(recipe.name, std::max(1, recipe.sampleRate), std::vector<float>{});
  }
  auto clip = std::make_shared<AudioClip>(recipe.name, recipe.sampleRate, std::vector<float>{});
  // The same rounding as in SynthesizeSamples, so the count known now matches the samples made
  // later.
  clip->sampleCount_ = std::llround(static_cast<double>(recipe.length) * recipe.sampleRate);
  clip->pending_ = std::make_unique<ClipRecipe>(recipe);
  return clip;
}

const std::vector<float>& AudioClip::samples() const {
  // The flag is asked rather than samples_.empty(), since a zero-length clip is still empty once
  // made.
  if (pending_ && !held_) {
    samples_ = SynthesizeSamples(*pending_);
    held_ = true;
  }
  return samples_;
}

// A clip made from samples has no recipe to remake them, so it keeps them. For a recipe clip this
// empties the vector that samples() returned by reference. The swap frees the memory, which
// clear() need not do.
void AudioClip::ReleaseSamples() const {
  if (!pending_) return;
  std::vector<float>().swap(samples_);
  held_ = false;
}

// --- Clip ----------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), std::max(1, sampleRate), std::move(samples));
}

// Members initialise in declaration order, so sampleCount_ reads the size before samples_ takes
// the vector; keep that order in the class.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(static_cast<int64_t>(samples.size())),
      samples_(std::move(samples)) {}

double AudioClip::length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

int64_t AudioClip::lengthNanos() const {
  // Exact in integers: samples * 1e9 / rate, rounded, without overflow.
  const int64_t n = sampleCount(), rate = sampleRate_;
  // Whole seconds and the remainder are converted apart to keep the products small. 3 samples at 2
  // Hz give 1000000000 + (1000000000 + 1) / 2 = 1500000000.
  return n / rate * 1000000000 + (n % rate * 1000000000 + rate / 2) / rate;
}

float AudioClip::Peak() const {
  float p = 0;
  for (float s : samples()) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace eng
