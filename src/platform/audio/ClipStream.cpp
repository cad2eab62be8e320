// Sections: waves and envelopes; layers; the stream; the whole clip.
#include "platform/audio/ClipStream.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

// --- Waves and envelopes -------------------------------------------------------

namespace {

constexpr double kTwoPi = 6.283185307179586;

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

double EnvelopeAt(const Envelope& e, double t, double duration) {
  double level;
  if (e.attack > 0 && t < e.attack)
    level = t / e.attack;
  else if (e.decay > 0 && t < e.attack + e.decay)
    level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
  else
    level = e.sustain;
  double untilEnd = duration - t;
  if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0, untilEnd / e.release);
  return level;
}

/// Where a layer sounds in a clip of `total` samples: samples [first, last),
/// and its own length in seconds (a layer cut by the clip's end keeps the
/// length it was given, so its release is cut too).
struct Span {
  int64_t first = 0, last = 0;
  double duration = 0;
};

Span SpanOf(const ToneLayer& layer, int rate, int64_t total) {
  Span s;
  s.first = std::llround(std::max(0.0f, layer.start) * rate);
  if (s.first >= total) return {total, total, 0};
  const int64_t count = layer.duration > 0 ? std::llround(static_cast<double>(layer.duration) * rate) : total - s.first;
  s.last = std::min(total, s.first + count);
  s.duration = static_cast<double>(count) / rate;
  return s;
}

int64_t SampleCount(const ClipRecipe& recipe) {
  return std::llround(static_cast<double>(recipe.length) * recipe.sampleRate);
}

}  // namespace

// --- Layers ----------------------------------------------------------------------
//
// A layer keeps what its loop carried from one sample to the next in the
// whole-clip synthesis: the noise generator and its filter, and for each of
// its frequencies the oscillator (a turning unit vector for a steady sine, a
// phase otherwise) and its filter.

struct ClipStream::Layer {
  struct Voice {
    float f0 = 0;
    double step = 0, cs = 1, sn = 0;  // a steady sine's turn per sample
    double c = 1, sv = 0;             // ... and its unit vector
    double phase = 0;                 // any other wave's phase
    double y = 0;                     // the low-pass filter's output
  };
  const ToneLayer* tone = nullptr;
  Span span;
  double filterA = 1, share = 0, logSweep = 0;
  bool rotating = false;  // a steady sine
  uint32_t noise = 1;
  double noiseY = 0;
  std::vector<Voice> voices;

  void Reset() {
    noise = tone->seed ? tone->seed : 1;
    noiseY = 0;
    for (Voice& v : voices) {
      v.c = 1;
      v.sv = 0;
      v.phase = 0;
      v.y = 0;
    }
  }

  /// Adds the layer's samples [from, to) (within its span) to out, whose
  /// first element is sample `base`.
  void Add(float* out, int64_t base, int64_t from, int64_t to, int rate) {
    const int64_t first = span.first;
    const double duration = span.duration;
    const Envelope& env = tone->envelope;
    if (tone->waveform == Waveform::Noise) {
      uint32_t s = noise;
      double y = noiseY;
      for (int64_t i = from; i < to; ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        double x = static_cast<double>(s) / 2147483647.5 - 1.0;
        y += filterA * (x - y);
        double t = static_cast<double>(i - first) / rate;
        out[i - base] += static_cast<float>(y * EnvelopeAt(env, t, duration) * tone->volume);
      }
      noise = s;
      noiseY = y;
      return;
    }
    for (Voice& v : voices) {
      if (rotating) {
        // A steady sine: turn a unit vector by the phase step each sample
        // (a rotation instead of a sine call), set back to length 1 now and
        // then so rounding does not build up.
        double c = v.c, sv = v.sv, y = v.y;
        const double cs = v.cs, sn = v.sn;
        for (int64_t i = from; i < to; ++i) {
          double t = static_cast<double>(i - first) / rate;
          y += filterA * (sv - y);
          out[i - base] += static_cast<float>(y * EnvelopeAt(env, t, duration) * share);
          double next = sv * cs + c * sn;
          c = c * cs - sv * sn;
          sv = next;
          if (((i - first) & 1023) == 1023) {
            double k = 1.0 / std::sqrt(c * c + sv * sv);
            c *= k;
            sv *= k;
          }
        }
        v.c = c;
        v.sv = sv;
        v.y = y;
        continue;
      }
      double phase = v.phase, y = v.y;
      const float f0 = v.f0;
      for (int64_t i = from; i < to; ++i) {
        double t = static_cast<double>(i - first) / rate;
        double x = Wave(tone->waveform, phase);
        y += filterA * (x - y);
        out[i - base] += static_cast<float>(y * EnvelopeAt(env, t, duration) * share);
        double f = logSweep == 0 ? f0 : f0 * std::exp(logSweep * t / duration);  // exp(0) is 1: skip it
        phase += f / rate;
        while (phase >= 1) phase -= 1;  // the same as subtracting floor(phase), without a call
      }
      v.phase = phase;
      v.y = y;
    }
  }
};

