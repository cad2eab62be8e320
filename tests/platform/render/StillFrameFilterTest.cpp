#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/StillFrameFilter.h"

namespace eng {
namespace {

// Writes down what reaches the screen, one line a call.
class Recorder : public RenderDevice {
 public:
  int screenWidth() const override { return 1080; }
  int screenHeight() const override { return 1920; }
  const char* name() const override { return "recorder"; }
  std::shared_ptr<DeviceTexture> CreateTexture(int w, int h, bool target, bool) override {
    auto t = std::make_shared<DeviceTexture>();
    t->width = w;
    t->height = h;
    t->isTarget = target;
    calls.push_back("create");
    return t;
  }
  void UpdateTexture(DeviceTexture&, const PixelRows&) override { calls.push_back("update"); }
  void SetTarget(DeviceTexture* t) override {
    target_ = t;
    calls.push_back(t ? "target" : "screen");
  }
  DeviceTexture* target() const override { return target_; }
  void Clear(Color) override { calls.push_back("clear"); }
  void SetClip(const IntRect* c) override { calls.push_back(c ? "clip" : "noclip"); }
  void Draw(DeviceTexture&, const DeviceQuad& q) override { calls.push_back("draw " + std::to_string(int(q.x))); }
  bool FillRect(const DeviceQuad& q) override {
    calls.push_back("fill " + std::to_string(int(q.x)));
    return true;
  }
  std::vector<uint8_t> ReadPixels(IntRect) override {
    calls.push_back("read");
    return {};
  }
  void Present() override { calls.push_back("present"); }
  void FrameDone() override { calls.push_back("done"); }
  void LetGoUndrawn() override { calls.push_back("let go"); }
  std::vector<std::string> calls;

 private:
  DeviceTexture* target_ = nullptr;
};

class StillFrames : public ::testing::Test {
 protected:
  std::shared_ptr<Recorder> screen = std::make_shared<Recorder>();
  std::pair<int, int> size{1080, 1920};
  StillFrameFilter filter{screen, [this] { return size; }};
  std::shared_ptr<DeviceTexture> picture = filter.CreateTexture(4, 4, false, true);

  // One frame of the game: a clear, a picture at `x`, a fill.
  std::vector<std::string> Frame(float x) {
    screen->calls.clear();
    filter.SetTarget(nullptr);
    filter.Clear(Color::Black());
    DeviceQuad q;
    q.x = x;
    filter.Draw(*picture, q);
    DeviceQuad f;
    f.x = 7;
    EXPECT_TRUE(filter.FillRect(f));
    filter.FrameDone();
    filter.Present();
    return screen->calls;
  }
};

const std::vector<std::string> kDrawn = {"screen", "clear", "draw 5", "fill 7", "done", "present"};

TEST_F(StillFrames, AStillSceneDrawsOnceThenNothing) {
  EXPECT_EQ(Frame(5), kDrawn);
  EXPECT_EQ(Frame(5), (std::vector<std::string>{"screen"})) << "the same picture: not drawn, not presented";
  EXPECT_EQ(Frame(5), (std::vector<std::string>{"screen"}));
  EXPECT_EQ(filter.framesDrawn(), 1);
  EXPECT_EQ(filter.framesSkipped(), 2);
  // Something moves: drawn again, in the order the game gave.
  EXPECT_EQ(Frame(6), (std::vector<std::string>{"screen", "clear", "draw 6", "fill 7", "done", "present"}));
}

TEST_F(StillFrames, TheDeviceLetsGoOfUnusedPicturesOnlyWhenItSawWhatTheScreenShows) {
  auto letGo = [this] {
    screen->calls.clear();
    filter.LetGoUndrawn();
    return screen->calls == std::vector<std::string>{"let go"};
  };
  Frame(5);
  EXPECT_TRUE(letGo());
  Frame(5);  // left out: the device below did not see the picture again
  EXPECT_FALSE(letGo()) << "the picture on screen would be taken for unused";
  EXPECT_FALSE(letGo());
  Frame(6);
  Frame(6);
  EXPECT_TRUE(letGo()) << "a frame drawn, then left out: the device saw the picture";
  // A frame drawn into a texture shows nothing of the screen.
  Frame(6);
  filter.SetTarget(picture.get());
  filter.Draw(*picture, {});
  filter.FrameDone();
  EXPECT_FALSE(letGo());
}

TEST_F(StillFrames, WhatChangesAPictureItsCommandsDoNotShowDrawsTheNextFrame) {
  Frame(5);
  Frame(5);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  std::vector<Case> cases = {
      {"new pixels for a picture", [&] { filter.UpdateTexture(*picture, PixelRows{}); }},
      {"a new texture", [&] { filter.CreateTexture(2, 2, false, true); }},
      {"a camera drawing into a texture",
       [&] {
         auto rt = filter.CreateTexture(8, 8, true, true);
         filter.SetTarget(rt.get());
         filter.Clear(Color::White());
         filter.FrameDone();
         filter.SetTarget(nullptr);
       }},
      {"the canvas resized",
       [&] {
         size = {720, 1280};
       }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(Frame(5), kDrawn) << c.what;
    // Drawn once more from its own commands alone, then still again.
    Frame(5);
    EXPECT_EQ(Frame(5), (std::vector<std::string>{"screen"})) << c.what;
  }
}

TEST_F(StillFrames, AnUploadInsideAFrameKeepsItsOrder) {
  Frame(5);
  screen->calls.clear();
  filter.SetTarget(nullptr);
  filter.Clear(Color::Black());
  DeviceQuad q;
  q.x = 1;
  filter.Draw(*picture, q);
  filter.UpdateTexture(*picture, PixelRows{});
  q.x = 2;
  filter.Draw(*picture, q);
  filter.FrameDone();
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"screen", "clear", "draw 1", "update", "draw 2", "done"}));
}

TEST_F(StillFrames, ReadingTheScreenAfterALeftOutFrameShowsThatFrame) {
  Frame(5);
  Frame(5);
  screen->calls.clear();
  filter.ReadPixels({0, 0, 1, 1});
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"clear", "draw 5", "fill 7", "read"}));
}

TEST_F(StillFrames, AFlippedFillIsLeftToDraw) {
  DeviceQuad q;
  q.flipX = true;
  EXPECT_FALSE(filter.FillRect(q));
}

}  // namespace
}  // namespace eng
