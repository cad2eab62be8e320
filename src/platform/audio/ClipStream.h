// The synthesiser of recipe clips, a piece at a time. A ClipStream makes a
// recipe's samples in order, as many as asked for each time, carrying every
// voice's phase, filter and noise state from one piece to the next, so the
// pieces joined are exactly the samples of the whole clip made at once (the
// same arithmetic in the same order). The music is made this way as it
// plays, instead of all of it before its first note.
//
// A whole clip is the mix scaled down to full scale when it would pass it;
// that needs the whole mix first, so only a recipe whose loudest moment
// stays under full scale by its layers' volumes alone can be streamed
// (Streamable()); the music loop is one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace eng {

class ClipStream {
 public:
  /// A stream at the start of `recipe` (which must have a sample rate of at
  /// least 1 and a length of at least 0).
  explicit ClipStream(std::shared_ptr<const ClipRecipe> recipe);
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  /// Whether the mix of `recipe` can never pass full scale (so a stream of
  /// it makes the same samples as the whole clip, which is then never
  /// scaled down).
  static bool Streamable(const ClipRecipe& recipe);
  /// The whole clip at once: round(length * rate) samples, the mix times the
  /// recipe's volume, scaled down to full scale if it passes it.
  static std::vector<float> Whole(const ClipRecipe& recipe);

  /// Writes the next `count` samples to `out`. At the clip's end it goes on
  /// from its start, as a looped clip sounds (an empty clip gives silence).
  void Read(float* out, int64_t count);
  /// The index in the clip of the next sample Read gives.
  int64_t position() const { return position_; }
  int64_t sampleCount() const { return total_; }

 private:
  struct Layer;
  void Restart();
  /// Mixes samples [position_, position_ + count) into out (count reaches
  /// no further than the clip's end).
  void Mix(float* out, int64_t count);
  std::shared_ptr<const ClipRecipe> recipe_;
  int64_t total_ = 0;
  int64_t position_ = 0;
  std::vector<Layer> layers_;
};

}  // namespace eng
