#include "photo/Filter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

namespace game {

namespace {

// Bytes to floats as the texture reads them (b / 255).
const std::array<float, 256>& ByteToFloat() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
    return t;
  }();
  return table;
}

// Floats to bytes as the texture writes them: clamped to 0 ... 1, times 255,
// rounded half up (the same as lround for these non-negative values). Written
// without branches: photo pixels vary too much for a predictor.
inline uint8_t ToByte(float v) {
  const float x = std::min(std::max(v, 0.0f), 1.0f) * 255.0f;
  const int i = static_cast<int>(x);
  return static_cast<uint8_t>(i + static_cast<int>(x - static_cast<float>(i) >= 0.5f));
}

inline float Cap(float v) { return std::min(1.0f, v); }

inline float GreyOf(float r, float g, float b, GrayScaleFilter::Weighting w) {
  switch (w) {
    case GrayScaleFilter::Weighting::Weights2: return 0.21f * r + 0.71f * g + 0.071f * b;
    case GrayScaleFilter::Weighting::Weights3: return 0.3f * r + 0.59f * g + 0.11f * b;
    case GrayScaleFilter::Weighting::Mean: break;
  }
  return (r + g + b) / 3.0f;
}

inline void SepiaOf(float r, float g, float b, float& tr, float& tg, float& tb) {
  tr = Cap(0.393f * r + 0.769f * g + 0.189f * b);
  tg = Cap(0.349f * r + 0.686f * g + 0.168f * b);
  tb = Cap(0.272f * r + 0.534f * g + 0.131f * b);
}

// The texture's bytes to rewrite, or null (with a log line) when it has none.
std::vector<uint8_t>* PixelsOf(const std::shared_ptr<eng::Texture2D>& tex) {
  if (!tex) return nullptr;
  auto& px = tex->mutableRawData();
  if (px.empty()) {
    eng::Log::Warning("Photo filter: the picture has no pixels to filter");
    return nullptr;
  }
  return &px;
}

}  // namespace

// --- Colour shift -----------------------------------------------------------

eng::Color ColorFilter::Shift(eng::Color in, float r, float g, float b) {
  return {std::clamp(in.r + r, 0.0f, 1.0f), std::clamp(in.g + g, 0.0f, 1.0f), std::clamp(in.b + b, 0.0f, 1.0f), in.a};
}

std::shared_ptr<eng::Texture2D> ColorFilter::Execute(std::shared_ptr<eng::Texture2D> inTex) {
  return Execute(std::move(inTex), r, g, b);
}

std::shared_ptr<eng::Texture2D> ColorFilter::Execute(std::shared_ptr<eng::Texture2D> inTex, float dr, float dg,
                                                     float db) {
  std::vector<uint8_t>* px = PixelsOf(inTex);
  if (!px) return inTex;
  // Each channel depends on itself only: one table per channel holds the
  // shift of every byte value.
  const auto& f = ByteToFloat();
  std::array<uint8_t, 256> tr{}, tg{}, tb{};
  for (size_t i = 0; i < 256; ++i) {
    const eng::Color s = Shift({f[i], f[i], f[i], 1}, dr, dg, db);
    tr[i] = ToByte(s.r);
    tg[i] = ToByte(s.g);
    tb[i] = ToByte(s.b);
  }
  uint8_t* p = px->data();
  const size_t n = px->size();
  for (size_t i = 0; i < n; i += 4) {
    p[i] = tr[p[i]];
    p[i + 1] = tg[p[i + 1]];
    p[i + 2] = tb[p[i + 2]];
  }
  if (n >= 4) c = Shift({f[p[n - 4]], f[p[n - 3]], f[p[n - 2]], f[p[n - 1]]}, 0, 0, 0);
  inTex->Apply();
  return inTex;
}

// --- Grey ---------------------------------------------------------------------

float GrayScaleFilter::Grey(eng::Color in, Weighting w) { return GreyOf(in.r, in.g, in.b, w); }

std::shared_ptr<eng::Texture2D> GrayScaleFilter::Execute(std::shared_ptr<eng::Texture2D> inTex) {
  return Run(std::move(inTex), Weighting::Mean);
}
std::shared_ptr<eng::Texture2D> GrayScaleFilter::Execute2(std::shared_ptr<eng::Texture2D> inTex) {
  return Run(std::move(inTex), Weighting::Weights2);
}
std::shared_ptr<eng::Texture2D> GrayScaleFilter::Execute3(std::shared_ptr<eng::Texture2D> inTex) {
  return Run(std::move(inTex), Weighting::Weights3);
}

std::shared_ptr<eng::Texture2D> GrayScaleFilter::Run(std::shared_ptr<eng::Texture2D> inTex, Weighting w) {
  std::vector<uint8_t>* px = PixelsOf(inTex);
  if (!px) return inTex;
  const auto& f = ByteToFloat();
  uint8_t* p = px->data();
  const size_t n = px->size();
  float v = a;
  for (size_t i = 0; i < n; i += 4) {
    v = GreyOf(f[p[i]], f[p[i + 1]], f[p[i + 2]], w);
    const uint8_t byte = ToByte(v);
    p[i] = p[i + 1] = p[i + 2] = byte;
    p[i + 3] = 255;
  }
  a = v;
  c = {v, v, v, 1};
  inTex->Apply();
  return inTex;
}

// --- Sepia --------------------------------------------------------------------

eng::Color SepiaFilter::Sepia(eng::Color in) {
  eng::Color out{0, 0, 0, 1};
  SepiaOf(in.r, in.g, in.b, out.r, out.g, out.b);
  return out;
}

std::shared_ptr<eng::Texture2D> SepiaFilter::Execute(std::shared_ptr<eng::Texture2D> inTex) {
  std::vector<uint8_t>* px = PixelsOf(inTex);
  if (!px) return inTex;
  const auto& f = ByteToFloat();
  uint8_t* p = px->data();
  const size_t n = px->size();
  float r = tr, g = tg, b = tb;
  for (size_t i = 0; i < n; i += 4) {
    SepiaOf(f[p[i]], f[p[i + 1]], f[p[i + 2]], r, g, b);
    p[i] = ToByte(r);
    p[i + 1] = ToByte(g);
    p[i + 2] = ToByte(b);
    p[i + 3] = 255;
  }
  tr = r;
  tg = g;
  tb = b;
  c = {r, g, b, 1};
  inTex->Apply();
  return inTex;
}

}  // namespace game
