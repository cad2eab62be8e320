#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

namespace eng {

struct SdlRenderDevice::State {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  ~State() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

namespace {

class SdlTexture final : public DeviceTexture {
 public:
  SDL_Texture* texture = nullptr;
  std::weak_ptr<SdlRenderDevice::State> owner;
  ~SdlTexture() override {
    // Textures die with their renderer; only free ours while it lives.
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f)); }

}  // namespace

std::shared_ptr<SdlRenderDevice> SdlRenderDevice::CreateHeadless(int width, int height) {
  auto d = std::shared_ptr<SdlRenderDevice>(new SdlRenderDevice());
  d->state_ = std::make_shared<State>();
  d->width_ = width;
  d->height_ = height;
  d->name_ = "software";
  d->state_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!d->state_->surface) throw std::runtime_error(std::string("cannot make the off-screen surface: ") + SDL_GetError());
  d->state_->renderer = SDL_CreateSoftwareRenderer(d->state_->surface);
  if (!d->state_->renderer) throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(d->state_->renderer, SDL_BLENDMODE_NONE);
  return d;
}

std::shared_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, int width, int height,
                                                                  bool vsync, bool software) {
  auto d = std::shared_ptr<SdlRenderDevice>(new SdlRenderDevice());
  d->state_ = std::make_shared<State>();
  d->width_ = width;
  d->height_ = height;
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = nullptr;
  if (!software) r = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) throw std::runtime_error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
  d->state_->renderer = r;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  d->name_ = info.name ? info.name : "unknown";
  SDL_RenderSetLogicalSize(r, width, height);
  return d;
}

SdlRenderDevice::~SdlRenderDevice() = default;

SDL_Renderer* SdlRenderDevice::renderer() const { return state_->renderer; }

void SdlRenderDevice::SetLogicalSize(int width, int height) {
  width_ = width;
  height_ = height;
  if (!state_->surface) SDL_RenderSetLogicalSize(state_->renderer, width, height);
}

std::shared_ptr<DeviceTexture> SdlRenderDevice::CreateTexture(int w, int h, bool target, bool smooth) {
  auto t = std::make_shared<SdlTexture>();
  t->width = w;
  t->height = h;
  t->isTarget = target;
  t->owner = state_;
  t->texture = SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_RGBA32,
                                 target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t->texture) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

void SdlRenderDevice::UpdateTexture(DeviceTexture& tex, const uint8_t* rgba, int pitch) {
  SDL_UpdateTexture(static_cast<SdlTexture&>(tex).texture, nullptr, rgba, pitch);
}

void SdlRenderDevice::SetTarget(DeviceTexture* target) {
  target_ = target;
  SDL_SetRenderTarget(state_->renderer, target ? static_cast<SdlTexture*>(target)->texture : nullptr);
}

void SdlRenderDevice::Clear(Color c) {
  SDL_SetRenderDrawColor(state_->renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  // Clear ignores the clip in SDL2; callers clear before clipping.
  SDL_RenderClear(state_->renderer);
}

void SdlRenderDevice::SetClip(const IntRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  if (r.w <= 0 || r.h <= 0) {
    // An empty SDL clip rect means "no clip": clip to a pixel off-target.
    r = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(state_->renderer, &r);
}

void SdlRenderDevice::Draw(DeviceTexture& tex, const DeviceQuad& q) {
  SDL_Texture* t = static_cast<SdlTexture&>(tex).texture;
  SDL_SetTextureColorMod(t, Byte(q.tint.r), Byte(q.tint.g), Byte(q.tint.b));
  SDL_SetTextureAlphaMod(t, Byte(q.tint.a));
  SDL_Rect src{static_cast<int>(std::lround(q.srcX)), static_cast<int>(std::lround(q.srcY)),
               static_cast<int>(std::lround(q.srcWidth)), static_cast<int>(std::lround(q.srcHeight))};
  SDL_FRect dst{q.x, q.y, q.width, q.height};
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  if (q.angleDeg == 0 && flip == 0)
    SDL_RenderCopyF(state_->renderer, t, &src, &dst);
  else
    SDL_RenderCopyExF(state_->renderer, t, &src, &dst, q.angleDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
}

std::vector<uint8_t> SdlRenderDevice::ReadPixels(IntRect rect) {
  int tw = target_ ? target_->width : width_, th = target_ ? target_->height : height_;
  rect = rect.Intersect({0, 0, tw, th});
  if (rect.Empty()) return {};
  std::vector<uint8_t> out(static_cast<size_t>(rect.width) * rect.height * 4);
  SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFlush(state_->renderer);
  if (SDL_RenderReadPixels(state_->renderer, &r, SDL_PIXELFORMAT_RGBA32, out.data(), rect.width * 4) != 0) return {};
  return out;
}

void SdlRenderDevice::Present() {
  if (!state_->surface) SDL_RenderPresent(state_->renderer);
  else SDL_RenderFlush(state_->renderer);
}

}  // namespace eng
