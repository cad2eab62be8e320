// The render device on SDL2's renderer: a window's (accelerated when there
// is one) or a software renderer drawing into an off-screen surface.
//
// Every texture and the off-screen target are ARGB8888, the format SDL's
// software blitters serve fastest. Pictures whose last upload was opaque are
// copied without blending when drawn untinted. The off-screen software
// device keeps, per picture, the stretched copy it drew at a size other
// than its own once that size repeats (icons drawn smaller than cooked), so
// a steady frame blits instead of stretching into a temporary surface on
// every draw; the copy is made by the same stretch SDL does, so the pixels
// are the same. Tinted draws are prepared the same way (the tint multiplied
// in once), which SDL's fast alpha blitter then blends within a rounding
// step of SDL's slower modulating one. A picture that a whole frame drew
// only from its prepared copies is let go (its owner, a Texture2D, gives
// the pixels again from its CPU copy, its file or its maker if a draw needs
// them), so a picture always drawn at one size is held once, at that size.
// What no draw used between two calls of LetGoUndrawn goes the same way.
// On the headless screen, pictures with their own alpha are blended by our
// own blit (SDL's arithmetic, several pixels at a time), and a layer stack
// (the model's paper doll) whose draws repeat is drawn from one composed
// picture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace eng {

class SdlRenderDevice final : public RenderDevice {
 public:
  /// Software renderer into a surface of width x height (no window).
  static std::shared_ptr<SdlRenderDevice> CreateHeadless(int width, int height);
  /// The window's renderer with a logical size of width x height
  /// (letterboxed). Accelerated unless `software` or none is available.
  /// Throws std::runtime_error when no renderer can be made.
  static std::shared_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, int width, int height, bool vsync,
                                                          bool software);
  ~SdlRenderDevice() override;

  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  const char* name() const override { return name_.c_str(); }
  std::shared_ptr<DeviceTexture> CreateTexture(int w, int h, bool target, bool smooth) override;
  void UpdateTexture(DeviceTexture& tex, const PixelRows& rows) override;
  bool WriteTexture(DeviceTexture& tex, const DeviceFormatWriter& write) override;
  void SetTarget(DeviceTexture* target) override;
  DeviceTexture* target() const override { return target_; }
  void Clear(Color c) override;
  void SetClip(const IntRect* clip) override;
  void Draw(DeviceTexture& tex, const DeviceQuad& quad) override;
  bool FillRect(const DeviceQuad& quad) override;
  /// On the headless screen the draws of a stack are held back; once the
  /// same draws come twice they are composed into one picture, drawn from
  /// then on while they repeat (exactly the pixels of drawing them one by
  /// one: see State::Stack).
  bool BeginLayerStack(const void* id) override;
  void EndLayerStack() override;
  std::vector<uint8_t> ReadPixels(IntRect rect) override;
  void Present() override;
  void FrameDone() override;
  void LetGoUndrawn() override;
  void TextureRenderDone() override;

  /// Bytes held by prepared copies of pictures (off-screen software only).
  size_t preparedCacheBytes() const;
  /// Upper bound of those bytes; the least recently drawn copies go first.
  static constexpr size_t kPreparedCacheBudget = 24u << 20;
  /// Bytes of pictures let go because a whole frame drew them only from
  /// their prepared copies, or nothing drew them between two calls of
  /// LetGoUndrawn (their owners give the pixels again on demand).
  size_t releasedBytes() const;
  /// Pictures smaller than this are kept anyway.
  static constexpr size_t kReleaseAtLeast = 64u << 10;

  /// Changes the logical screen size (window only).
  void SetLogicalSize(int width, int height);
  SDL_Renderer* renderer() const;

  struct State;

 private:
  SdlRenderDevice() = default;
  /// The kept copy of `src` of `tex` stretched to the quad's size and
  /// multiplied by `tint` (ARGB), made when the same draw repeats; null
  /// when SDL should draw it itself (see the top).
  SDL_Texture* PreparedCopy(DeviceTexture& tex, const SDL_Rect& src, const DeviceQuad& quad, uint32_t tint);
  /// The same for a turned or mirrored quad: the kept picture of the quad
  /// as SDL turns it, tinted (an opaque pointer to its cache entry).
  const void* TurnedCopy(DeviceTexture& tex, const SDL_Rect& src, const DeviceQuad& quad, uint32_t tint, int flip);
  /// The picture's SDL texture, brought back from its owner if it was let
  /// go; null when it cannot be.
  SDL_Texture* Source(DeviceTexture& tex);
  /// Makes the SDL texture of a let-go picture again (empty).
  bool Recreate(DeviceTexture& tex);
  /// Clears now if a clear waits (see Clear).
  void FlushClear();
  /// Whether the axis-aligned quad covers every pixel of the current
  /// target with nothing clipped away.
  bool CoversTarget(const DeviceQuad& quad) const;
  /// Blends a colour over a rectangle of the headless screen as SDL's
  /// blending fill does (the same arithmetic), a few times faster; false
  /// where it does not apply.
  bool BlendFillScreen(const DeviceQuad& quad, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  /// Blends the `src` part of `from` (null: all of it), untinted, onto the
  /// headless screen at `dst` (its size) as SDL's blitter would, a few
  /// pixels at a time; a clear that waits and that this covers is blended
  /// under it instead of being done first. False where it does not apply
  /// (SDL draws it then).
  bool BlendOntoScreen(SDL_Texture* from, const SDL_Rect* src, const SDL_Rect& dst, bool copy = false);
  /// A blit onto the headless screen as BlendOntoScreen takes it.
  struct Blit {
    SDL_Texture* from = nullptr;
    IntRect part, dst;
    bool copy = false;
  };
  /// Draws the held-back draws of the stack one by one and holds no more.
  void ReleaseStack();
  /// Composes the held-back draws into `stack`; false when one is not a blit.
  bool ComposeStack(void* stack);
  void DrawComposed(const void* stack);
  /// Set while a stack is composed: Draw only says what it would blit
  /// there (or sets resolveFailed_ when it would not be one blit).
  Blit* resolveOnly_ = nullptr;
  bool resolveFailed_ = false;
  std::shared_ptr<State> state_;
  /// A clear of the current target not done yet: the first draw does it,
  /// or makes it needless when it covers the whole target opaquely.
  std::optional<Color> pendingClear_;
  std::optional<IntRect> clip_;
  int width_ = 0, height_ = 0;
  std::string name_;
  DeviceTexture* target_ = nullptr;
};

}  // namespace eng
