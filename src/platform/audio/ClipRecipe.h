// Recipes for synthesised sound clips: layers of tones (waveform, one or
// several frequencies, a frequency sweep, an ADSR envelope) and noise, laid
// out in time on a clip of a fixed length. AudioClip::Synthesize turns a
// recipe into samples; ClipRecipes holds the game's ready-made ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level in 0..1. The
/// release ends with the layer (it starts `release` seconds before its end).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
};

/// One voice group of a clip.
struct ToneLayer {
  Waveform waveform = Waveform::Sine;
  /// Hz. Several frequencies sound together (a chord), each at an equal share
  /// of the layer's volume. Ignored for Noise.
  std::vector<float> frequencies{440.0f};
  /// Frequency factor reached at the layer's end, gliding exponentially
  /// (2: up an octave, 0.5: down an octave, 1: steady).
  float sweep = 1.0f;
  /// Start within the clip and duration, seconds; duration 0 lasts to the
  /// clip's end. Whatever passes the clip's end is cut.
  float start = 0.0f;
  float duration = 0.0f;
  Envelope envelope{};
  /// Peak amplitude of the layer, 0..1.
  float volume = 0.5f;
  /// One-pole low-pass cut-off in Hz that softens the layer (0: off).
  float lowPass = 0.0f;
  /// Seed of the noise generator, so clips are the same on every run.
  uint32_t seed = 1;
};

struct ClipRecipe {
  /// The clip's name (AudioLog entries report it).
  std::string name = "clip";
  int sampleRate = 44100;
  /// Seconds; the clip has exactly round(length * sampleRate) samples.
  float length = 0.25f;
  /// Gain applied to the mix. A mix that would pass full scale is scaled
  /// down to it instead of clipping.
  float volume = 1.0f;
  std::vector<ToneLayer> layers;

  /// Adds a layer playing `frequency` from `start` for `duration` seconds.
  ClipRecipe& Note(float start, float duration, float frequency, float volume = 0.4f,
                   Waveform waveform = Waveform::Triangle, Envelope envelope = {});
  /// Adds a layer (for sweeps, chords and noise).
  ClipRecipe& Layer(ToneLayer layer);
};

/// Frequency of a MIDI note number in Hz (69 = A4 = 440 Hz, 60 = middle C).
float MidiToFrequency(int note);

}  // namespace eng
