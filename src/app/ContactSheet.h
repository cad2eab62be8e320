// The contact sheet: pictures of the game for the art and layout review,
// written headless by `makeover --contact-sheet DIR`.
//
//   scene_<Name>.png    every registered scene of the game, as it starts
//   icons_<k>.png       every item button of every list, with its lock badge
//   looks_<k>.png       the model in sample looks (each garment, hairstyles)
//   faces_<k>.png       close-ups of makeup sets (skincare and make-up)
//   figures.txt         per scene: build time and texture memory; the peak
//                       resident memory of the run
#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

namespace app {

/// Writes the contact sheet into `dir` (created when missing). Returns the
/// process status: 0 when every picture was written.
int RunContactSheet(const std::string& dir);

/// Bytes of RGBA pixels of the distinct textures that the loaded scenes'
/// images and sprites hold (the texture memory of what is on screen).
uint64_t SceneTextureBytes();

/// The process's peak resident memory so far, in bytes (0 when unknown).
uint64_t PeakResidentBytes();

}  // namespace app
