#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/sdl/AlphaBlit.h"

namespace eng {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
/// A draw is kept prepared once it comes this many times (an animated size
/// or fade never repeats). Its picture is let go after a frame that drew it
/// only from copies, so keeping a copy early costs no memory.
constexpr int kSightings = 2;

/// Which part of a picture was drawn at which size and tint.
struct PreparedKey {
  const void* source = nullptr;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  int w = 0, h = 0;
  uint32_t tint = 0xFFFFFFFF;  ///< colour and alpha modulation, ARGB
  // Turned or mirrored draws: the exact size, angle and mirroring.
  float turnW = 0, turnH = 0, angle = 0;
  int flip = 0;
  bool operator==(const PreparedKey&) const = default;
};

struct PreparedKeyHash {
  size_t operator()(const PreparedKey& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
    h = h * 1000003u ^ k.tint;
    h = h * 1000003u ^ std::hash<float>()(k.angle) ^ std::hash<float>()(k.turnW) * 7 ^ static_cast<size_t>(k.flip);
    return h;
  }
};

struct Prepared {
  PreparedKey key;
  SDL_Texture* texture = nullptr;
  size_t bytes = 0;
  /// Turned copies: where the quad's own corner sits in the copy.
  int offsetX = 0, offsetY = 0;
  /// The round of LetGoUndrawn in which it was last drawn.
  uint64_t round = 0;
};

/// Multiplies every channel by its factor in `tint` (ARGB) and / 255, as
/// SDL's blitters modulate.
void Modulate(void* pixels, int pitch, int w, int h, uint32_t tint) {
  if (tint == 0xFFFFFFFF) return;
  uint32_t ma = tint >> 24, mr = (tint >> 16) & 0xFF, mg = (tint >> 8) & 0xFF, mb = tint & 0xFF;
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t v = p[x];
      uint32_t a = ((v >> 24) * ma) / 255, r = (((v >> 16) & 0xFF) * mr) / 255;
      uint32_t g = (((v >> 8) & 0xFF) * mg) / 255, b = ((v & 0xFF) * mb) / 255;
      p[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

/// One draw held back in a stack.
struct StackDraw {
  DeviceTexture* tex = nullptr;
  DeviceQuad quad;
  bool operator==(const StackDraw& o) const {
    const DeviceQuad &a = quad, &b = o.quad;
    return tex == o.tex && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.angleDeg == b.angleDeg && a.srcX == b.srcX && a.srcY == b.srcY && a.srcWidth == b.srcWidth &&
           a.srcHeight == b.srcHeight && a.flipX == b.flipX && a.flipY == b.flipY && a.tint == b.tint;
  }
};

}  // namespace

struct SdlRenderDevice::State {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  /// SDL's software renderer: textures are surfaces we can lock and read.
  bool software = false;
  /// Prepared copies of pictures (stretched and tinted as drawn), most
  /// recently drawn first, and the draws seen once (off-screen software
  /// only: there the target has no logical scaling).
  std::list<Prepared> prepared;
  std::unordered_map<PreparedKey, std::list<Prepared>::iterator, PreparedKeyHash> index;
  std::unordered_map<PreparedKey, int, PreparedKeyHash> seen;  // draws not yet kept: times seen
  size_t bytes = 0;
  /// Pictures drawn this frame other than from a prepared copy, and drawn
  /// at all (from a copy too).
  std::unordered_set<const void*> drawnDirectly, drawn;
  /// Every picture texture of this device (targets aside).
  std::unordered_set<void*> textures;
  /// Bytes of picture textures let go because only their copies are drawn.
  size_t releasedBytes = 0;
  /// Counts the calls of LetGoUndrawn: what was drawn since the last one
  /// carries the current round.
  uint64_t round = 1;

  /// A stack of pictures (a paper doll) composed into one. Each pixel of
  /// the stack's area is what drawing the layers one by one leaves over
  /// whatever was under it: nothing (no layer shows there), one layer's
  /// pixel blended as it is, or, over an opaque layer, the exact pixel the
  /// layers leave, copied. Where two or more translucent layers meet with
  /// nothing opaque under them the result depends on what is under the
  /// stack: those few pixels keep their layers and are blended one by one.
  struct Stack {
    std::vector<StackDraw> draws;
    std::optional<IntRect> clip;  ///< the clip they were drawn with
    bool composed = false;
    bool cannot = false;  ///< these draws are not all blits: drawn one by one
    bool used = false;    ///< drawn in this frame
    IntRect area;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> copy;  ///< per pixel: copied rather than blended
    std::vector<std::pair<int, std::vector<uint32_t>>> mixed;  ///< pixel index, its layers bottom up
  };
  std::unordered_map<const void*, Stack> stacks;
  /// The stack being drawn (its draws held back), or null.
  const void* recording = nullptr;
  std::vector<StackDraw> held;

  void Forget(std::list<Prepared>::iterator it) {
    bytes -= it->bytes;
    SDL_DestroyTexture(it->texture);
    index.erase(it->key);
    prepared.erase(it);
  }
  /// Drops every prepared copy of `source` (its pixels changed or it died).
  void ForgetSource(const void* source) {
    // A stack with this picture in it is composed afresh.
    std::erase_if(stacks, [source](const auto& entry) {
      for (const StackDraw& d : entry.second.draws)
        if (d.tex == source) return true;
      return false;
    });
    std::erase_if(held, [source](const StackDraw& d) { return d.tex == source; });
    for (auto it = prepared.begin(); it != prepared.end();) {
      auto next = std::next(it);
      if (it->key.source == source) Forget(it);
      it = next;
    }
    std::erase_if(seen, [source](const auto& entry) { return entry.first.source == source; });
    drawnDirectly.erase(source);
    drawn.erase(source);
  }
  ~State() {
    for (Prepared& p : prepared) SDL_DestroyTexture(p.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

namespace {

class SdlTexture final : public DeviceTexture {
 public:
  /// Null while let go (see SdlRenderDevice::FrameDone); Source() brings
  /// it back.
  SDL_Texture* texture = nullptr;
  std::weak_ptr<SdlRenderDevice::State> owner;
  int access = SDL_TEXTUREACCESS_STATIC;
  bool smooth = true;
  bool refilling = false;  // the same pixels coming back: prepared copies stay
  uint64_t round = 0;      // the round of LetGoUndrawn it was last drawn in
  uint64_t screenRound = 0;  // the same, drawn on the screen
  bool letGoAfterCapture = false;  // TextureRenderDone let it go once already
  ~SdlTexture() override {
    // Textures die with their renderer; only free ours while it lives.
    if (auto state = owner.lock()) {
      state->ForgetSource(this);
      state->textures.erase(this);
      if (texture) SDL_DestroyTexture(texture);
    }
  }
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f)); }

/// Converts `rows` into ARGB8888 words at `dst` (rows top to bottom,
/// `dstPitch` bytes apart). Returns whether every pixel is opaque.
bool ConvertToArgb(const PixelRows& rows, uint8_t* dst, int dstPitch) {
  bool opaque = true;
  for (int y = 0; y < rows.height; ++y) {
    const uint8_t* s = rows.data + static_cast<ptrdiff_t>(rows.bottomUp ? rows.height - 1 - y : y) * rows.pitch;
    auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    if (rows.layout == PixelLayout::RGB24) {
      for (int x = 0; x < rows.width; ++x, s += 3)
        d[x] = 0xFF000000u | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
    } else {
      uint32_t alphaAll = 0xFF;
      for (int x = 0; x < rows.width; ++x, s += 4) {
        d[x] = (uint32_t{s[3]} << 24) | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
        alphaAll &= s[3];
      }
      opaque = opaque && alphaAll == 0xFF;
    }
  }
  return opaque;
}

}  // namespace

static std::weak_ptr<SdlRenderDevice::State> gDebugState;
std::string MemDebugDevice() {
  auto st = gDebugState.lock();
  if (!st) return "";
  size_t cat[3] = {0,0,0}, num[3] = {0,0,0}, pc[3] = {0,0,0};
  auto kind = [](SdlTexture* t) { return !t->refill ? 1 : t->refill->HoldsPixels() ? 2 : t->refill->CanRefill() ? 0 : 1; };
  for (void* p : st->textures) {
    auto* t = static_cast<SdlTexture*>(p);
    size_t b = size_t(t->width) * t->height * 4;
    if (t->texture) { cat[kind(t)] += b; num[kind(t)]++; }
  }
  for (auto& pr : st->prepared) pc[kind((SdlTexture*)pr.key.source)] += pr.bytes;
  if (getenv("MEMLIST")) {
    for (void* p : st->textures) {
      auto* t = static_cast<SdlTexture*>(p);
      if (t->texture && size_t(t->width) * t->height * 4 > 200000) fprintf(stderr, "   tex k%d %dx%d %p\n", kind(t), t->width, t->height, (void*)t);
    }
    for (auto& pr : st->prepared) if (pr.bytes > 200000) { auto* t = (SdlTexture*)pr.key.source; fprintf(stderr, "   prep k%d src %dx%d %p (%d,%d %dx%d) -> %dx%d tint %08x turned %g\n", kind(t), t->width, t->height, (void*)t, pr.key.srcX, pr.key.srcY, pr.key.srcW, pr.key.srcH, pr.key.w, pr.key.h, pr.key.tint, pr.key.angle); }
  }
  char buf[300];
  snprintf(buf, sizeof buf, "file %.1f/%zu made %.1f/%zu read %.1f/%zu | prep file %.1f made %.1f read %.1f",
           cat[0]/1048576.0, num[0], cat[1]/1048576.0, num[1], cat[2]/1048576.0, num[2], pc[0]/1048576.0, pc[1]/1048576.0, pc[2]/1048576.0);
  return buf;
}
std::shared_ptr<SdlRenderDevice> SdlRenderDevice::CreateHeadless(int width, int height) {
  auto d = std::shared_ptr<SdlRenderDevice>(new SdlRenderDevice());
  d->state_ = std::make_shared<State>();
  gDebugState = d->state_;
  d->width_ = width;
  d->height_ = height;
  d->name_ = "software";
  d->state_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (!d->state_->surface)
    throw std::runtime_error(std::string("cannot make the off-screen surface: ") + SDL_GetError());
  d->state_->renderer = SDL_CreateSoftwareRenderer(d->state_->surface);
  if (!d->state_->renderer)
    throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
  d->state_->software = true;
  SDL_SetRenderDrawBlendMode(d->state_->renderer, SDL_BLENDMODE_NONE);
  return d;
}

std::shared_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, int width, int height, bool vsync,
                                                                  bool software) {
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
  d->state_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_RenderSetLogicalSize(r, width, height);
  return d;
}

SdlRenderDevice::~SdlRenderDevice() = default;

SDL_Renderer* SdlRenderDevice::renderer() const { return state_->renderer; }

size_t SdlRenderDevice::preparedCacheBytes() const { return state_->bytes; }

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
  // In software a streaming texture is the same surface as a static one,
  // and locking it writes (and reads) that surface in place.
  int access = target             ? SDL_TEXTUREACCESS_TARGET
               : state_->software ? SDL_TEXTUREACCESS_STREAMING
                                  : SDL_TEXTUREACCESS_STATIC;
  t->access = access;
  t->smooth = smooth;
  if (!target) state_->textures.insert(t.get());
  t->texture = SDL_CreateTexture(state_->renderer, kFormat, access, w, h);
  if (!t->texture) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

void SdlRenderDevice::UpdateTexture(DeviceTexture& tex, const PixelRows& rows) {
  ReleaseStack();  // the held draws come first
  auto& t = static_cast<SdlTexture&>(tex);
  if (!rows.data || rows.width != t.width || rows.height != t.height) return;
  if (!t.refilling) state_->ForgetSource(&t);
  if (!t.texture && !Recreate(t)) return;
  if (state_->software && !t.isTarget) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) != 0) return;
    t.opaque = ConvertToArgb(rows, static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(t.texture);
    return;
  }
  std::vector<uint32_t> argb(static_cast<size_t>(rows.width) * rows.height);
  t.opaque = ConvertToArgb(rows, reinterpret_cast<uint8_t*>(argb.data()), rows.width * 4);
  SDL_UpdateTexture(t.texture, nullptr, argb.data(), rows.width * 4);
}

