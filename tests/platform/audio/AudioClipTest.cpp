// Clips synthesised from recipes: exact lengths, the tones they are asked
// for, repeatable noise, and the game's ready-made recipes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipes.h"

namespace eng::testing {
namespace {

/// Sign changes between consecutive samples in [from, to).
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  // Zero counts as positive, so a wave that touches zero and goes back up adds nothing. A sine
  // changes sign twice a cycle: 100 Hz over 0.1 s gives about 20. The caller keeps `to` within the
  // size of s.
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

TEST(AudioClip, HasRoundOfLengthTimesRateSamples) {
  struct Case {
    int rate;
    float length;
    int64_t samples;
    int64_t nanos;
  };
  // Sample counts round to the nearest, halves up: 22050 x 0.0001 = 2.205 gives 2, and 11025 x 2.5
  // = 27562.5 gives 27563. The nanoseconds follow from the rounded count, not from the recipe's
  // length: 2 / 22050 s is 90703 ns.
  for (const auto& c :
       {Case{44100, 0.3f, 13230, 300000000}, Case{22050, 0.0001f, 2, 90703}, Case{8000, 1.0f, 8000, 1000000000},
        Case{48000, 0.0f, 0, 0}, Case{11025, 2.5f, 27563, 2500045351}}) {
    SCOPED_TRACE(c.rate);
    ClipRecipe r;
    r.sampleRate = c.rate;
    r.length = c.length;
    r.Note(0, 10, 440);  // a layer that runs past the end is cut
    auto clip = AudioClip::Synthesize(r);
    EXPECT_EQ(clip->sampleCount(), c.samples);
    EXPECT_EQ(clip->lengthNanos(), c.nanos);
  }
}

// A rate of zero or a negative length still yields a clip object, one with no samples, so callers
// need no null check for it.
TEST(AudioClip, BadRecipeMakesAnEmptyClip) {
  ClipRecipe r;
  r.sampleRate = 0;
  EXPECT_EQ(AudioClip::Synthesize(r)->sampleCount(), 0);
  r.sampleRate = 8000;
  r.length = -1;
  EXPECT_EQ(AudioClip::Synthesize(r)->sampleCount(), 0);
}

TEST(AudioClip, ToneHasItsFrequencySweepAndEnvelope) {
  ClipRecipe r;
  r.sampleRate = 8000;
  r.length = 1.0f;
  ToneLayer tone;
  tone.waveform = Waveform::Sine;
  tone.frequencies = {100};
  tone.sweep = 4;  // 100 Hz gliding to 400 Hz
  // Attack and release take 0.1 s each, with the level held at 1 between them.
  tone.envelope = {0.1f, 0, 1, 0.1f};
  tone.volume = 0.5f;
  r.Layer(tone);
  const auto s = AudioClip::Synthesize(r)->samples();

  // 0.1 s near the start is ~100 Hz (20 crossings), near the end ~400 Hz (80).
  EXPECT_NEAR(ZeroCrossings(s, 800, 1600), 2 * 0.1 * 100 * std::pow(4.0, 0.15), 3);
  // The pitch glides by equal ratios, so at time t it is 100 x 4^t Hz. Samples 6400 to 7200 are
  // 0.8 to 0.9 s; at the middle, 0.85, that is about 325 Hz, or some 65 crossings.
  EXPECT_NEAR(ZeroCrossings(s, 6400, 7200), 2 * 0.1 * 100 * std::pow(4.0, 0.85), 3);
  // Attack from silence, release back to it, full volume in between.
  EXPECT_LT(std::fabs(s[1]), 0.01f);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
  float mid = 0;
  // Samples 2000 to 6000 are 0.25 to 0.75 s, clear of both attack and release, so the peak there
  // is the layer's volume.
  for (size_t i = 2000; i < 6000; ++i) mid = std::max(mid, std::fabs(s[i]));
  EXPECT_NEAR(mid, 0.5f, 0.01f);
}

TEST(AudioClip, SteadySineStaysOnItsWaveOverALongClip) {
  ClipRecipe r;
  r.sampleRate = 44100;
  r.length = 8.0f;
  ToneLayer tone;
  tone.waveform = Waveform::Sine;
  tone.frequencies = {440};
  // With no attack or release and a level of 1, the samples are the bare sine times the volume and
  // can be compared with the formula directly.
  tone.envelope = {0, 0, 1, 0};
  tone.volume = 0.5f;
  r.Layer(tone);
  const auto s = AudioClip::Synthesize(r)->samples();
  double worst = 0;
  // The reference is computed afresh from i, so it gathers no error, while an oscillator that
  // steps from sample to sample could. By the end the tone has run 3520 cycles.
  for (size_t i = 0; i < s.size(); i += 7)
    worst =
        std::max(worst, std::fabs(s[i] - 0.5 * std::sin(6.283185307179586 * 440.0 * static_cast<double>(i) / 44100)));
  EXPECT_LT(worst, 1e-5) << "the tone drifted off its wave";
}

TEST(AudioClip, ARecipeIsSynthesisedOnlyWhenItsSamplesAreNeeded) {
  ClipRecipe r;
  r.length = 0.5f;
  r.Note(0, 0.5f, 440);
  auto clip = AudioClip::Synthesize(r);
  EXPECT_FALSE(clip->synthesized());
  // The recipe sets no rate, so this also pins the default: 0.5 s at 44100 is 22050 samples.
  EXPECT_EQ(clip->sampleCount(), 22050) << "its length is known without making it";
  EXPECT_EQ(clip->lengthNanos(), 500000000);
  EXPECT_FALSE(clip->synthesized());
  const std::vector<float> samples = clip->samples();
  EXPECT_TRUE(clip->synthesized());
  EXPECT_EQ(samples, AudioClip::Synthesize(r)->samples()) << "the same recipe makes the same samples";
  // A clip given its samples has nothing left to make, so it counts as synthesised from the start.
  EXPECT_TRUE(AudioClip::FromSamples("made", 8000, {0.1f, 0.2f})->synthesized());
}

TEST(AudioClip, LayersStartLateAndChordsShareTheVolume) {
  ClipRecipe r;
  r.sampleRate = 8000;
  r.length = 0.5f;
  ToneLayer chord;
  chord.waveform = Waveform::Square;
  chord.frequencies = {200, 300, 500};
  chord.start = 0.25f;
  chord.volume = 0.6f;
  chord.envelope = {0, 0, 1, 0};
  r.Layer(chord);
  const auto s = AudioClip::Synthesize(r)->samples();
  // The layer starts at 0.25 x 8000 = sample 2000. Before that the output is exactly zero, hence
  // the comparison without a tolerance.
  for (size_t i = 0; i < 2000; ++i) ASSERT_EQ(s[i], 0.0f) << i;
  // Three squares of 0.2 each: the first sample of the layer has all three high.
  EXPECT_NEAR(s[2000], 0.6f, 1e-5f);
  for (size_t i = 2000; i < s.size(); ++i) ASSERT_LE(std::fabs(s[i]), 0.6f + 1e-5f);
}

TEST(AudioClip, NoiseRepeatsWithItsSeedAndLoudMixesAreScaledNotClipped) {
  ClipRecipe r;
  r.length = 0.05f;
  ToneLayer noise;
  noise.waveform = Waveform::Noise;
  noise.volume = 0.3f;
  r.Layer(noise);
  auto a = AudioClip::Synthesize(r), b = AudioClip::Synthesize(r);
  EXPECT_EQ(a->samples(), b->samples());
  // Only the seed changes, so any difference in the samples comes from it.
  r.layers[0].seed = 2;
  EXPECT_NE(AudioClip::Synthesize(r)->samples(), a->samples());

  ClipRecipe loud;
  loud.length = 0.05f;
  // A gain of 3 on a note at full volume would peak at 3. The mix is scaled down until its peak is
  // 1.
  loud.volume = 3;
  loud.Note(0, 0.05f, 440, 1.0f, Waveform::Square, {0, 0, 1, 0});
  auto clip = AudioClip::Synthesize(loud);
  EXPECT_FLOAT_EQ(clip->Peak(), 1.0f);
  EXPECT_NEAR(clip->samples()[1], 1.0f, 1e-6f);  // the square stays square
}

TEST(ClipRecipes, EveryGameSoundIsAudibleWithinFullScaleAndHasItsLength) {
  std::vector<ClipRecipe> all = {ClipRecipes::ButtonClick(), ClipRecipes::DressUpClick(),  ClipRecipes::MakeUpClick(),
                                 ClipRecipes::Coins(),       ClipRecipes::CameraShutter(), ClipRecipes::CameraChange(),
                                 ClipRecipes::Success(),     ClipRecipes::Sparkle(),       ClipRecipes::Fanfare(),
                                 ClipRecipes::Fail(),        ClipRecipes::Kiss(),          ClipRecipes::MusicLoop(),
                                 ClipRecipes::Bubbles(),     ClipRecipes::Swish(),         ClipRecipes::Chime()};
  for (int i = 0; i < ClipRecipes::PhraseCount(); ++i) all.push_back(ClipRecipes::Phrase(i));
  std::set<std::string> names;
  for (const auto& r : all) {
    SCOPED_TRACE(r.name);
    auto clip = AudioClip::Synthesize(r);
    EXPECT_EQ(clip->sampleCount(), std::llround(static_cast<double>(r.length) * r.sampleRate));
    EXPECT_GT(clip->Peak(), 0.1f);
    EXPECT_LE(clip->Peak(), 1.0f);
    // The audio log counts plays by clip name, so two recipes with one name could not be told
    // apart there.
    EXPECT_TRUE(names.insert(clip->name()).second) << "two recipes share a name";
  }
  EXPECT_FLOAT_EQ(ClipRecipes::MusicLoop().length, 8.0f);
  // The index wraps round: one past the last phrase is the first again.
  EXPECT_EQ(ClipRecipes::Phrase(ClipRecipes::PhraseCount()).name, ClipRecipes::Phrase(0).name);
}

TEST(ClipRecipes, MusicLoopJoinsWithoutAClick) {
  auto clip = AudioClip::Synthesize(ClipRecipes::MusicLoop());
  const auto& s = clip->samples();
  // In a loop the last sample is followed by the first. With both within 0.02 of zero, the jump at
  // the joint stays under 0.04.
  EXPECT_LT(std::fabs(s.front()), 0.02f);
  EXPECT_LT(std::fabs(s.back()), 0.02f);
}

}  // namespace
}  // namespace eng::testing
