/*
 * Plays a clip on an object while keeping two records of it: a game-time start, from which
 * isPlaying() and time() are worked out, and a mixer voice, which carries the sound itself. Play()
 * stops the old voice, notes the start, asks for a new voice and logs the request; Stop() drops
 * both records. Volume and mute changes are passed on to a valid voice.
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

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves its sound running.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // While muted the new level is only stored; SetMute(false) sends it.
  if (voice_.IsValid() && !mute_)
    if (auto* s = System()) s->SetVolume(voice_, volume_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_.IsValid())
    if (auto* s = System()) s->SetVolume(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                 "' is disabled or inactive: Play ignored");
    return;
  }
  Stop();
  Engine& engine = Engine::Get();
  playing_ = true;
  // Fixed for this play, as the voice is started with the same setting; a later SetLoop must not
  // change what isPlaying() says about the current sound.
  loopingNow_ = loop_;
  startNanos_ = engine.timeNanos();
  voice_ = engine.Service<AudioSystem>().Play(*clip_, loop_, mute_ ? 0.0f : volume_);
  engine.Service<AudioLog>().Add({engine.time(), gameObject()->Path(), clip_->name(), mute_, volume_, loop_});
}

void AudioSource::Stop() {
  if (voice_.IsValid())
    if (auto* s = System()) s->Stop(voice_);
  voice_ = {};
  playing_ = false;
}

int64_t AudioSource::Elapsed() const { return Now() - startNanos_; }

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  return loopingNow_ || Elapsed() < clip_->lengthNanos();
}

double AudioSource::time() const {
  if (!isPlaying()) return 0.0;
  int64_t e = Elapsed();
  int64_t len = clip_->lengthNanos();
  // 2.5 s into a looped 1 s clip gives 0.5. The length check avoids a modulo by zero when the clip
  // is empty.
  if (loopingNow_ && len > 0) e %= len;
  return static_cast<double>(e) / 1e9;
}

float AudioSource::outputVolume() const {
  if (!isPlaying()) return 0.0f;
  if (!voice_.IsValid()) return 0.0f;  // silent, or no device
  if (auto* s = System()) {
    float v = s->DeviceVolume(voice_);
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
