// Small copies of picture files (the album's grid): the file is decoded once
// and scaled down while its decoded rows live, so only the small copy stays.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Texture2D;

/// The picture file `path` scaled down by a whole factor (the average of
/// each block of pixels) until it fits in `maxWidth` x `maxHeight`; a
/// picture that fits already is kept at its size. The texture keeps no CPU
/// copy once it is uploaded. Null with `error` set when the file cannot be
/// read or is not a picture.
std::shared_ptr<Texture2D> LoadThumbnail(const std::string& path, int maxWidth, int maxHeight, std::string* error);

}  // namespace eng
