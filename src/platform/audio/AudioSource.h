// A sound emitter on an object: plays its clip from the start, once or
// looped, at a volume, possibly muted.
//
// Whether it is playing follows game time, not the device: after Play a clip
// of 0.3 s is playing for exactly 0.3 s of game time (for ever when looped,
// until Stop), so headless runs are exact. A muted source still plays (it can
// be unmuted mid-sound) but is heard by no one. Every Play is written to the
// engine's AudioLog.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace eng {

struct AudioSourceDef {
  std::shared_ptr<AudioClip> clip{};
  float volume = 1.0f;
  bool mute = false;
  bool loop = false;
  /// Plays as soon as the source is enabled on an active object.
  bool playOnAwake = false;
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioSourceDef def);
  /// Copies the settings, not the playback.
  AudioSource(const AudioSource&) = default;

  // --- Settings -------------------------------------------------------------
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Changing the clip stops the current sound.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool hasClip() const { return clip_ != nullptr; }
  float volume() const { return volume_; }
  /// Clamped to 0..1; applies at once to a sound that is playing.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  /// Applies at once to a sound that is playing.
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  /// Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake = false;

  // --- Playback ---------------------------------------------------------------
  /// Plays the clip from its start (restarting a sound that is playing).
  /// Without a clip nothing happens; on an inactive object or a disabled
  /// source nothing happens and a warning is logged.
  void Play();
  void Stop();
  /// Played and not stopped, and (unless looped) less than the clip's length
  /// of game time ago.
  bool isPlaying() const;
  /// Seconds of game time into the clip (wrapping when looped); 0 when not
  /// playing.
  double time() const;
  /// The level the device plays this source at, 0..1, read back from the
  /// mixer while the sound is on the device: 0 when muted, not playing, or
  /// when nothing reaches a device (silent engine, no device).
  float outputVolume() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int64_t Elapsed() const;
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  struct Run {
    bool playing = false;
    bool loopingNow = false;
    int64_t startNanos = 0;
    AudioVoice voice;
  };
  RunState<Run> run_;
};

}  // namespace eng
