/*
 * Turns world-space shapes into pixel quads for one render target and hands them to the render
 * device. Sprite and sliced draws reduce to DrawTexture, which like FillQuad projects the corners
 * and ends in DrawDevice, where alpha, culling, pixel snapping and the draw count are handled. The
 * camera's view is read once in the constructor, so a context keeps that view for its whole life.
 * The clip stack is shared: PushClip and PopClip change it, and DrawDevice culls against its top.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"

namespace eng {

DrawContext::DrawContext(RenderDevice& device, const Camera* camera, int targetWidth, int targetHeight)
    : device_(device), targetWidth_(targetWidth), targetHeight_(targetHeight) {
  if (camera) cullingMask_ = camera->cullingMask;
  CameraView view = CameraView::Of(camera);
  cameraCenter_ = view.center;
  // Only the height sets the scale: 1080 pixels at size 5 give 108 pixels per unit, and a wider
  // target just shows more world.
  pixelsPerUnit_ = static_cast<float>(targetHeight) / (2.0f * view.orthographicSize);
}

Vec2 DrawContext::WorldToTarget(Vec3 w) const {
  // World y points up and target y down, hence the subtraction. On a 1920x1080 target at size 5
  // centred on the origin, world (1, 1) lands at (1068, 432).
  return {(w.x - cameraCenter_.x) * pixelsPerUnit_ + targetWidth_ * 0.5f,
          targetHeight_ * 0.5f - (w.y - cameraCenter_.y) * pixelsPerUnit_};
}

void DrawContext::DrawDevice(Texture& texture, Rect uv, const std::array<Vec2, 4>& px, Color tint, bool solid) {
  tint.a *= alpha;
  if (tint.a <= 0) return;
  // The bottom and left edges alone give size and angle; the top-right corner counts only for the
  // centre and the bounds, so skew is lost.
  Vec2 bl = px[0], tl = px[1], br = px[3];
  Vec2 u = br - bl, v = tl - bl;  // pixel space, y down
  float w = u.Length(), h = v.Length();
  if (w <= 0 || h <= 0) return;
  // Cull quads wholly outside the target (or the clip).
  float minX = std::min({px[0].x, px[1].x, px[2].x, px[3].x}), maxX = std::max({px[0].x, px[1].x, px[2].x, px[3].x});
  float minY = std::min({px[0].y, px[1].y, px[2].y, px[3].y}), maxY = std::max({px[0].y, px[1].y, px[2].y, px[3].y});
  IntRect bounds = clips_.empty() ? IntRect{0, 0, targetWidth_, targetHeight_} : clips_.back();
  // A quad that merely touches the border counts as outside.
  if (maxX <= bounds.x || maxY <= bounds.y || minX >= bounds.x + bounds.width || minY >= bounds.y + bounds.height)
    return;
  DeviceQuad q;
  Vec2 c = (px[0] + px[2]) * 0.5f;
  q.width = w;
  q.height = h;
  // The position is that of the unrotated rectangle sharing the quad's centre; the angle is passed
  // separately.
  q.x = c.x - w * 0.5f;
  q.y = c.y - h * 0.5f;
  q.angleDeg = std::atan2(u.y, u.x) * kRad2Deg;
  // An unmirrored quad has v pointing "up" (negative y) relative to u.
  float cross = u.x * v.y - u.y * v.x;
  // Upright, u = (10, 0) and v = (0, -20) give -200: no flip. Mirrored left to right, u = (-10, 0)
  // gives +200, and the 180 degree angle plus this flip make up the mirror.
  q.flipY = cross > 0;
  if (std::fabs(q.angleDeg) < 1e-4f) q.angleDeg = 0;
  // Axis-aligned quads snap their edges to the pixel grid (rounding each
  // edge), so neighbours tile without gaps whatever the scale.
  if (std::fabs(q.angleDeg) < 1e-4f || std::fabs(std::fabs(q.angleDeg) - 180) < 1e-4f) {
    // Edges at 10.4 and 20.6 become 10 and 21, so the width is 11 and a neighbour starting at 20.6
    // also starts at 21. The far edges need the unrounded q.x and q.y, which are therefore
    // overwritten last.
    float x0 = std::round(q.x), y0 = std::round(q.y);
    q.width = std::round(q.x + q.width) - x0;
    q.height = std::round(q.y + q.height) - y0;
    q.x = x0;
    q.y = y0;
    if (q.width <= 0 || q.height <= 0) return;
  }
  q.tint = tint;
  // The exact comparison works because tiny angles were set to zero above. When the device
  // declines the fill, the quad goes on as a textured one.
  if (solid && q.angleDeg == 0 && device_.FillRect(q)) {
    ++drawCount_;
    return;
  }
  DeviceTexture* dt = texture.DeviceTextureFor(device_);
  if (!dt) return;
  if (uv.width == 0 || uv.height == 0)
    uv = {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
  q.srcX = uv.x;
  // Source rows count from the top: in a texture 100 high, a part at y 10 with height 30 starts at
  // row 60.
  q.srcY = texture.height() - (uv.y + uv.height);
  q.srcWidth = uv.width;
  q.srcHeight = uv.height;
  device_.Draw(*dt, q);
  ++drawCount_;
}

void DrawContext::DrawTexture(Texture& texture, Rect uv, const std::array<Vec3, 4>& c, Color tint) {
  DrawDevice(texture, uv, {WorldToTarget(c[0]), WorldToTarget(c[1]), WorldToTarget(c[2]), WorldToTarget(c[3])}, tint);
}

void DrawContext::DrawSprite(const Sprite& sprite, const std::array<Vec3, 4>& corners, Color tint) {
  if (!sprite.texture()) return;
  DrawTexture(*sprite.texture(), sprite.rect(), corners, tint);
}

void DrawContext::DrawSpriteAt(const Sprite& sprite, Vec3 position, Vec2 scale, float angleDeg, Color tint) {
  // 200 pixels at 100 per unit and scale 1.5 make 3 units. A negative scale makes the size
  // negative, which swaps the corners and so mirrors the sprite.
  float w = sprite.rect().width / sprite.pixelsPerUnit() * scale.x;
  float h = sprite.rect().height / sprite.pixelsPerUnit() * scale.y;
  // The pivot is a fraction of the size, and the rotation turns around it, so it lands exactly on
  // `position`.
  float x0 = -sprite.pivot().x * w, y0 = -sprite.pivot().y * h;
  float cs = std::cos(angleDeg * kDeg2Rad), sn = std::sin(angleDeg * kDeg2Rad);
  auto p = [&](float x, float y) {
    return Vec3{position.x + x * cs - y * sn, position.y + x * sn + y * cs, position.z};
  };
  DrawSprite(sprite, {p(x0, y0), p(x0, y0 + h), p(x0 + w, y0 + h), p(x0 + w, y0)}, tint);
}

void DrawContext::FillQuad(const std::array<Vec3, 4>& c, Color color) {
  // Created on the first call and shared by all contexts; being white, it takes on the tint's
  // colour unchanged.
  static std::shared_ptr<Texture2D> white = [] {
    auto t = Texture2D::Create(1, 1);
    t->SetPixel32(0, 0, {255, 255, 255, 255});
    t->filterMode = FilterMode::Point;
    return t;
  }();
  DrawDevice(*white, {}, {WorldToTarget(c[0]), WorldToTarget(c[1]), WorldToTarget(c[2]), WorldToTarget(c[3])}, color,
             /*solid=*/true);
}

