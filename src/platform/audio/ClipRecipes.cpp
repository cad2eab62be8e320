/*
 * Describes sounds as data: each function returns a recipe whose layers hold pitch, timing,
 * envelope and level, and no samples are made here. The helpers at the top fill in one layer or
 * start a named recipe of a fixed length. Layer times are seconds from the clip's start, so a
 * changed length or start must be checked against the others, because ClipStream cuts what passes
 * the end. Phrase differs in adding up its notes first and taking its length from them.
 */
#include "platform/audio/ClipRecipes.h"

#include <array>

namespace eng {

namespace {

// The values are attack, decay, sustain level and release. Decay and release may overlap, and
// their levels then multiply: in a 0.12 s note this release starts at 0.06 s, while the decay runs
// until 0.084 s.
constexpr Envelope kPluck{0.004f, 0.08f, 0.45f, 0.06f};
constexpr Envelope kSoft{0.02f, 0.1f, 0.7f, 0.08f};
constexpr Envelope kTick{0.001f, 0.0f, 1.0f, 0.03f};

float N(int midi) { return MidiToFrequency(midi); }

// The frequencies stay at their default, since noise ignores them. A fixed seed gives the same
// samples each time, and different seeds keep two noise layers from being copies of each other.
ToneLayer Noise(float start, float duration, float volume, float lowPass, uint32_t seed, Envelope e = kTick) {
  ToneLayer l;
  l.waveform = Waveform::Noise;
  l.start = start;
  l.duration = duration;
  l.volume = volume;
  l.lowPass = lowPass;
  l.seed = seed;
  l.envelope = e;
  return l;
}

// The pitch at time t is from * factor^(t / duration), so 1500 Hz with factor 0.5 over 0.05 s ends
// at 750 Hz.
ToneLayer Sweep(Waveform w, float from, float factor, float start, float duration, float volume, Envelope e = kTick) {
  ToneLayer l;
  l.waveform = w;
  l.frequencies = {from};
  l.sweep = factor;
  l.start = start;
  l.duration = duration;
  l.volume = volume;
  l.envelope = e;
  return l;
}

// The volume is shared among the notes: three notes at 0.18 get 0.06 each, so adding a note makes
// the others softer.
ToneLayer Chord(std::vector<float> freqs, float start, float duration, float volume, Envelope e = kSoft,
                Waveform w = Waveform::Triangle) {
  ToneLayer l;
  l.waveform = w;
  l.frequencies = std::move(freqs);
  l.start = start;
  l.duration = duration;
  l.volume = volume;
  l.envelope = e;
  return l;
}

ClipRecipe Named(const char* name, float length) {
  ClipRecipe r;
  r.name = name;
  r.length = length;
  return r;
}

}  // namespace

ClipRecipe ClipRecipes::ButtonClick() {
  ClipRecipe r = Named("ButtonClick", 0.06f);
  r.Layer(Sweep(Waveform::Sine, 1500, 0.5f, 0, 0.05f, 0.5f));
  // The 0.012 s layer is shorter than kTick's 0.03 s release, so it fades from its first sample
  // and peaks at about 0.37 of its volume.
  r.Layer(Noise(0, 0.012f, 0.15f, 5000, 7));
  return r;
}

ClipRecipe ClipRecipes::DressUpClick() {
  ClipRecipe r = Named("DressUpClick", 0.1f);
  r.Layer(Sweep(Waveform::Triangle, 520, 2.2f, 0, 0.09f, 0.5f, {0.003f, 0.03f, 0.6f, 0.04f}));
  return r;
}

ClipRecipe ClipRecipes::MakeUpClick() {
  ClipRecipe r = Named("MakeUpClick", 0.16f);
  r.Layer(Chord({N(91), N(98)}, 0, 0.16f, 0.35f, {0.002f, 0.04f, 0.3f, 0.1f}, Waveform::Sine));
  return r;
}

ClipRecipe ClipRecipes::Coins() {
  ClipRecipe r = Named("Coins", 0.4f);
  r.Note(0, 0.08f, N(83), 0.22f, Waveform::Square, {0.002f, 0, 1, 0.01f});           // B5
  // Starts 0.01 s before the first note ends, exactly as long as that note's release, so the two
  // cross over without a gap. It ends at 0.4 s with the clip.
  r.Note(0.07f, 0.33f, N(88), 0.22f, Waveform::Square, {0.002f, 0.1f, 0.5f, 0.2f});  // E6
  return r;
}

ClipRecipe ClipRecipes::CameraShutter() {
  ClipRecipe r = Named("CameraShutter", 0.26f);
  r.Layer(Noise(0, 0.035f, 0.7f, 7000, 11));
  r.Layer(Sweep(Waveform::Sine, 180, 0.5f, 0, 0.08f, 0.4f, {0.001f, 0.02f, 0.5f, 0.04f}));
  // The first half is over at 0.08 s; the silence until 0.13 s is what makes two separate clicks.
  r.Layer(Noise(0.13f, 0.05f, 0.55f, 4500, 23));
  r.Layer(Sweep(Waveform::Square, 900, 0.7f, 0.13f, 0.02f, 0.12f));
  return r;
}

ClipRecipe ClipRecipes::CameraChange() {
  ClipRecipe r = Named("CameraChange", 0.14f);
  r.Layer(Noise(0, 0.02f, 0.4f, 6000, 5));
  r.Layer(Sweep(Waveform::Sine, 700, 1.3f, 0, 0.04f, 0.3f));
  r.Layer(Noise(0.07f, 0.02f, 0.4f, 6000, 9));
  // 910 Hz is 700 * 1.3, so the second sweep starts at the pitch where the first ended.
  r.Layer(Sweep(Waveform::Sine, 910, 1.3f, 0.07f, 0.05f, 0.3f));
  return r;
}

ClipRecipe ClipRecipes::Success() {
  ClipRecipe r = Named("Success", 0.75f);
  const std::array<int, 4> notes{72, 76, 79, 84};  // C5 E5 G5 C6
  for (size_t i = 0; i < notes.size(); ++i) {
    float start = 0.1f * static_cast<float>(i);
    // The first three notes last 0.14 s but start 0.1 s apart, so each overlaps the next by 0.04
    // s. The last starts at 0.3 s and gets the remaining 0.45 s, the same span as the chord below.
    float len = i + 1 == notes.size() ? 0.75f - start : 0.14f;
    r.Note(start, len, N(notes[i]), 0.35f, Waveform::Triangle, kPluck);
  }
  r.Layer(Chord({N(60), N(64), N(67)}, 0.3f, 0.45f, 0.18f));
  return r;
}

ClipRecipe ClipRecipes::Sparkle() {
  ClipRecipe r = Named("Sparkle", 0.6f);
  const std::array<int, 6> notes{96, 91, 100, 95, 103, 98};
  // Notes of 0.18 s starting every 0.07 s let up to three sound together; the last ends at 0.53 s,
  // inside the clip.
  for (size_t i = 0; i < notes.size(); ++i)
    r.Note(0.07f * static_cast<float>(i), 0.18f, N(notes[i]), 0.2f, Waveform::Sine, {0.002f, 0.05f, 0.3f, 0.1f});
  r.Layer(Noise(0, 0.5f, 0.04f, 9000, 31, {0.05f, 0.1f, 0.5f, 0.3f}));
  return r;
}

ClipRecipe ClipRecipes::Fanfare() {
  ClipRecipe r = Named("Fanfare", 1.1f);
  r.Note(0, 0.12f, N(67), 0.3f, Waveform::Square, kPluck);                           // G4
  r.Note(0.12f, 0.12f, N(67), 0.3f, Waveform::Square, kPluck);                       // G4
  r.Note(0.24f, 0.12f, N(67), 0.3f, Waveform::Square, kPluck);                       // G4
  r.Note(0.36f, 0.74f, N(72), 0.32f, Waveform::Square, {0.005f, 0.1f, 0.6f, 0.3f});  // C5
  r.Layer(Chord({N(48), N(55), N(60), N(64)}, 0.36f, 0.74f, 0.3f, {0.03f, 0.1f, 0.7f, 0.3f}));
  r.volume = 0.8f;
  return r;
}

ClipRecipe ClipRecipes::Fail() {
  ClipRecipe r = Named("Fail", 0.9f);
  const std::array<int, 3> notes{67, 66, 65};  // G4 F#4 F4
  for (size_t i = 0; i < notes.size(); ++i)
    r.Note(0.18f * static_cast<float>(i), 0.17f, N(notes[i]), 0.3f, Waveform::Saw, kSoft);
  // Starts just after the third note ends at 0.53 s and fills the clip to 0.9 s; the factor 0.94
  // is a drop of about one semitone.
  r.Layer(Sweep(Waveform::Saw, N(64), 0.94f, 0.54f, 0.36f, 0.3f, {0.01f, 0.05f, 0.8f, 0.15f}));  // E4 sagging
  // Runs after the layers are added, because one added later would keep its filter off.
  for (auto& l : r.layers) l.lowPass = 1800;                                                     // a muted, brassy saw
  return r;
}

ClipRecipe ClipRecipes::Kiss() {
  ClipRecipe r = Named("Kiss", 0.2f);
  r.Layer(Noise(0, 0.05f, 0.5f, 2500, 17, {0.008f, 0.01f, 0.6f, 0.03f}));
  r.Layer(Sweep(Waveform::Sine, 800, 2.0f, 0.03f, 0.15f, 0.35f, {0.01f, 0.04f, 0.5f, 0.08f}));
  return r;
}

ClipRecipe ClipRecipes::Bubbles() {
  ClipRecipe r = Named("Bubbles", 0.45f);
  const float starts[] = {0, 0.07f, 0.15f, 0.21f, 0.3f};
  const float pitches[] = {700, 950, 820, 1100, 900};
  // The count must match both arrays. The last pop ends at 0.37 s, which leaves a short silence
  // before the clip's end.
  for (int i = 0; i < 5; ++i)
    r.Layer(Sweep(Waveform::Sine, pitches[i], 1.8f, starts[i], 0.07f, 0.3f, {0.004f, 0.02f, 0.5f, 0.03f}));
  return r;
}

ClipRecipe ClipRecipes::Swish() {
  ClipRecipe r = Named("Swish", 0.35f);
  r.Layer(Noise(0, 0.35f, 0.35f, 1800, 23, {0.12f, 0.05f, 0.6f, 0.15f}));
  r.Layer(Noise(0.05f, 0.25f, 0.15f, 4200, 29, {0.08f, 0.05f, 0.5f, 0.12f}));
  return r;
}

ClipRecipe ClipRecipes::Chime() {
  ClipRecipe r = Named("Chime", 1.2f);
  // The 0.8 s release starts at 0.4 s, soon after the decay ends at 0.303 s, so most of the sound
  // is one long fade.
  r.Layer(Chord({N(84), N(91)}, 0, 1.2f, 0.3f, {0.003f, 0.3f, 0.3f, 0.8f}, Waveform::Sine));
  r.Layer(Chord({N(79)}, 0.12f, 1.0f, 0.2f, {0.003f, 0.3f, 0.25f, 0.6f}, Waveform::Sine));
  return r;
}

namespace {
struct PhraseNotes {
  const char* name;
  std::vector<std::pair<int, float>> notes;  // midi, beats (one beat = 0.15 s)
};
const std::vector<PhraseNotes>& Phrases() {
  // Built on the first call and kept. PhraseCount follows the table, so a new row also changes
  // which phrase an index beyond the old count picks.
  static const std::vector<PhraseNotes> p = {
      {"Phrase1", {{72, 1}, {76, 1}, {79, 1}, {84, 2}}},
      {"Phrase2", {{79, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 2}}},
      {"Phrase3", {{74, 1}, {79, 1}, {78, 1}, {79, 1}, {83, 2}}},
      {"Phrase4", {{76, 0.5f}, {79, 0.5f}, {81, 1}, {79, 1}, {84, 2}}},
  };
  return p;
}
}  // namespace

int ClipRecipes::PhraseCount() { return static_cast<int>(Phrases().size()); }

ClipRecipe ClipRecipes::Phrase(int index) {
  const auto& all = Phrases();
  // The second modulo handles negative indices, as % keeps the sign in C++: with four phrases, -1
  // gives -1, then 3, the last phrase.
  const auto& p = all[static_cast<size_t>(((index % PhraseCount()) + PhraseCount()) % PhraseCount())];
  constexpr float kBeat = 0.15f;
  float t = 0;
  ClipRecipe r;
  r.name = p.name;
  for (auto [midi, beats] : p.notes) {
    float len = beats * kBeat;
    r.Note(t, len, N(midi), 0.32f, Waveform::Triangle, kPluck);
    r.Note(t, len, N(midi + 12), 0.06f, Waveform::Sine, kPluck);  // a soft octave shimmer
    t += len;
  }
  // Phrase1 has 5 beats, so t is 0.75 s and the clip 0.85 s. The notes have already faded out by
  // t, so the added 0.1 s is silent.
  r.length = t + 0.1f;
  return r;
}

ClipRecipe ClipRecipes::MusicLoop() {
  constexpr float kBeat = 0.5f;  // 120 beats per minute
  ClipRecipe r = Named("MusicLoop", 16 * kBeat);
  // I - V - vi - IV in C major, one bar each.
  const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}};
  const std::array<int, 4> roots{48, 43, 45, 41};
  // Two notes per beat over the four bars (0: rest).
  const std::array<int, 32> melody{76, 0, 79, 76, 74, 0, 72, 74, 74, 0, 79, 74, 71, 0, 74, 79,
                                   72, 0, 76, 72, 69, 0, 72, 76, 77, 0, 76, 74, 72, 0, 0,  0};
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = static_cast<float>(bar) * 4 * kBeat;
    const auto& c = chords[static_cast<size_t>(bar)];
    r.Layer(Chord({N(c[0]), N(c[1]), N(c[2])}, t0, 4 * kBeat, 0.16f, {0.08f, 0.3f, 0.7f, 0.25f}));
    for (int beat = 0; beat < 4; ++beat)
      r.Note(t0 + static_cast<float>(beat) * kBeat, kBeat * 0.9f, N(roots[static_cast<size_t>(bar)]), 0.22f,
             Waveform::Sine, {0.005f, 0.15f, 0.5f, 0.1f});
  }
  // Each slot is 0.25 s and a note fills 0.225 s of it, so repeated notes stay apart. The last
  // note, in slot 28, starts at 7 s and the rests after it leave room before the loop restarts.
  for (size_t i = 0; i < melody.size(); ++i)
    if (melody[i])
      r.Note(static_cast<float>(i) * kBeat / 2, kBeat * 0.45f, N(melody[i]), 0.14f, Waveform::Triangle, kPluck);
  return r;
}

}  // namespace eng
