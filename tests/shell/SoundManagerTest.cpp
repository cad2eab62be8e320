// The sound manager's switches, mute, fade and play rules.
#include <functional>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "platform/core/Routine.h"

namespace game::testing {
namespace {

// Pairs a child object's name with the method that should play it, so one loop can call the method
// through the pointer and look its source up in the audio log.
struct Effect {
  const char* source;
  void (SoundManager::*play)();
};

/// Every effect except the button click and the idle music, with its source.
const std::vector<Effect> kMusicGatedEffects = {
    {"DressUpButtonClick", &SoundManager::Play_DressUpButtonClick},
    {"MakeUpButtonClick", &SoundManager::Play_MakeUpButtonClick},
    {"KissSound", &SoundManager::Play_KissSound},
    {"ActionCompletedSound", &SoundManager::Play_ActionCompleted1Sound},
    {"ActionCompletedSound2", &SoundManager::Play_ActionCompleted2Sound},
    {"ActionCompletedSound3", &SoundManager::Play_ActionCompleted3Sound},
    {"FailSound", &SoundManager::Play_FailSound},
    {"CameraShot", &SoundManager::Play_CameraSound},
    {"CameraChangeButtonClick", &SoundManager::Play_CameraChangeSound},
    {"CoinsSound", &SoundManager::Play_CoinsSound},
};

using SoundManagerTest = SoundFixture;

TEST_F(SoundManagerTest, FreshInstallHasBothSwitchesOnAndStartsTheIdleMusicInTheHomeScene) {
  Boot();
  EXPECT_EQ(SoundManager::soundOn(), 1);
  EXPECT_EQ(SoundManager::musicOn(), 1);
  for (auto& child : Sound()->gameObject()->children())
    EXPECT_FALSE(child->GetComponent<eng::AudioSource>()->mute()) << child->name();
  EXPECT_TRUE(Shown("SoundButton/SoundOn"));
  EXPECT_FALSE(Shown("SoundButton/SoundOff"));
  EXPECT_FALSE(Shown("MusicButton/MusicOnOff"));
  EXPECT_TRUE(Source("IdleSound")->isPlaying());
  EXPECT_TRUE(Source("IdleSound")->loop());
  EXPECT_EQ(PlaysOf("IdleSound", true), 1);
  EXPECT_FALSE(eng::SettingsStore::HasKey("SoundOn"));  // nothing written until a toggle

  // Coming back to the home scene keeps the music going instead of restarting it.
  Home();
  // Inaudible plays are counted here too, and the log has not been cleared since Boot, so any
  // restart would raise this to 2.
  EXPECT_EQ(PlaysOf("IdleSound"), 1);
  EXPECT_TRUE(Source("IdleSound")->isPlaying());
}

TEST_F(SoundManagerTest, EverySourceOfTheTableIsAChildWithAClip) {
  Boot();
  auto* sm = Sound();
  std::vector<eng::Ref<eng::AudioSource>> fields = {sm->buttonClick,
                                                    sm->idleSound,
                                                    sm->kissSound,
                                                    sm->dressUpButtonClick,
                                                    sm->makeUpButtonClick,
                                                    sm->ActionCompletedSound,
                                                    sm->cameraChangeButtonClick,
                                                    sm->cameraShot,
                                                    sm->ActionCompletedSound2,
                                                    sm->coinsSound,
                                                    sm->failSound,
                                                    sm->ActionCompletedSound3};
  ASSERT_FALSE(sm->phrases.empty());
  // The number of phrases is not fixed, so they are added at run time and the final count follows
  // the list.
  for (auto& p : sm->phrases) fields.push_back(p);
  for (auto& f : fields) {
    ASSERT_NE(f.Get(), nullptr);
    EXPECT_TRUE(f->hasClip()) << f->gameObject()->name();
    EXPECT_EQ(f->gameObject()->parent(), sm->gameObject());
  }
  // Equal counts reveal a child that no field refers to, or one source shared by two fields.
  EXPECT_EQ(sm->gameObject()->childCount(), static_cast<int>(fields.size()));
}

TEST_F(SoundManagerTest, MusicOffAndSoundOnPlaysTheClickOnly) {
  Boot();
  Click("MusicButton");
  ASSERT_EQ(SoundManager::musicOn(), 0);
  EXPECT_FALSE(Source("IdleSound")->isPlaying());
  // The log already holds the idle music's start from the home scene, which would spoil the count
  // of one below.
  Played().Clear();

  Sound()->Play_ButtonClick();
  for (auto& e : kMusicGatedEffects) (Sound()->*e.play)();
  Sound()->Play_RandomPhrase();
  Sound()->Play_IdleMusic();

  // A muted play would still be logged, so a single entry means the music switch kept the other
  // methods from asking their sources to play at all.
  ASSERT_EQ(Played().entries().size(), 1u);
  EXPECT_EQ(Played().entries()[0].source, "SoundManager/ButtonClick");
  EXPECT_TRUE(Played().entries()[0].audible());
}

// Two mechanisms are told apart here. Effects gated by the music switch still play, since music is
// on, but their sources are muted; the button click checks the sound switch and never reaches its
// source.
TEST_F(SoundManagerTest, SoundOffMutesEverySourceAndSoundOnUnmutesWithAClick) {
  Boot();
  Click("SoundButton");
  ASSERT_EQ(SoundManager::soundOn(), 0);
  EXPECT_FALSE(Shown("SoundButton/SoundOn"));
  EXPECT_TRUE(Shown("SoundButton/SoundOff"));
  for (auto& child : Sound()->gameObject()->children())
    EXPECT_TRUE(child->GetComponent<eng::AudioSource>()->mute()) << child->name();

  Played().Clear();
  for (auto& e : kMusicGatedEffects) {
    (Sound()->*e.play)();
    EXPECT_EQ(PlaysOf(e.source), 1) << e.source;        // asked to play...
    EXPECT_EQ(PlaysOf(e.source, true), 0) << e.source;  // ...but nobody hears it
  }
  Sound()->Play_ButtonClick();  // the click is gated by the sound switch itself
  EXPECT_EQ(PlaysOf("ButtonClick"), 0);

  Played().Clear();
  Click("SoundButton");
  EXPECT_EQ(SoundManager::soundOn(), 1);
  EXPECT_TRUE(Shown("SoundButton/SoundOn"));
  // Only audible plays count here, so the button's source has to be unmuted before the click is
  // played.
  EXPECT_EQ(PlaysOf("ButtonClick", true), 1);
  for (auto& child : Sound()->gameObject()->children())
    EXPECT_FALSE(child->GetComponent<eng::AudioSource>()->mute()) << child->name();
}

// The default of -1 tells a key that was never written from a stored 0. After the first click
// MusicOn already reads 1, although only the sound switch was touched.
TEST_F(SoundManagerTest, EachToggleStoresBothSwitchesTogether) {
  Boot();
  Click("SoundButton");
  EXPECT_EQ(eng::SettingsStore::GetInt("SoundOn", -1), 0);
  EXPECT_EQ(eng::SettingsStore::GetInt("MusicOn", -1), 1);
  Click("MusicButton");
  EXPECT_EQ(eng::SettingsStore::GetInt("SoundOn", -1), 0);
  EXPECT_EQ(eng::SettingsStore::GetInt("MusicOn", -1), 0);
  EXPECT_TRUE(Shown("MusicButton/MusicOnOff"));
  Click("MusicButton");
  EXPECT_EQ(eng::SettingsStore::GetInt("MusicOn", -1), 1);
  EXPECT_FALSE(Shown("MusicButton/MusicOnOff"));
  // Turning the music back on has to start the idle music itself; no new visit of the home scene
  // happens here.
  EXPECT_TRUE(Source("IdleSound")->isPlaying());
}

TEST_F(SoundManagerTest, StoredSwitchesAreLoadedAndShownAtStart) {
  // Both keys go in before Boot, because the switches are read when the manager starts.
  eng::SettingsStore::SetInt("SoundOn", 0);
  eng::SettingsStore::SetInt("MusicOn", 0);
  eng::SettingsStore::Save();
  Boot();
  EXPECT_EQ(SoundManager::soundOn(), 0);
  EXPECT_EQ(SoundManager::musicOn(), 0);
  EXPECT_TRUE(Source("CoinsSound")->mute());
  EXPECT_FALSE(Shown("SoundButton/SoundOn"));
  EXPECT_TRUE(Shown("MusicButton/MusicOnOff"));  // the music-off mark agrees with the stored switch
  // No play is logged even as inaudible: with the music switch off the idle music is not asked to
  // start, whatever the mute says.
  EXPECT_EQ(PlaysOf("IdleSound"), 0);
}

TEST_F(SoundManagerTest, ANewRunStartsTheSwitchesAfresh) {
  // A previous run in this process turned both off without storing them.
  Boot();
  // The switches are static and outlive the engine. These writes change memory alone, so with no
  // stored keys the next start has to set both back to 1.
  SoundManager::soundOn() = 0;
  SoundManager::musicOn() = 0;
  // Boot makes the new engine before its assignment drops the old one, so without this reset two
  // would exist at once.
  engine.reset();
  Boot();
  EXPECT_EQ(SoundManager::soundOn(), 1);
  EXPECT_EQ(SoundManager::musicOn(), 1);
  EXPECT_FALSE(Source("ButtonClick")->mute());
}

/// A scene component to run routines on.
struct Runner : eng::Component {};

using FadeOutTest = SoundFixture;

// Each step takes 0.25 off a volume of 1.0, giving 0.75, 0.5, 0.25 and 0.0. The fourth step
// reaches silence with the source still playing; the fifth finds nothing left to take, stops it
// and puts 1.0 back.
TEST_F(FadeOutTest, AQuarterStepFromFullVolumeStopsOnTheFifthStepAndRestoresTheVolume) {
  Boot();
  auto* music = Source("IdleSound");
  ASSERT_TRUE(music->isPlaying());
  ASSERT_EQ(music->volume(), 1.0f);
  // FadeOut is static and needs a component to run it, so a separate object hosts the routine.
  auto* runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
  runner->StartCoroutine(SoundManager::FadeOut(eng::Ref<eng::AudioSource>(music), 0.25f));

  std::vector<float> volumes{music->volume()};  // step 1 runs at once
  for (int step = 2; step <= 4; ++step) {
    Frames(1);
    volumes.push_back(music->volume());
    EXPECT_TRUE(music->isPlaying()) << "step " << step;
  }
  // Quarters are exact in a float, so the volumes can be compared without a tolerance.
  EXPECT_EQ(volumes, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
  Frames(1);  // step 5
  EXPECT_FALSE(music->isPlaying());
  // Without the restored volume the next play of this source would be silent.
  EXPECT_EQ(music->volume(), 1.0f);
}

TEST_F(FadeOutTest, ASourceDestroyedMidFadeEndsTheFade) {
  Boot();
  auto* src = eng::GameObject::Create("Short")->AddComponent<eng::AudioSource>();
  auto* runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
  // At 0.1 a step, a fade from full volume needs about ten steps, so two frames are too few for it
  // to end by itself.
  auto handle = runner->StartCoroutine(SoundManager::FadeOut(eng::Ref<eng::AudioSource>(src), 0.1f));
  // The runner sits on another object and survives, so the routine has to notice the lost source
  // through its Ref and finish, rather than being stopped along with its host.
  eng::GameObject::Destroy(src->gameObject());
  Frames(2);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace game::testing
