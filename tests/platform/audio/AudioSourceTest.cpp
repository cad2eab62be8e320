// Audio sources: playing in game time, mute and volume on the device, the
// log of what was played, and the lifecycle (play on awake, stop on disable).
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/AudioSystem.h"

namespace eng::testing {
namespace {

using AudioSources = AudioFixture;

TEST_F(AudioSources, IsPlayingForExactlyTheClipLengthOfGameTime) {
  auto* src = MakeSource("Click", 0.3f);
  // Moves the game clock off zero first, so the times below are shown to count from Play and not
  // from the engine's start.
  engine->Step(0.05);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  engine->Step(0.29);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.29, 1e-9);
  // The two steps add up to the clip's 0.3 s. The sound has ended at that moment, not a frame
  // later, and its time reads 0 again.
  engine->Step(0.01);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0);

  // Play again restarts from the start; Stop ends at once.
  src->Play();
  engine->Step(0.2);
  // Without a restart the sound would end at 0.3 s, and the two steps of 0.2 s reach 0.4 s. It is
  // still playing below only because this call began it again.
  src->Play();
  engine->Step(0.2);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSources, AClipIsMadeOnItsFirstPlayAndLetGoOnceTheDeviceHasIt) {
  auto* src = MakeSource("Chime", 0.3f);
  const auto& clip = src->clip();
  EXPECT_FALSE(clip->synthesized()) << "made before anything played it";
  std::vector<float> expected;
  {
    // Builds the recipe that MakeSource uses a second time. Reading the samples of the source's
    // own clip here would synthesise it and spoil the check on its first play.
    ClipRecipe r;
    r.name = "ChimeClip";
    r.length = 0.3f;
    r.Note(0, 0.3f, 440);
    expected = AudioClip::Synthesize(r)->samples();
  }
  src->Play();
  // The samples are let go only once a device has its copy, so without an open device there is
  // nothing to check.
  if (AudioSystem::DeviceOpen()) {
    EXPECT_FALSE(clip->synthesized()) << "the samples stayed beside the device's copy";
  }
  EXPECT_EQ(clip->samples(), expected) << "read again, they are made anew";
}

TEST_F(AudioSources, LoopedSourcePlaysUntilStopped) {
  auto* src = MakeSource("Music", 0.5f, {.loop = true});
  src->Play();
  // 70 frames are about 1.167 s, which is two rounds of the 0.5 s clip and 0.167 s into the third.
  for (int i = 0; i < 70; ++i) engine->Step(1.0 / 60.0);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 70.0 / 60.0 - 1.0, 1e-6);  // wrapped into the clip
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSources, ALoopedClipIsMadeAsItPlaysNeverWhole) {
  ASSERT_TRUE(AudioSystem::DeviceOpen()) << AudioSystem::DeviceError();
  auto* src = MakeSource("Music", 8.0f, {.volume = 0.5f, .loop = true});
  // Voices are counted for the whole audio system, so the checks compare with the number before
  // this source played.
  const int before = AudioSystem::AudibleVoices();
  src->Play();
  EXPECT_FALSE(src->clip()->synthesized()) << "the looped clip was made whole for its first play";
  EXPECT_EQ(AudioSystem::AudibleVoices(), before + 1);
  EXPECT_NEAR(src->outputVolume(), 0.5f, 1.0f / 128);
  src->Play();  // a restart replaces the sound, it does not add one
  EXPECT_EQ(AudioSystem::AudibleVoices(), before + 1);
  src->Stop();
  EXPECT_EQ(AudioSystem::AudibleVoices(), before);
}