void DrawContext::DrawSliced(const Sprite& sprite, const std::array<Vec3, 4>& c, float unitsPerPixel, Color tint) {
  if (!sprite.texture()) return;
  const Rect& r = sprite.rect();
  SliceBorder b = sprite.border();
  // Borders that meet or overlap in the picture leave no middle to stretch:
  // keep one texel row or column between them, or the middle stays empty.
  auto keepMiddle = [](float& a, float& z, float size) {
    if (a + z >= size && size > 1) {
      // Borders of 32 and 32 in a 64 texel sprite shrink by 63/64 to 31.5 each, leaving one texel.
      float k = (size - 1) / (a + z);
      a *= k;
      z *= k;
    }
  };
  keepMiddle(b.left, b.right, r.width);
  keepMiddle(b.bottom, b.top, r.height);
  Vec3 u = c[3] - c[0], v = c[1] - c[0];
  float W = u.Length(), H = v.Length();
  if (W <= 0 || H <= 0) return;
  float L = b.left * unitsPerPixel, R = b.right * unitsPerPixel, B = b.bottom * unitsPerPixel,
        T = b.top * unitsPerPixel;
  // A quad too small for its borders shrinks them in proportion: 30 + 30 in a width of 40 become
  // 20 + 20, and the middle column is skipped below.
  if (L + R > W) {
    float k = W / (L + R);
    L *= k;
    R *= k;
  }
  if (B + T > H) {
    float k = H / (B + T);
    B *= k;
    T *= k;
  }
  float xs[4] = {0, L, W - R, W}, ys[4] = {0, B, H - T, H};
  float us[4] = {r.x, r.x + b.left, r.x + r.width - b.right, r.x + r.width};
  float vs[4] = {r.y, r.y + b.bottom, r.y + r.height - b.top, r.y + r.height};
  Vec3 ue = u / W, ve = v / H;
  auto at = [&](float x, float y) { return c[0] + ue * x + ve * y; };
  // Turned, each piece is placed on the pixel grid by itself and
  // neighbours can come out a pixel apart: each piece then reaches two pixels
  // over the edges it shares, so no seam opens between them.
  float overX = 0, overY = 0;
  {
    const Vec2 tu = WorldToTarget(c[3]) - WorldToTarget(c[0]), tv = WorldToTarget(c[1]) - WorldToTarget(c[0]);
    // A half turn keeps the bottom edge level and does not count as turned.
    const bool turned = std::fabs(tu.y) > 1e-3f * std::fabs(tu.x) + 1e-4f;
    if (turned && tu.Length() > 0 && tv.Length() > 0) {
      // Two pixels in the quad's own units: 4 units across 400 pixels give 0.02.
      overX = 2.0f * W / tu.Length();
      overY = 2.0f * H / tv.Length();
    }
  }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Without borders the outer pieces are empty and only the middle one is drawn.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || us[i + 1] <= us[i] || vs[j + 1] <= vs[j]) continue;
      // Outer edges are not extended, so the outline keeps its size.
      const float x0 = xs[i] - (i > 0 ? overX : 0), x1 = xs[i + 1] + (i < 2 ? overX : 0);
      const float y0 = ys[j] - (j > 0 ? overY : 0), y1 = ys[j + 1] + (j < 2 ? overY : 0);
      DrawTexture(*sprite.texture(), {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
                  {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)}, tint);
    }
}

void DrawContext::PushClip(const std::array<Vec3, 4>& corners) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (auto& w : corners) {
    Vec2 p = WorldToTarget(w);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
  int x1 = static_cast<int>(std::lround(maxX)), y1 = static_cast<int>(std::lround(maxY));
  IntRect r{x0, y0, x1 - x0, y1 - y0};
  IntRect outer = clips_.empty() ? IntRect{0, 0, targetWidth_, targetHeight_} : clips_.back();
  r = r.Intersect(outer);
  // An empty intersection is still pushed, so that each PopClip matches its PushClip.
  if (r.width < 0) r.width = 0;
  if (r.height < 0) r.height = 0;
  clips_.push_back(r);
  // The address is taken after the push, since a growing vector can move its elements.
  device_.SetClip(&clips_.back());
}

void DrawContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  device_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace eng