bool SdlRenderDevice::WriteTexture(DeviceTexture& tex, const DeviceFormatWriter& write) {
  ReleaseStack();  // the held draws come first
  // ARGB8888 words are B, G, R, A bytes in memory on a little-endian
  // machine: the writer's order.
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
  auto& t = static_cast<SdlTexture&>(tex);
  if (t.isTarget) return false;
  if (!t.refilling) state_->ForgetSource(&t);
  if (!t.texture && !Recreate(t)) return false;
  bool opaque = false;
  if (state_->software) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) != 0) return false;
    bool ok = write(static_cast<uint8_t*>(pixels), pitch, &opaque);
    SDL_UnlockTexture(t.texture);
    t.opaque = ok && opaque;
    return ok;
  }
  std::vector<uint8_t> bgra(static_cast<size_t>(t.width) * t.height * 4);
  if (!write(bgra.data(), t.width * 4, &opaque)) return false;
  t.opaque = opaque;
  SDL_UpdateTexture(t.texture, nullptr, bgra.data(), t.width * 4);
  return true;
}

void SdlRenderDevice::SetTarget(DeviceTexture* target) {
  ReleaseStack();
  FlushClear();
  target_ = target;
  SDL_SetRenderTarget(state_->renderer, target ? static_cast<SdlTexture*>(target)->texture : nullptr);
}

