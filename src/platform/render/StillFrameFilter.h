// A render device in front of another that leaves out a frame identical to
// the last one drawn: a still scene draws nothing (a phone's battery), and
// the browser keeps showing the canvas as it is.
//
// A frame's screen drawing (clears, clips, quads, fills) is held until the
// frame is done, then drawn only if it differs from the last frame drawn.
// Anything that changes what those commands show (a texture made or filled,
// drawing into a texture, a read-back) is passed on at once, after the
// commands held so far, and the next frame is drawn whatever it holds.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace eng {

class StillFrameFilter final : public RenderDevice {
 public:
  /// `outputSize`: the pixels the screen is drawn at, when that can change
  /// under the game (a canvas resized by the page has lost its picture).
  explicit StillFrameFilter(std::shared_ptr<RenderDevice> inner, std::function<std::pair<int, int>()> outputSize = {});

  int screenWidth() const override { return inner_->screenWidth(); }
  int screenHeight() const override { return inner_->screenHeight(); }
  const char* name() const override { return inner_->name(); }
  std::shared_ptr<DeviceTexture> CreateTexture(int w, int h, bool target, bool smooth) override;
  void UpdateTexture(DeviceTexture& tex, const PixelRows& rows) override;
  void SetTarget(DeviceTexture* target) override;
  DeviceTexture* target() const override { return inner_->target(); }
  void Clear(Color c) override;
  void SetClip(const IntRect* clip) override;
  void Draw(DeviceTexture& tex, const DeviceQuad& quad) override;
  /// Held like a quad; a flipped fill is left to Draw, as the device below
  /// leaves it.
  bool FillRect(const DeviceQuad& quad) override;
  std::vector<uint8_t> ReadPixels(IntRect rect) override;
  void Present() override;
  void FrameDone() override;
  /// Passed on only when a frame reached the device below since the last
  /// time: a frame left out draws nothing there, so after a still second
  /// the device would take the pictures on screen for unused.
  void LetGoUndrawn() override;
  void TextureRenderDone() override { inner_->TextureRenderDone(); }

  /// Frames drawn and left out so far.
  int framesDrawn() const { return drawn_; }
  int framesSkipped() const { return skipped_; }

 private:
  struct Command {
    enum class Kind { Clear, Clip, NoClip, Draw, Fill } kind;
    DeviceTexture* texture = nullptr;
    DeviceQuad quad;
    IntRect clip;
    Color color;
    bool operator==(const Command& o) const;
  };
  void Hold(Command c);
  /// Draws the held commands and passes everything on until the frame ends.
  void PassOn();
  void Replay(const std::vector<Command>& commands);

  std::shared_ptr<RenderDevice> inner_;
  std::function<std::pair<int, int>()> outputSize_;
  std::vector<Command> held_, last_;
  std::pair<int, int> lastSize_{0, 0};
  bool passing_ = false;  // this frame goes straight through
  bool changed_ = true;   // something since the last frame drawn may look different
  bool skippedLast_ = false;
  bool drawnSinceLetGo_ = false;  // a screen frame replayed since the last LetGoUndrawn
  int drawn_ = 0, skipped_ = 0;
};

}  // namespace eng