// --- The stream ------------------------------------------------------------------

ClipStream::ClipStream(std::shared_ptr<const ClipRecipe> recipe) : recipe_(std::move(recipe)) {
  const int rate = recipe_->sampleRate;
  total_ = std::max<int64_t>(0, SampleCount(*recipe_));
  for (const ToneLayer& tone : recipe_->layers) {
    Layer l;
    l.tone = &tone;
    l.span = SpanOf(tone, rate, total_);
    if (l.span.first >= l.span.last) continue;
    if (tone.waveform != Waveform::Noise) {
      if (tone.frequencies.empty()) continue;
      l.share = tone.volume / static_cast<double>(tone.frequencies.size());
      l.logSweep = std::log(tone.sweep > 0 ? tone.sweep : 1.0f);
      l.rotating = tone.waveform == Waveform::Sine && l.logSweep == 0;
      for (float f0 : tone.frequencies) {
        Layer::Voice v;
        v.f0 = f0;
        v.step = kTwoPi * f0 / rate;
        v.cs = std::cos(v.step);
        v.sn = std::sin(v.step);
        l.voices.push_back(v);
      }
    }
    l.filterA = tone.lowPass > 0 ? 1.0 - std::exp(-kTwoPi * tone.lowPass / rate) : 1.0;
    l.Reset();
    layers_.push_back(std::move(l));
  }
}

ClipStream::~ClipStream() = default;

void ClipStream::Restart() {
  position_ = 0;
  for (Layer& l : layers_) l.Reset();
}

void ClipStream::Mix(float* out, int64_t count) {
  std::fill(out, out + count, 0.0f);
  const int64_t from = position_, to = position_ + count;
  for (Layer& l : layers_) {
    const int64_t a = std::max(from, l.span.first), b = std::min(to, l.span.last);
    if (a < b) l.Add(out, from, a, b, recipe_->sampleRate);
  }
  position_ = to;
}

void ClipStream::Read(float* out, int64_t count) {
  if (total_ == 0) {
    std::fill(out, out + std::max<int64_t>(0, count), 0.0f);
    return;
  }
  while (count > 0) {
    if (position_ >= total_) Restart();
    const int64_t n = std::min(count, total_ - position_);
    Mix(out, n);
    for (int64_t i = 0; i < n; ++i) out[i] *= recipe_->volume;
    out += n;
    count -= n;
  }
}

bool ClipStream::Streamable(const ClipRecipe& recipe) {
  if (recipe.sampleRate < 1 || !(recipe.length >= 0)) return false;
  // Every wave, the noise and the filters stay within [-1, 1], and an
  // envelope within max(1, |sustain|): the loudest moment is at most the sum
  // of the layers sounding together, each at its volume and envelope peak.
  // A margin keeps the float mix's rounding well clear of full scale.
  const int64_t total = SampleCount(recipe);
  std::vector<std::pair<int64_t, double>> edges;
  for (const ToneLayer& tone : recipe.layers) {
    Span s = SpanOf(tone, recipe.sampleRate, total);
    if (s.first >= s.last) continue;
    double peak = std::fabs(static_cast<double>(tone.volume)) *
                  std::max(1.0, std::fabs(static_cast<double>(tone.envelope.sustain)));
    edges.push_back({s.first, peak});
    edges.push_back({s.last, -peak});
  }
  std::sort(edges.begin(), edges.end());  // at one sample, an end comes before a start
  double sounding = 0, loudest = 0;
  for (const auto& [at, change] : edges) {
    sounding += change;
    loudest = std::max(loudest, sounding);
  }
  return loudest * std::fabs(static_cast<double>(recipe.volume)) < 0.999;
}

// --- The whole clip ---------------------------------------------------------------

std::vector<float> ClipStream::Whole(const ClipRecipe& recipe) {
  // The stream reads the recipe in place (no owner: it lives for this call).
  ClipStream stream(std::shared_ptr<const ClipRecipe>(std::shared_ptr<void>(), &recipe));
  std::vector<float> samples(static_cast<size_t>(stream.total_), 0.0f);
  stream.Mix(samples.data(), stream.total_);
  float peak = 0;
  for (float& s : samples) {
    s *= recipe.volume;
    peak = std::max(peak, std::fabs(s));
  }
  if (peak > 1.0f)
    for (float& s : samples) s /= peak;
  return samples;
}

}  // namespace eng
