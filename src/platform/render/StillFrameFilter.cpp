#include "platform/render/StillFrameFilter.h"

namespace eng {

namespace {

bool SameQuad(const DeviceQuad& a, const DeviceQuad& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.angleDeg == b.angleDeg &&
         a.srcX == b.srcX && a.srcY == b.srcY && a.srcWidth == b.srcWidth && a.srcHeight == b.srcHeight &&
         a.flipX == b.flipX && a.flipY == b.flipY && a.tint == b.tint;
}

}  // namespace

bool StillFrameFilter::Command::operator==(const Command& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Clear: return color == o.color;
    case Kind::Clip: return clip == o.clip;
    case Kind::NoClip: return true;
    case Kind::Draw: return texture == o.texture && SameQuad(quad, o.quad);
    case Kind::Fill: return SameQuad(quad, o.quad);
  }
  return false;
}

StillFrameFilter::StillFrameFilter(std::shared_ptr<RenderDevice> inner, std::function<std::pair<int, int>()> outputSize)
    : inner_(std::move(inner)), outputSize_(std::move(outputSize)) {}

std::shared_ptr<DeviceTexture> StillFrameFilter::CreateTexture(int w, int h, bool target, bool smooth) {
  // A new texture may take the place (and the address) of one drawn before.
  changed_ = true;
  return inner_->CreateTexture(w, h, target, smooth);
}

void StillFrameFilter::UpdateTexture(DeviceTexture& tex, const PixelRows& rows) {
  PassOn();
  inner_->UpdateTexture(tex, rows);
}

void StillFrameFilter::SetTarget(DeviceTexture* target) {
  if (target) PassOn();
  inner_->SetTarget(target);
}

void StillFrameFilter::Hold(Command c) {
  if (passing_) {
    Replay({c});
    return;
  }
  held_.push_back(c);
}

void StillFrameFilter::Clear(Color c) { Hold({Command::Kind::Clear, nullptr, {}, {}, c}); }

void StillFrameFilter::SetClip(const IntRect* clip) {
  if (clip)
    Hold({Command::Kind::Clip, nullptr, {}, *clip, {}});
  else
    Hold({Command::Kind::NoClip, nullptr, {}, {}, {}});
}

void StillFrameFilter::Draw(DeviceTexture& tex, const DeviceQuad& quad) {
  Hold({Command::Kind::Draw, &tex, quad, {}, {}});
}

bool StillFrameFilter::FillRect(const DeviceQuad& quad) {
  if (quad.flipX || quad.flipY) return false;
  Hold({Command::Kind::Fill, nullptr, quad, {}, {}});
  return true;
}

std::vector<uint8_t> StillFrameFilter::ReadPixels(IntRect rect) {
  // A frame left out was never drawn: the screen must hold the last one.
  if (skippedLast_ && !inner_->target() && held_.empty()) {
    Replay(last_);
    skippedLast_ = false;
  }
  PassOn();
  return inner_->ReadPixels(rect);
}

void StillFrameFilter::PassOn() {
  changed_ = true;
  if (passing_) return;
  passing_ = true;
  Replay(held_);
  held_.clear();
}

void StillFrameFilter::Replay(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    switch (c.kind) {
      case Command::Kind::Clear: inner_->Clear(c.color); break;
      case Command::Kind::Clip: inner_->SetClip(&c.clip); break;
      case Command::Kind::NoClip: inner_->SetClip(nullptr); break;
      case Command::Kind::Draw: inner_->Draw(*c.texture, c.quad); break;
      case Command::Kind::Fill:
        // The device below fills every unflipped quad (see FillRect).
        inner_->FillRect(c.quad);
        break;
    }
  }
}

void StillFrameFilter::FrameDone() {
  std::pair<int, int> size = outputSize_ ? outputSize_() : std::pair<int, int>{0, 0};
  if (!passing_ && !changed_ && size == lastSize_ && held_ == last_) {
    // The same picture as on screen: nothing to draw.
    held_.clear();
    skippedLast_ = true;
    ++skipped_;
    return;
  }
  if (!passing_) {
    Replay(held_);
    // Drawn from held commands alone: what a later frame compares with.
    last_.swap(held_);
    changed_ = false;
    drawnSinceLetGo_ = true;
  } else {
    last_.clear();
  }
  held_.clear();
  lastSize_ = size;
  passing_ = false;
  skippedLast_ = false;
  ++drawn_;
  inner_->FrameDone();
}

void StillFrameFilter::LetGoUndrawn() {
  // What the screen shows was drawn by the last frame replayed; frames left
  // out since only repeat it. Once it was drawn after the last letting-go,
  // the device below has seen it in this round.
  if (!drawnSinceLetGo_) return;
  drawnSinceLetGo_ = false;
  inner_->LetGoUndrawn();
}

void StillFrameFilter::Present() {
  if (!skippedLast_) inner_->Present();
}

}  // namespace eng
