/*
 * Each source keeps two records of its sound: a start time on the game clock and a voice on the
 * mixer, which may be invalid. Play ends the earlier run, fills in run_ and asks AudioSystem for a
 * voice. isPlaying and time read the clock alone, so they work the same when no voice was given.
 * Volume and mute go to the voice at once, and outputVolume reads the level back from it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
AudioSystem* System() {
  auto* e = Engine::Current();
  return e ? &e->Service<AudioSystem>() : nullptr;
}
int64_t Now() {
  auto* e = Engine::Current();
  return e ? e->timeNanos() : 0;
}
}  // namespace

AudioSource::AudioSource(AudioSourceDef def)
    : playOnAwake(def.playOnAwake),
      clip_(std::move(def.clip)),
      volume_(std::clamp(def.volume, 0.0f, 1.0f)),
      mute_(def.mute),
      loop_(def.loop) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // The end of a run is worked out from clip_'s length, so a run left going would be measured
  // against the new clip.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // While muted only the stored value changes; SetMute(false) sends it to the voice later.
  if (run_.voice.IsValid() && !mute_)
    if (auto* s = System()) s->SetVolume(run_.voice, volume_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (run_.voice.IsValid())
    if (auto* s = System()) s->SetVolume(run_.voice, mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                 "' is disabled or inactive: Play ignored");
    return;
  }
  // The old voice must be halted before run_.voice is overwritten, or a looped sound would go on
  // with nothing left here to stop it.
  Stop();
  Engine& engine = Engine::Get();
  run_.playing = true;
  // Copied so that a SetLoop during the sound cannot change how this run is timed.
  run_.loopingNow = loop_;
  run_.startNanos = engine.timeNanos();
  run_.voice = engine.Service<AudioSystem>().Play(*clip_, loop_, mute_ ? 0.0f : volume_);
  engine.Service<AudioLog>().Add({engine.time(), gameObject()->Path(), clip_->name(), mute_, volume_, loop_});
}

void AudioSource::Stop() {
  if (run_.voice.IsValid())
    if (auto* s = System()) s->Stop(run_.voice);
  run_.voice = {};
  run_.playing = false;
}

int64_t AudioSource::Elapsed() const { return Now() - run_.startNanos; }

bool AudioSource::isPlaying() const {
  if (!run_.playing || !clip_) return false;
  // A 0.3 s clip is playing at 299,999,999 ns and no longer at 300,000,000.
  return run_.loopingNow || Elapsed() < clip_->lengthNanos();
}

double AudioSource::time() const {
  if (!isPlaying()) return 0.0;
  int64_t e = Elapsed();
  int64_t len = clip_->lengthNanos();
  // 0.7 s into a looped 0.3 s clip gives 0.1 s; the length test avoids a division by zero for an
  // empty clip.
  if (run_.loopingNow && len > 0) e %= len;
  return static_cast<double>(e) / 1e9;
}

float AudioSource::outputVolume() const {
  if (!isPlaying()) return 0.0f;
  if (!run_.voice.IsValid()) return 0.0f;  // silent, or no device
  if (auto* s = System()) {
    float v = s->DeviceVolume(run_.voice);
    if (v >= 0) return v;
  }
  // The device finished the sound ahead of game time.
  return mute_ ? 0.0f : volume_;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
