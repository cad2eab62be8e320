// Burst particles: counts, lifetimes, motion, colour over life and placement.
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Random.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "support/CoreFixture.h"

namespace eng::testing {
namespace {

using ParticleSystemTest = CoreFixture;

// A burst creates all its particles at once inside Play, so the count can be read without a frame
// in between. The system counts as playing until the last particle has died, and no call to Stop
// is needed for that.
TEST_F(ParticleSystemTest, BurstSpawnsTheAuthoredCountAndAllDieByTheirLifetime) {
  ParticleSystemDef def;
  def.burstCount = 30;
  def.lifetime = {0.5f, 1.0f};
  auto* ps = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>(def);
  // A frame passes without Play to show that the system does not burst by itself unless
  // playOnAwake is set.
  Frames(1);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  ASSERT_EQ(ps->particleCount(), 30);
  for (auto& p : ps->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  Frames(29);  // 0.483 s: younger than the shortest life
  EXPECT_EQ(ps->particleCount(), 30);
  Frames(32);  // just past 1 s (float frame times)
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

// Each range has equal ends, so nothing is left to chance and the values can be worked out by
// hand. After 50 steps of 0.01 s the particle is at half its life of 1 s: x is 2 * 0.5 = 1, the
// fall speed 10 * 0.5 = 5, the rotation 90 * 0.5 = 45, and the size half way from 1 to 0.
TEST_F(ParticleSystemTest, ParticlesFallSpinAndFadeOverTheirLife) {
  ParticleSystemDef def;
  def.burstCount = 1;
  def.lifetime = {1, 1};
  def.speed = {2, 2};
  def.direction = {0, 0};
  def.spin = {90, 90};
  def.startRotation = {0, 0};
  def.size = {1, 1};
  def.endSizeFactor = 0;
  def.gravity = {0, -10};
  def.startColors = {Color{1, 0, 0, 1}};
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>(def);
  ps->Play();
  for (int i = 0; i < 50; ++i) ps->Simulate(0.01f);
  const Particle& p = ps->particles().at(0);
  EXPECT_NEAR(p.position.x, 1.0f, 1e-4);
  // Only a bound is checked, as the exact fall depends on how the steps are summed; the formula
  // for constant gravity gives -1.25.
  EXPECT_LT(p.position.y, -1.0f) << "gravity pulls it down";
  EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4);
  EXPECT_NEAR(p.rotation, 45, 1e-3);
  EXPECT_NEAR(ps->SizeOf(p), 0.5f, 1e-4);
  Color c = ps->ColorOf(p);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_NEAR(c.a, 0.5f, 1e-4);
}

TEST_F(ParticleSystemTest, SeededBurstsRepeatAndTheCapReplacesTheOldest) {
  ParticleSystemDef def;
  def.burstCount = 8;
  def.maxParticles = 10;
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>(def);
  Random::InitState(7);
  ps->Play();
  // A copy of the particles, not a reference, because Stop empties the system's own list.
  auto first = ps->particles();
  ps->Stop();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  // The same seed again makes the second burst draw the same random numbers, so each particle must
  // match its counterpart.
  Random::InitState(7);
  ps->Play();
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(ps->particles()[i].velocity, first[i].velocity);
    EXPECT_EQ(ps->particles()[i].lifetime, first[i].lifetime);
  }
  // 8 living particles and 8 new ones make 16, six above the cap of 10. The oldest six go, and the
  // particle now at index 0 is the seventh of the earlier burst.
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_NE(ps->particles()[0].velocity, first[0].velocity) << "the oldest six made room";
}

TEST_F(ParticleSystemTest, PlayOnAwakeBurstsOnActivationAndInactiveSystemsClear) {
  ParticleSystemDef def;
  def.burstCount = 5;
  def.playOnAwake = true;
  auto* g = GameObject::Create("Fx");
  // The object is switched off before the component is added, so the burst has to wait for the
  // activation.
  g->SetActive(false);
  auto* ps = g->AddComponent<ParticleSystem>(def);
  EXPECT_EQ(ps->particleCount(), 0);
  g->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 5);
  g->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  auto* copy = GameObject::Instantiate(g);
  EXPECT_EQ(copy->GetComponent<ParticleSystem>()->def.burstCount, 5);
}

// With no speed, the particle sits on the object's origin. Its size of 2 gives a half side of 1,
// which the scale makes 3, so the corners lie 3 units either side of (10, 20).
TEST_F(ParticleSystemTest, WorldCornersFollowTheObjectsTransform) {
  ParticleSystemDef def;
  def.burstCount = 1;
  def.speed = {0, 0};
  def.size = {2, 2};
  def.startRotation = {0, 0};
  auto* g = GameObject::Create("Fx");
  g->transform()->SetLocalPosition({10, 20, 0});
  g->transform()->SetLocalScale({3, 3, 1});
  auto* ps = g->AddComponent<ParticleSystem>(def);
  ps->Play();
  auto c = ps->WorldCorners(ps->particles()[0]);
  EXPECT_NEAR(c[0].x, 7, 1e-4);  // bottom-left
  EXPECT_NEAR(c[0].y, 17, 1e-4);
  EXPECT_NEAR(c[2].x, 13, 1e-4);  // top-right
  EXPECT_NEAR(c[2].y, 23, 1e-4);
}

/// A device that records the quads drawn on it.
class RecordingDevice : public RenderDevice {
 public:
  int screenWidth() const override { return 1080; }
  int screenHeight() const override { return 1920; }
  const char* name() const override { return "recording"; }
  // The texture carries only its size and target flag, with no pixels behind it, as the tests look
  // at quads and not at images.
  std::shared_ptr<DeviceTexture> CreateTexture(int w, int h, bool target, bool) override {
    auto t = std::make_shared<DeviceTexture>();
    t->width = w;
    t->height = h;
    t->isTarget = target;
    return t;
  }
  void UpdateTexture(DeviceTexture&, const PixelRows&) override {}
  void SetTarget(DeviceTexture* t) override { target_ = t; }
  DeviceTexture* target() const override { return target_; }
  void Clear(Color) override {}
  void SetClip(const IntRect*) override {}
  // Keeps the geometry of each quad in drawing order and ignores the texture.
  void Draw(DeviceTexture&, const DeviceQuad& q) override { quads.push_back(q); }
  std::vector<uint8_t> ReadPixels(IntRect) override { return {}; }
  void Present() override {}
  std::vector<DeviceQuad> quads;