TEST_F(AudioSources, MutedSourceAskedToPlayReportsMutedAndIsSilentOnTheDevice) {
  ASSERT_TRUE(AudioSystem::DeviceOpen()) << AudioSystem::DeviceError();
  auto* src = MakeSource("CoinsSound", 1.0f, {}, GameObject::Create("SoundManager"));
  // Muted before Play, because the log entry records the state the source had when it was asked to
  // play.
  src->SetMute(true);
  src->Play();
  ASSERT_NE(log().Last(), nullptr);
  EXPECT_EQ(log().Last()->source, "SoundManager/CoinsSound");
  EXPECT_EQ(log().Last()->clip, "CoinsSoundClip");
  EXPECT_TRUE(log().Last()->muted);
  EXPECT_FALSE(log().Last()->audible());
  EXPECT_EQ(log().AudibleCountOf("CoinsSoundClip"), 0);
  // Muting silences the device only. The sound still runs in game time, which is why unmuting
  // below is heard without another Play.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->outputVolume(), 0.0f);

  // Unmuting mid-sound makes it heard.
  src->SetMute(false);
  EXPECT_EQ(src->outputVolume(), 1.0f);
}

TEST_F(AudioSources, VolumeChangesApplyToThePlayingSound) {
  ASSERT_TRUE(AudioSystem::DeviceOpen()) << AudioSystem::DeviceError();
  auto* src = MakeSource("Music", 1.0f, {.volume = 0.25f});
  src->Play();
  EXPECT_FLOAT_EQ(log().Last()->volume, 0.25f);
  EXPECT_NEAR(src->outputVolume(), 0.25f, 1.0f / 128);
  src->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(src->outputVolume(), 0.5f);
  src->SetMute(true);
  src->SetVolume(0.75f);  // stays silent while muted...
  EXPECT_EQ(src->outputVolume(), 0.0f);
  src->SetMute(false);  // ...and comes back at the new volume
  EXPECT_NEAR(src->outputVolume(), 0.75f, 1.0f / 128);
  // Volumes outside 0 to 1 are brought to the nearer end: 3 becomes 1 and -1 becomes 0.
  src->SetVolume(3.0f);
  EXPECT_EQ(src->volume(), 1.0f);
  src->SetVolume(-1.0f);
  EXPECT_EQ(src->volume(), 0.0f);
  // The last entry is still the one from Play, made before the source was muted. Later mute and
  // volume changes leave it alone.
  EXPECT_FALSE(log().entries().back().muted);
}

TEST_F(AudioSources, SilentEngineKeepsGameTimeAndTheLog) {
  // Silences the whole engine and leaves the source's own mute and volume as they are. The log
  // therefore calls the play audible while the output volume is 0.
  engine->Service<AudioSystem>().SetSilent(true);
  auto* src = MakeSource("Fail", 0.1f);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->outputVolume(), 0.0f);
  EXPECT_EQ(log().CountOf("FailClip"), 1);
  EXPECT_TRUE(log().Last()->audible());  // the source was asked to be heard
  engine->Step(0.1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSources, PlaysOnAwakeAndStopsWhenDisabled) {
  auto* parent = GameObject::Create("Menu");
  parent->SetActive(false);
  // Created under an inactive parent, so play on awake has to wait. Nothing plays and nothing is
  // logged until the parent is switched on.
  auto* src = MakeSource("Idle", 5.0f, {.loop = true, .playOnAwake = true}, parent);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log().entries().empty());
  parent->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  parent->SetActive(false);
  EXPECT_FALSE(src->isPlaying());

  // Play on an inactive object is refused with a warning and not logged.
  Log::ClearCaptured();
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(Log::Contains("Play ignored"));
  // The one entry is from the play on awake; the refused call added none.
  EXPECT_EQ(log().CountOf("IdleClip"), 1);
}

TEST_F(AudioSources, SourceWithoutAClipPlaysNothing) {
  auto* src = GameObject::Create("Empty")->AddComponent<AudioSource>();
  // With no clip, Play returns quietly: no sound starts and the log gets no entry.
  src->Play();
  EXPECT_FALSE(src->hasClip());
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(AudioSources, CopiesKeepSettingsButNotPlayback) {
  auto* src = MakeSource("Kiss", 1.0f, {.volume = 0.4f, .mute = true});
  // The original is playing when it is copied, so the last check shows that the playing state
  // stays behind. The clip itself is shared, not duplicated.
  src->Play();
  auto* copy = GameObject::Instantiate(src->gameObject())->GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip(), src->clip());
  EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
  EXPECT_TRUE(copy->mute());
  EXPECT_FALSE(copy->isPlaying());
}

}  // namespace
}  // namespace eng::testing
