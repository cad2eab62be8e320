/*
 * Answers size queries from the current engine's render system, or with the reference size when
 * there is no engine.
 */
#include "platform/render/Screen.h"

#include "platform/core/ReferenceFrame.h"
#include "platform/render/RenderSystem.h"

namespace eng {

int Screen::width() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? rs->screenWidth() : kReferenceWidth;
}

int Screen::height() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? rs->screenHeight() : kReferenceHeight;
}

}  // namespace eng
