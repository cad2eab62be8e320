// The game's ready-made sounds, as recipes (no binary audio files). Each
// returns a fresh recipe that callers may tweak before synthesising:
//   auto clip = AudioClip::Synthesize(ClipRecipes::Coins());
#pragma once

#include "platform/audio/ClipRecipe.h"

namespace eng {

class ClipRecipes {
 public:
  /// A short soft tick for menu buttons.
  static ClipRecipe ButtonClick();
  /// A bubbly pop for picking a garment or a hairstyle.
  static ClipRecipe DressUpClick();
  /// A glassy ping for picking a make-up item.
  static ClipRecipe MakeUpClick();
  /// Two bright notes: coins gained.
  static ClipRecipe Coins();
  /// A mechanical two-part shutter with a soft thump.
  static ClipRecipe CameraShutter();
  /// A quick double click: switching the camera.
  static ClipRecipe CameraChange();
  /// A rising major arpeggio: an action completed.
  static ClipRecipe Success();
  /// High twinkling notes: a finishing touch (filters, stickers).
  static ClipRecipe Sparkle();
  /// A held major chord under a little melody: a big win.
  static ClipRecipe Fanfare();
  /// A falling "wah wah": a loss.
  static ClipRecipe Fail();
  /// A soft smack with a rising chirp.
  static ClipRecipe Kiss();
  /// A handful of soft bubble pops: foam on the skin.
  static ClipRecipe Bubbles();
  /// A soft breathy swish: wiping with a sponge or a pad.
  static ClipRecipe Swish();
  /// A calm bell with a long tail: a moment of rest.
  static ClipRecipe Chime();
  /// Little melodic jingles; `index` is taken modulo PhraseCount().
  static ClipRecipe Phrase(int index);
  static int PhraseCount();
  /// An 8 s loop of gentle pop (four bars at 120 beats per minute) that
  /// joins seamlessly when looped.
  static ClipRecipe MusicLoop();
};

}  // namespace eng
