// Clips made a piece at a time: the pieces are the whole clip's samples,
// bit for bit, in any piece size and across the loop's joint; only a mix
// that cannot pass full scale is streamed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipStream.h"

namespace eng::testing {
namespace {

/// `count` samples read from a stream of `recipe` in pieces of `piece`.
std::vector<float> ReadInPieces(const ClipRecipe& recipe, int64_t count, int64_t piece) {
  ClipStream stream(std::make_shared<const ClipRecipe>(recipe));
  std::vector<float> out(static_cast<size_t>(count));
  for (int64_t at = 0; at < count; at += piece) stream.Read(out.data() + at, std::min(piece, count - at));
  return out;
}

/// Every kind of voice a recipe has: a steady sine longer than the
/// oscillator's renormalising stride, a sweep, a filtered noise, a filtered
/// saw, a chord of squares starting late, and a layer the clip's end cuts.
ClipRecipe EveryVoice() {
  ClipRecipe r;
  r.name = "EveryVoice";
  r.sampleRate = 8000;
  r.length = 0.75f;
  r.volume = 0.9f;
  r.Note(0, 0.5f, 440, 0.1f, Waveform::Sine, {0.01f, 0.05f, 0.6f, 0.1f});
  ToneLayer sweep;
  sweep.frequencies = {300};
  sweep.sweep = 2.5f;
  sweep.start = 0.1f;
  sweep.duration = 0.3f;
  sweep.volume = 0.1f;
  r.Layer(sweep);
  ToneLayer noise;
  noise.waveform = Waveform::Noise;
  noise.lowPass = 3000;
  noise.seed = 99;
  noise.volume = 0.1f;
  r.Layer(noise);
  r.Note(0.2f, 0.3f, 220, 0.1f, Waveform::Saw).layers.back().lowPass = 900;
  ToneLayer chord;
  chord.waveform = Waveform::Square;
  chord.frequencies = {200, 250, 300};
  chord.start = 0.33f;
  chord.duration = 0.2f;
  chord.volume = 0.15f;
  r.Layer(chord);
  r.Note(0.6f, 1.0f, 660, 0.1f, Waveform::Triangle);  // runs past the end
  return r;
}

TEST(ClipStream, PiecesJoinIntoTheWholeClipAndLoopBackToItsStart) {
  struct Case {
    ClipRecipe recipe;
    std::vector<int64_t> pieces;
  };
  for (const auto& c : {Case{EveryVoice(), {1, 7, 1000, 1024, 4097}}, Case{ClipRecipes::MusicLoop(), {997, 1024}}}) {
    const std::vector<float> whole = AudioClip::Synthesize(c.recipe)->samples();
    const auto total = static_cast<int64_t>(whole.size());
    ASSERT_GT(total, 4097);
    // Twice round and a little more: the second time round is the same.
    const int64_t count = 2 * total + 123;
    for (int64_t piece : c.pieces) {
      SCOPED_TRACE(c.recipe.name + " in pieces of " + std::to_string(piece));
      const std::vector<float> read = ReadInPieces(c.recipe, count, piece);
      for (int64_t i = 0; i < count; ++i)
        ASSERT_EQ(read[static_cast<size_t>(i)], whole[static_cast<size_t>(i % total)]) << "sample " << i;
    }
  }
}

TEST(ClipStream, OnlyMixesThatCannotPassFullScaleStream) {
  auto layered = [](float first, float second, float secondStart, float sustain = 1.0f, float gain = 1.0f) {
    ClipRecipe r;
    r.length = 1.0f;
    r.volume = gain;
    r.Note(0, 0.5f, 440, first, Waveform::Square, {0, 0, sustain, 0});
    r.Note(secondStart, 0.5f, 550, second, Waveform::Square);
    return r;
  };
  struct Case {
    const char* what;
    ClipRecipe recipe;
    bool streamable;
  };
  for (const auto& c : {
           Case{"the music loop", ClipRecipes::MusicLoop(), true},
           Case{"two quiet notes together", layered(0.4f, 0.4f, 0.25f), true},
           Case{"two loud notes together", layered(0.6f, 0.6f, 0.25f), false},
           Case{"two loud notes one after the other", layered(0.6f, 0.6f, 0.5f), true},
           Case{"a sustain above full level", layered(0.4f, 0.4f, 0.25f, 2.0f), false},
           Case{"a gain that lifts the mix past full scale", layered(0.4f, 0.4f, 0.25f, 1.0f, 2.0f), false},
           Case{"a loud note starting after the clip's end", layered(0.4f, 0.9f, 1.5f), true},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClipStream::Streamable(c.recipe), c.streamable);
    EXPECT_EQ(AudioClip::Synthesize(c.recipe)->OpenStream() != nullptr, c.streamable);
  }
  EXPECT_EQ(AudioClip::FromSamples("made", 8000, {0.1f, 0.2f})->OpenStream(), nullptr) << "no recipe to stream";
}

TEST(ClipStream, AnEmptyClipStreamsSilence) {
  ClipRecipe r;
  r.length = 0;
  r.Note(0, 1, 440);
  ClipStream stream(std::make_shared<const ClipRecipe>(r));
  std::vector<float> out(64, 1.0f);
  stream.Read(out.data(), 64);
  EXPECT_EQ(out, std::vector<float>(64, 0.0f));
}

}  // namespace
}  // namespace eng::testing