void SdlRenderDevice::Clear(Color c) {
  ReleaseStack();
  // A target without letterbox bars (the headless screen, render textures,
  // a window of the game's own shape) is all covered by what is drawn: the
  // clear waits for the first draw, and an opaque picture over the whole
  // target (a scene's background) makes it needless.
  int outW = 0, outH = 0;
  bool bars = !state_->surface && !target_ &&
              (SDL_GetRendererOutputSize(state_->renderer, &outW, &outH) != 0 ||
               static_cast<int64_t>(outW) * height_ != static_cast<int64_t>(outH) * width_);
  if (!bars) {
    pendingClear_ = c;
    return;
  }
  SDL_SetRenderDrawColor(state_->renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  // Clear ignores the clip in SDL2; callers clear before clipping.
  SDL_RenderClear(state_->renderer);
}

void SdlRenderDevice::FlushClear() {
  if (!pendingClear_) return;
  Color c = *pendingClear_;
  pendingClear_.reset();
  SDL_SetRenderDrawColor(state_->renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(state_->renderer);
}

bool SdlRenderDevice::CoversTarget(const DeviceQuad& q) const {
  int tw = target_ ? target_->width : width_, th = target_ ? target_->height : height_;
  if (q.angleDeg != 0 || q.x > 0 || q.y > 0 || q.x + q.width < tw || q.y + q.height < th) return false;
  return !clip_ || (clip_->x <= 0 && clip_->y <= 0 && clip_->x + clip_->width >= tw && clip_->y + clip_->height >= th);
}

void SdlRenderDevice::SetClip(const IntRect* clip) {
  ReleaseStack();
  if (!clip) {
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    clip_.reset();
    return;
  }
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  if (r.w <= 0 || r.h <= 0) {
    // An empty SDL clip rect means "no clip": clip to a pixel off-target.
    r = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(state_->renderer, &r);
  clip_ = IntRect{r.x, r.y, r.w, r.h};
}

bool SdlRenderDevice::Recreate(DeviceTexture& tex) {
  auto& t = static_cast<SdlTexture&>(tex);
  t.texture = SDL_CreateTexture(state_->renderer, kFormat, t.access, t.width, t.height);
  if (!t.texture) return false;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, t.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  state_->releasedBytes -= std::min(state_->releasedBytes, static_cast<size_t>(t.width) * t.height * 4);
  return true;
}

SDL_Texture* SdlRenderDevice::Source(DeviceTexture& tex) {
  auto& t = static_cast<SdlTexture&>(tex);
  if (t.texture) return t.texture;
  if (!t.refill || !Recreate(t)) return nullptr;
  t.refilling = true;
  t.refill->Refill(*this, t);
  t.refilling = false;
  return t.texture;
}

void SdlRenderDevice::FrameDone() {
  ReleaseStack();
  State& st = *state_;
  // Stacks not drawn in this frame are gone (their scene, or their look).
  for (auto it = st.stacks.begin(); it != st.stacks.end();)
    it = std::exchange(it->second.used, false) ? std::next(it) : st.stacks.erase(it);
  // A picture drawn only from its prepared copies for a whole frame is let
  // go: its owner can give the pixels again (its CPU copy or its file) if
  // a draw ever needs them, so it is held once, at the size it is drawn.
  std::unordered_set<const void*> done;
  for (const Prepared& p : st.prepared) {
    auto* t = const_cast<SdlTexture*>(static_cast<const SdlTexture*>(p.key.source));
    if (!done.insert(t).second || !t->texture || st.drawnDirectly.count(t)) continue;
    size_t bytes = static_cast<size_t>(t->width) * t->height * 4;
    if (bytes < kReleaseAtLeast || !t->refill || !t->refill->CanRefill()) continue;
    SDL_DestroyTexture(t->texture);
    t->texture = nullptr;
    st.releasedBytes += bytes;
  }
  // A read-back texture not drawn in this frame (a photo in a hidden slot)
  // gives its device copy back: its CPU pixels bring it back in one pass.
  for (void* p : st.textures) {
    auto* t = static_cast<SdlTexture*>(p);
    if (!t->texture || st.drawn.count(t) || !t->refill || !t->refill->HoldsPixels()) continue;
    size_t bytes = static_cast<size_t>(t->width) * t->height * 4;
    if (bytes < kReleaseAtLeast) continue;
    SDL_DestroyTexture(t->texture);
    t->texture = nullptr;
    st.releasedBytes += bytes;
  }
  st.drawnDirectly.clear();
  st.drawn.clear();
}

size_t SdlRenderDevice::releasedBytes() const { return state_->releasedBytes; }

void SdlRenderDevice::TextureRenderDone() {
  State& st = *state_;
  for (void* p : st.textures) {
    auto* t = static_cast<SdlTexture*>(p);
    if (!t->texture || t->round != st.round || t->screenRound != 0 || t->letGoAfterCapture || !t->refill ||
        !t->refill->CanRefill() || t->refill->HoldsPixels())
      continue;
    size_t bytes = static_cast<size_t>(t->width) * t->height * 4;
    if (bytes < kReleaseAtLeast) continue;
    SDL_DestroyTexture(t->texture);
    t->texture = nullptr;
    t->letGoAfterCapture = true;
    st.releasedBytes += bytes;
  }
}

void SdlRenderDevice::LetGoUndrawn() {
  State& st = *state_;
  // A copy let go is made again at its next draw, not left to SDL first as
  // a draw seen once is: the frame shows the same pixels as if it had stayed.
  for (auto it = st.prepared.begin(); it != st.prepared.end();) {
    auto next = std::next(it);
    if (it->round != st.round) {
      st.seen[it->key] = kSightings - 1;
      st.Forget(it);
    }
    it = next;
  }
  for (void* p : st.textures) {
    auto* t = static_cast<SdlTexture*>(p);
    if (!t->texture || t->round == st.round || !t->refill || !t->refill->CanRefill()) continue;
    size_t bytes = static_cast<size_t>(t->width) * t->height * 4;
    if (bytes < kReleaseAtLeast) continue;
    SDL_DestroyTexture(t->texture);
    t->texture = nullptr;
    st.releasedBytes += bytes;
  }
  ++st.round;
}

SDL_Texture* SdlRenderDevice::PreparedCopy(DeviceTexture& tex, const SDL_Rect& src, const DeviceQuad& q,
                                           uint32_t tint) {
  auto& t = static_cast<SdlTexture&>(tex);
  if (!state_->surface || !state_->software || t.isTarget) return nullptr;
  // Only where SDL would work on the whole source rectangle: axis-aligned,
  // on whole pixels, inside the target and the clip.
  if (q.x != std::floor(q.x) || q.y != std::floor(q.y) || q.width != std::floor(q.width) ||
      q.height != std::floor(q.height))
    return nullptr;
  IntRect dst{static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(q.width), static_cast<int>(q.height)};
  if (dst.Empty()) return nullptr;
  bool scaled = dst.width != src.w || dst.height != src.h;
  if (scaled && !t.smooth) return nullptr;
  if (!scaled && tint == 0xFFFFFFFF) return nullptr;  // a plain copy already
  // SDL blits what sticks out of the target from a whole temporary too, but
  // works out a clipped part of the source for what only the clip cuts.
  int tw = target_ ? target_->width : width_, th = target_ ? target_->height : height_;
  IntRect whole{0, 0, tw, th};
  bool sticksOut = dst.Intersect(whole) != dst;
  if (!sticksOut && clip_ && dst.Intersect(*clip_) != dst) return nullptr;
  if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > t.width || src.y + src.h > t.height)
    return nullptr;

  State& st = *state_;
  PreparedKey key{&t, src.x, src.y, src.w, src.h, dst.width, dst.height, tint};
  if (auto it = st.index.find(key); it != st.index.end()) {
    st.prepared.splice(st.prepared.begin(), st.prepared, it->second);
    it->second->round = st.round;
    return it->second->texture;
  }
  // A draw seen once (an animated size or fade never repeats) is left to SDL.
  if (st.seen.size() > 4096) st.seen.clear();
  if (++st.seen[key] < kSightings) return nullptr;
  st.seen.erase(key);
  size_t bytes = static_cast<size_t>(dst.width) * dst.height * 4;
  if (bytes > kPreparedCacheBudget / 2) return nullptr;

  SDL_Texture* from = Source(t);
  if (!from) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(st.renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, dst.width, dst.height);
  if (!copy) return nullptr;
  void* srcPixels = nullptr;
  void* dstPixels = nullptr;
  int srcPitch = 0, dstPitch = 0;
  bool ok = false;
  if (SDL_LockTexture(from, nullptr, &srcPixels, &srcPitch) == 0) {
    if (SDL_LockTexture(copy, nullptr, &dstPixels, &dstPitch) == 0) {
      if (scaled) {
        // SDL stretches into a temporary this same way, then blits it.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(srcPixels, t.width, t.height, 32, srcPitch, kFormat);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(dstPixels, dst.width, dst.height, 32, dstPitch, kFormat);
        ok = from && to && SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
      } else {
        for (int y = 0; y < src.h; ++y)
          std::memcpy(static_cast<uint8_t*>(dstPixels) + static_cast<ptrdiff_t>(y) * dstPitch,
                      static_cast<uint8_t*>(srcPixels) + static_cast<ptrdiff_t>(src.y + y) * srcPitch + src.x * 4,
                      static_cast<size_t>(src.w) * 4);
        ok = true;
      }
      if (ok) Modulate(dstPixels, dstPitch, dst.width, dst.height, tint);
      SDL_UnlockTexture(copy);
    }
    SDL_UnlockTexture(from);
  }
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  st.prepared.push_front({key, copy, bytes, 0, 0, st.round});
  st.index[key] = st.prepared.begin();
  st.bytes += bytes;
  while (st.bytes > kPreparedCacheBudget && st.prepared.size() > 1) st.Forget(std::prev(st.prepared.end()));
  return copy;
}

const void* SdlRenderDevice::TurnedCopy(DeviceTexture& tex, const SDL_Rect& src, const DeviceQuad& q, uint32_t tint,
                                        int flip) {
  auto& t = static_cast<SdlTexture&>(tex);
  if (!state_->surface || !state_->software || t.isTarget) return nullptr;
  State& st = *state_;
  PreparedKey key{&t, src.x, src.y, src.w, src.h, 0, 0, tint, q.width, q.height, q.angleDeg, flip};
  if (auto it = st.index.find(key); it != st.index.end()) {
    st.prepared.splice(st.prepared.begin(), st.prepared, it->second);
    it->second->round = st.round;
    return &*it->second;
  }
  if (st.seen.size() > 4096) st.seen.clear();
  if (++st.seen[key] < kSightings) return nullptr;
  st.seen.erase(key);
  // A transparent target big enough for the quad turned any way, the quad's
  // corner at a whole pixel: SDL turns it there as it would on screen (the
  // result depends only on the size, angle and mirroring; the position is
  // whole pixels), copying what it makes without blending.
  float radius = std::sqrt(q.width * q.width + q.height * q.height) * 0.5f;
  int ox = static_cast<int>(std::ceil(radius - q.width * 0.5f)) + 2;
  int oy = static_cast<int>(std::ceil(radius - q.height * 0.5f)) + 2;
  int w = 2 * ox + static_cast<int>(std::ceil(q.width)) + 2, h = 2 * oy + static_cast<int>(std::ceil(q.height)) + 2;
  size_t bytes = static_cast<size_t>(w) * h * 4;
  if (bytes > kPreparedCacheBudget / 2) return nullptr;
  SDL_Texture* from = Source(t);
  if (!from) return nullptr;
  SDL_Texture* canvas = SDL_CreateTexture(st.renderer, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* copy = SDL_CreateTexture(st.renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
  bool ok = canvas && copy;
  if (ok) {
    SDL_Texture* before = target_ ? static_cast<SdlTexture*>(target_)->texture : nullptr;
    SDL_SetRenderTarget(st.renderer, canvas);
    SDL_SetRenderDrawColor(st.renderer, 0, 0, 0, 0);
    SDL_RenderClear(st.renderer);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_FRect at{static_cast<float>(ox), static_cast<float>(oy), q.width, q.height};
    SDL_RenderCopyExF(st.renderer, from, &src, &at, q.angleDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
    void* pixels = nullptr;
    int pitch = 0;
    ok = SDL_LockTexture(copy, nullptr, &pixels, &pitch) == 0;
    if (ok) {
      ok = SDL_RenderReadPixels(st.renderer, nullptr, kFormat, pixels, pitch) == 0;
      if (ok) Modulate(pixels, pitch, w, h, tint);
      SDL_UnlockTexture(copy);
    }
    // Back to the target, whose clip SDL forgot on the way.
    SDL_SetRenderTarget(st.renderer, before);
    if (clip_) {
      SDL_Rect r{clip_->x, clip_->y, clip_->width, clip_->height};
      SDL_RenderSetClipRect(st.renderer, &r);
    } else {
      SDL_RenderSetClipRect(st.renderer, nullptr);
    }
  }
  if (canvas) SDL_DestroyTexture(canvas);
  if (!ok) {
    if (copy) SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  st.prepared.push_front({key, copy, bytes, ox, oy, st.round});
  st.index[key] = st.prepared.begin();
  st.bytes += bytes;
  while (st.bytes > kPreparedCacheBudget && st.prepared.size() > 1) st.Forget(std::prev(st.prepared.end()));
  return &st.prepared.front();
}

void SdlRenderDevice::Draw(DeviceTexture& tex, const DeviceQuad& q) {
  if (state_->recording) {
    state_->held.push_back({&tex, q});
    return;
  }
  state_->drawn.insert(&tex);
  static_cast<SdlTexture&>(tex).round = state_->round;
  if (!target_) static_cast<SdlTexture&>(tex).screenRound = state_->round;
  uint8_t r = Byte(q.tint.r), g = Byte(q.tint.g), b = Byte(q.tint.b), a = Byte(q.tint.a);
  // An opaque picture drawn at full alpha covers what is under it whatever
  // the colour tint: copying it is the same as blending it.
  SDL_BlendMode blend = tex.opaque && !tex.isTarget && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_Rect src{static_cast<int>(std::lround(q.srcX)), static_cast<int>(std::lround(q.srcY)),
               static_cast<int>(std::lround(q.srcWidth)), static_cast<int>(std::lround(q.srcHeight))};
  bool srcInside =
      src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 && src.x + src.w <= tex.width && src.y + src.h <= tex.height;
  if (pendingClear_ && blend == SDL_BLENDMODE_NONE && srcInside && CoversTarget(q) && !resolveOnly_)
    pendingClear_.reset();
  SDL_FRect dst{q.x, q.y, q.width, q.height};
  // On whole pixels (axis-aligned quads are snapped), where SDL puts it.
  const bool wholePixels = q.x == std::floor(q.x) && q.y == std::floor(q.y) && q.width == std::floor(q.width) &&
                           q.height == std::floor(q.height);
  const SDL_Rect at{static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(q.width),
                    static_cast<int>(q.height)};
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  uint32_t tint = (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  if (q.angleDeg == 0 && flip == 0) {
    // A stretch or a tint costs SDL a pass over the picture on every draw
    // (most of them through a temporary): a repeated one is drawn from its
    // prepared copy.
    if (SDL_Texture* copy = PreparedCopy(tex, src, q, tint)) {
      if (wholePixels && BlendOntoScreen(copy, nullptr, at, blend == SDL_BLENDMODE_NONE)) return;
      if (resolveOnly_) {
        resolveFailed_ = true;
        return;
      }
      FlushClear();
      SDL_SetTextureColorMod(copy, 255, 255, 255);
      SDL_SetTextureAlphaMod(copy, 255);
      SDL_SetTextureBlendMode(copy, blend);
      SDL_RenderCopyF(state_->renderer, copy, nullptr, &dst);
      return;
    }
    SDL_Texture* t = Source(tex);
    if (!t) return;
    state_->drawnDirectly.insert(&tex);
    if (tint == 0xFFFFFFFF && wholePixels && srcInside && src.w == at.w && src.h == at.h &&
        BlendOntoScreen(t, &src, at, blend == SDL_BLENDMODE_NONE))
      return;
    if (resolveOnly_) {
      resolveFailed_ = true;
      return;
    }
    FlushClear();
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    SDL_SetTextureBlendMode(t, blend);
    SDL_RenderCopyF(state_->renderer, t, &src, &dst);
    return;
  }
  // Turned or mirrored copies go through a temporary with transparent
  // corners: always blend them. A repeated one is drawn from its copy.
  if (auto* turned = static_cast<const Prepared*>(TurnedCopy(tex, src, q, tint, flip))) {
    int w = 0, h = 0;
    SDL_QueryTexture(turned->texture, nullptr, nullptr, &w, &h);
    SDL_Rect to{static_cast<int>(q.x) - turned->offsetX, static_cast<int>(q.y) - turned->offsetY, w, h};
    if (BlendOntoScreen(turned->texture, nullptr, to)) return;
    if (resolveOnly_) {
      resolveFailed_ = true;
      return;
    }
    FlushClear();
    SDL_SetTextureColorMod(turned->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(turned->texture, 255);
    SDL_RenderCopy(state_->renderer, turned->texture, nullptr, &to);
    return;
  }
  SDL_Texture* t = Source(tex);
  if (!t) return;
  if (resolveOnly_) {
    resolveFailed_ = true;
    return;
  }
  FlushClear();
  state_->drawnDirectly.insert(&tex);
  SDL_SetTextureColorMod(t, r, g, b);
  SDL_SetTextureAlphaMod(t, a);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(state_->renderer, t, &src, &dst, q.angleDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderDevice::BlendOntoScreen(SDL_Texture* from, const SDL_Rect* src, const SDL_Rect& dst, bool copy) {
  SDL_Surface* screen = state_->surface;
  if (!screen || target_ || screen->format->format != kFormat) return false;
  Uint32 format = 0;
  int access = 0, fw = 0, fh = 0;
  if (SDL_QueryTexture(from, &format, &access, &fw, &fh) != 0 || format != kFormat ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  const SDL_Rect part = src ? *src : SDL_Rect{0, 0, fw, fh};
  if (part.w != dst.w || part.h != dst.h || part.x < 0 || part.y < 0 || part.x + part.w > fw ||
      part.y + part.h > fh)
    return false;
  // SDL clips the destination to the screen and the clip, and the source
  // with it.
  const IntRect whole{0, 0, screen->w, screen->h};
  IntRect area = IntRect{dst.x, dst.y, dst.w, dst.h}.Intersect(whole);
  if (clip_) area = area.Intersect(*clip_);
  if (resolveOnly_) {
    *resolveOnly_ = {from, {part.x, part.y, part.w, part.h}, {dst.x, dst.y, dst.w, dst.h}, copy};
    return true;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(from, nullptr, &pixels, &pitch) != 0) return false;
  // A waiting clear under a picture over the whole screen is blended
  // under it as it goes; otherwise it and what SDL queued land first.
  std::optional<Color> under;
  if (pendingClear_ && area == whole) std::swap(under, pendingClear_);
  FlushClear();
  SDL_RenderFlush(state_->renderer);
  if (!area.Empty()) {
    const uint8_t* s = static_cast<const uint8_t*>(pixels) +
                       static_cast<ptrdiff_t>(part.y + area.y - dst.y) * pitch +
                       static_cast<ptrdiff_t>(part.x + area.x - dst.x) * 4;
    uint8_t* d = static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(area.y) * screen->pitch +
                 static_cast<ptrdiff_t>(area.x) * 4;
    if (copy) {
      for (int y = 0; y < area.height; ++y)
        std::memcpy(d + static_cast<ptrdiff_t>(y) * screen->pitch, s + static_cast<ptrdiff_t>(y) * pitch,
                    static_cast<size_t>(area.width) * 4);
    } else if (under) {
      const uint32_t argb = (uint32_t{Byte(under->a)} << 24) | (uint32_t{Byte(under->r)} << 16) |
                            (uint32_t{Byte(under->g)} << 8) | Byte(under->b);
      BlendArgbOverSolid(s, pitch, argb, d, screen->pitch, area.width, area.height);
    } else {
      BlendArgbOver(s, pitch, d, screen->pitch, area.width, area.height);
    }
  }
  SDL_UnlockTexture(from);
  return true;
}

bool SdlRenderDevice::FillRect(const DeviceQuad& q) {
  ReleaseStack();
  // SDL's blending fill works the colour in as its blitter blends a white
  // pixel tinted with it (both divide by 255 the same way).
  if (q.flipX || q.flipY) return false;
  uint8_t a = Byte(q.tint.a);
  if (pendingClear_ && a == 255 && CoversTarget(q)) pendingClear_.reset();
  FlushClear();
  if (a < 255 && BlendFillScreen(q, Byte(q.tint.r), Byte(q.tint.g), Byte(q.tint.b), a)) return true;
  SDL_SetRenderDrawBlendMode(state_->renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(state_->renderer, Byte(q.tint.r), Byte(q.tint.g), Byte(q.tint.b), a);
  SDL_FRect r{q.x, q.y, q.width, q.height};
  SDL_RenderFillRectF(state_->renderer, &r);
  SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_NONE);
  return true;
}

bool SdlRenderDevice::BlendFillScreen(const DeviceQuad& q, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  SDL_Surface* screen = state_->surface;
  if (!screen || target_ || screen->format->format != kFormat) return false;
  // The quad is on whole pixels (axis-aligned quads are snapped); SDL
  // truncates the same way.
  IntRect area{static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(q.width), static_cast<int>(q.height)};
  area = area.Intersect({0, 0, screen->w, screen->h});
  if (clip_) area = area.Intersect(*clip_);
  SDL_RenderFlush(state_->renderer);  // what SDL queued lands first
  if (area.Empty()) return true;
  BlendColorOver((uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b,
                 static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(area.y) * screen->pitch +
                     static_cast<ptrdiff_t>(area.x) * 4,
                 screen->pitch, area.width, area.height);
  return true;
}

bool SdlRenderDevice::BeginLayerStack(const void* id) {
  State& st = *state_;
  if (!st.surface || target_ || st.recording || !id) return false;
  st.recording = id;
  st.held.clear();
  return true;
}

void SdlRenderDevice::ReleaseStack() {
  State& st = *state_;
  if (!st.recording) return;
  st.stacks.erase(st.recording);  // drawn otherwise: composed afresh
  st.recording = nullptr;
  std::vector<StackDraw> held = std::move(st.held);
  st.held.clear();
  for (const StackDraw& d : held) Draw(*d.tex, d.quad);
}

void SdlRenderDevice::EndLayerStack() {
  State& st = *state_;
  if (!st.recording) return;
  const void* id = st.recording;
  auto [it, fresh] = st.stacks.try_emplace(id);
  State::Stack& stack = it->second;
  stack.used = true;
  st.recording = nullptr;  // (composing draws for real)
  const bool same = !fresh && stack.draws == st.held && stack.clip == clip_;
  if (same && !stack.cannot && (stack.composed || ComposeStack(&stack))) {
    st.held.clear();
    DrawComposed(id);
    return;
  }
  // New draws (or ones that cannot be composed): drawn one by one, and
  // composed if they come again.
  if (same) stack.cannot = true;  // tried: not all blits
  std::vector<StackDraw> held = std::move(st.held);
  st.held.clear();
  for (const StackDraw& d : held) Draw(*d.tex, d.quad);
  if (auto again = st.stacks.find(id); again != st.stacks.end()) {
    if (!same) again->second.cannot = false;
    again->second.draws = std::move(held);
    again->second.clip = clip_;
    again->second.composed = false;
    again->second.pixels.clear();
    again->second.copy.clear();
    again->second.mixed.clear();
  }
}

bool SdlRenderDevice::ComposeStack(void* where) {
  auto& stack = *static_cast<State::Stack*>(where);
  SDL_Surface* screen = state_->surface;
  // Each draw as the blit it comes to, in order.
  std::vector<Blit> blits;
  for (const StackDraw& d : stack.draws) {
    Blit b;
    resolveOnly_ = &b;
    resolveFailed_ = false;
    Draw(*d.tex, d.quad);
    resolveOnly_ = nullptr;
    if (resolveFailed_ || !b.from) return false;
    blits.push_back(b);
  }
  const IntRect whole{0, 0, screen->w, screen->h};
  auto areaOf = [&](const Blit& b) {
    IntRect a = b.dst.Intersect(whole);
    return clip_ ? a.Intersect(*clip_) : a;
  };
  IntRect area{};
  for (const Blit& b : blits) {
    const IntRect a = areaOf(b);
    if (a.Empty()) continue;
    if (area.Empty()) {
      area = a;
    } else {
      const int x0 = std::min(area.x, a.x), y0 = std::min(area.y, a.y);
      const int x1 = std::max(area.x + area.width, a.x + a.width), y1 = std::max(area.y + area.height, a.y + a.height);
      area = {x0, y0, x1 - x0, y1 - y0};
    }
  }
  const size_t n = static_cast<size_t>(std::max(area.width, 0)) * std::max(area.height, 0);
  // Per pixel: 0 nothing yet, 1 one translucent layer, 2 exact over an
  // opaque layer, 3 several translucent layers.
  std::vector<uint8_t> kind(n, 0);
  std::vector<uint32_t> value(n, 0);
  std::unordered_map<size_t, std::vector<uint32_t>> layers;
  for (const Blit& b : blits) {
    const IntRect a = areaOf(b);
    if (a.Empty()) continue;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(b.from, nullptr, &pixels, &pitch) != 0) return false;
    for (int y = a.y; y < a.y + a.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                          static_cast<ptrdiff_t>(b.part.y + y - b.dst.y) * pitch);
      for (int x = a.x; x < a.x + a.width; ++x) {
        const uint32_t s = row[b.part.x + x - b.dst.x];
        const uint32_t alpha = s >> 24;
        const size_t i = static_cast<size_t>(y - area.y) * area.width + (x - area.x);
        if (b.copy || alpha == 255) {
          kind[i] = 2;
          value[i] = s;
          layers.erase(i);
        } else if (alpha == 0) {
          continue;
        } else if (kind[i] == 0) {
          kind[i] = 1;
          value[i] = s;
        } else if (kind[i] == 2) {
          value[i] = BlendArgbPixel(s, value[i]);
        } else {
          auto& list = layers[i];
          if (kind[i] == 1) list.push_back(value[i]);
          list.push_back(s);
          kind[i] = 3;
        }
      }
    }
    SDL_UnlockTexture(b.from);
  }
  stack.area = area;
  stack.pixels.assign(n, 0);
  stack.copy.assign(n, 0);
  stack.mixed.clear();
  for (size_t i = 0; i < n; ++i) {
    if (kind[i] == 1 || kind[i] == 2) stack.pixels[i] = value[i];
    stack.copy[i] = kind[i] == 2;
  }
  for (auto& [i, list] : layers) stack.mixed.emplace_back(static_cast<int>(i), std::move(list));
  std::sort(stack.mixed.begin(), stack.mixed.end());
  stack.composed = true;
  return true;
}

void SdlRenderDevice::DrawComposed(const void* id) {
  State& st = *state_;
  const State::Stack& stack = st.stacks.at(id);
  for (const StackDraw& d : stack.draws) st.drawn.insert(d.tex);
  FlushClear();
  SDL_RenderFlush(st.renderer);
  if (stack.area.Empty()) return;
  SDL_Surface* screen = st.surface;
  uint8_t* d = static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(stack.area.y) * screen->pitch +
               static_cast<ptrdiff_t>(stack.area.x) * 4;
  BlendArgbOverMasked(reinterpret_cast<const uint8_t*>(stack.pixels.data()), stack.area.width * 4, stack.copy.data(),
                      stack.area.width, d, screen->pitch, stack.area.width, stack.area.height);
  for (const auto& [i, list] : stack.mixed) {
    auto* p = reinterpret_cast<uint32_t*>(d + static_cast<ptrdiff_t>(i / stack.area.width) * screen->pitch) +
              i % stack.area.width;
    for (uint32_t s : list) *p = BlendArgbPixel(s, *p);
  }
}

std::vector<uint8_t> SdlRenderDevice::ReadPixels(IntRect rect) {
  ReleaseStack();
  int tw = target_ ? target_->width : width_, th = target_ ? target_->height : height_;
  rect = rect.Intersect({0, 0, tw, th});
  if (rect.Empty()) return {};
  FlushClear();
  std::vector<uint8_t> out(static_cast<size_t>(rect.width) * rect.height * 4);
  SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFlush(state_->renderer);
  if (SDL_RenderReadPixels(state_->renderer, &r, SDL_PIXELFORMAT_RGBA32, out.data(), rect.width * 4) != 0) return {};
  return out;
}

void SdlRenderDevice::Present() {
  ReleaseStack();
  FlushClear();
  if (!state_->surface)
    SDL_RenderPresent(state_->renderer);
  else
    SDL_RenderFlush(state_->renderer);
}

}  // namespace eng
