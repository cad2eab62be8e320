/*
 * Looks up the current RenderSystem afresh on each call, so the size can be asked before one
 * exists.
 */
#include "platform/render/Screen.h"

#include "platform/render/RenderSystem.h"

namespace eng {

int Screen::width() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? rs->screenWidth() : 1080;
}

int Screen::height() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? rs->screenHeight() : 1920;
}

}  // namespace eng
