// Input as the engine sees it: pointer (touch or mouse), keys and text,
// queued by the platform backend or the script driver and handed to the
// frame in its input phase.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, Other };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, Text, Scroll };
  Type type = Type::PointerMove;
  Vec2 position;  ///< screen pixels, origin top-left, for pointer events
  Key key = Key::Other;
  std::string text;  ///< UTF-8 for Text events
  /// Scroll events (a mouse wheel): notches turned, y > 0 away from the
  /// player (toward the top of a list), x > 0 to the right; `position` is
  /// where the pointer is.
  Vec2 scroll;
};

class Input {
 public:
  /// True in the frame in which `key` went down.
  static bool GetKeyDown(Key key);
  /// Last known pointer position in screen pixels (origin top-left).
  static Vec2 PointerPosition();
  static bool PointerHeld();
  /// The pointer, key and text events of the current frame, in order.
  static const std::vector<InputEvent>& FrameEvents();
};

}  // namespace eng