 private:
  DeviceTexture* target_ = nullptr;
};

TEST_F(ParticleSystemTest, DrawsOneQuadPerVisibleParticleWhereItIs) {
  ParticleSystemDef def;
  def.burstCount = 12;
  def.speed = {0, 0};
  def.gravity = {0, 0};
  def.size = {0.5f, 0.5f};
  def.lifetime = {1, 1};
  auto* g = GameObject::Create("Fx");
  g->transform()->SetLocalPosition({1, 0, 0});
  auto* ps = g->AddComponent<ParticleSystem>(def);
  ps->Play();
  RecordingDevice device;
  DrawContext dc(device, nullptr, 1080, 1920);  // the default view: 10 units tall
  ps->Draw(dc);
  ASSERT_EQ(device.quads.size(), 12u);
  const float ppu = 192;  // 1920 pixels / 10 units
  for (auto& q : device.quads) {
    // World x of 1 lies 192 pixels right of the screen's middle at 540, so the centre is at 732.
    // World y of 0 is the middle row, 960, and a size of 0.5 is 96 pixels wide.
    EXPECT_NEAR(q.x + q.width / 2, 540 + ppu, 0.5f);
    EXPECT_NEAR(q.y + q.height / 2, 960, 0.5f);
    EXPECT_NEAR(q.width, 0.5f * ppu, 0.5f);
  }
  // A step as long as the whole lifetime kills every particle, since one whose age reaches its
  // lifetime is removed.
  ps->Simulate(1.0f);  // all dead
  // Forgets the first drawing, so an empty list means that the second one added nothing.
  device.quads.clear();
  ps->Draw(dc);
  EXPECT_TRUE(device.quads.empty());
}

}  // namespace
}  // namespace eng::testing
