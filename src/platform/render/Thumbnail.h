// Small copies of pictures: of picture files (the album's grid), decoded once
// and scaled down while their decoded rows live, so only the small copy
// stays; and of textures made in code, at the size they are shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

/// The picture file `path` scaled down by a whole factor (the average of
/// each block of pixels) until it fits in `maxWidth` x `maxHeight`; a
/// picture that fits already is kept at its size. The texture keeps no CPU
/// copy once it is uploaded. Null with `error` set when the file cannot be
/// read or is not a picture.
std::shared_ptr<Texture2D> LoadThumbnail(const std::string& path, int maxWidth, int maxHeight, std::string* error);

/// How the renderer shows a picture drawn smooth at a smaller size (its
/// own stretch, worked out the same way), for pictures that are shown only
/// that small: the stretch reads just two rows and two columns around each
/// pixel it makes, so a picture changed pixel by pixel (a photo filter) can
/// be changed on those pixels alone and still show exactly as the whole
/// changed picture would.
class ShownSizeStretch {
 public:
  /// `picture` (with CPU pixels) to be shown at `width` x `height` pixels;
  /// it must stay as it is while this is used.
  ShownSizeStretch(const Texture2D& picture, int width, int height);
  ~ShownSizeStretch();
  ShownSizeStretch(const ShownSizeStretch&) = delete;
  ShownSizeStretch& operator=(const ShownSizeStretch&) = delete;

  /// False when the picture has no pixels, a size is below 1, or this SDL
  /// stretches in a way not known here (draw the changed picture shrunk
  /// with ShownSizeCopy then).
  bool ok() const { return picture_ != nullptr; }
  /// The shown size is worked out a band of rows at a time, so the pixels
  /// in hand stay few (a band's samples fit the processor's caches).
  int bands() const;
  /// The picture's pixels the stretch reads for band `band`, packed into
  /// `into` (made that size; their order there is the stretch's business).
  void Samples(int band, Texture2D& into) const;
  /// Band `band` of `shown` (a texture of the shown size) made from
  /// `changed`, the band's samples changed pixel by pixel: the pixels the
  /// renderer puts on screen drawing the changed picture at that size.
  /// False (and nothing written) when the sizes do not fit.
  bool Stretch(int band, const Texture2D& changed, Texture2D& shown) const;

 private:
  /// The band's rows of the shown size [first, last) and of the samples.
  struct Band {
    int first = 0, last = 0, firstSample = 0, samples = 0;
  };
  Band BandAt(int band) const;

  const Texture2D* picture_ = nullptr;
  int width_, height_;
  std::vector<int> columns_, rows_;  // read, in order; rows top first as the device holds them
  // Per pixel of the shown size, along a row and down a column: the first
  // of the two neighbours it is made from, in the samples, and the second's
  // weight out of 128.
  std::vector<int> firstColumn_, columnWeight_, firstRow_, rowWeight_;
};

/// `picture` as the renderer shows it drawn smooth at `width` x `height`
/// pixels (see ShownSizeStretch), as a readable texture of that size; a
/// picture of that size already is copied as it is. Null when `picture`
/// has no pixels or a size is below 1.
std::shared_ptr<Texture2D> ShownSizeCopy(const Texture2D& picture, int width, int height);

}  // namespace eng
