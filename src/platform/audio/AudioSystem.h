// The per-engine audio service (Engine::Service<AudioSystem>()): plays clips
// on the process's SDL2_mixer device, which it opens once per process. When
// no device can be opened (no sound card, SDL_AUDIODRIVER pointing nowhere)
// it says so once in the log and everything keeps working silently: sources
// keep their game-time state and the AudioLog still records.
// Headless runs use SDL's dummy driver (SDL_AUDIODRIVER=dummy).
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "platform/core/ServiceTier.h"

namespace eng {

class Engine;
class AudioClip;

/// One sound started on the device; a stale voice (its channel reused) is
/// harmless to use.
struct AudioVoice {
  int channel = -1;
  uint64_t serial = 0;
  bool IsValid() const { return channel >= 0; }
};

class AudioSystem {
 public:
  static constexpr ServiceTier kServiceTier = ServiceTier::Audio;
  explicit AudioSystem(Engine& engine);
  /// Stops the sounds this engine started.
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Whether sounds reach an audio device.
  static bool DeviceOpen();
  /// Why the device could not be opened (empty when it is open).
  static std::string DeviceError();
  /// The app went to the background (true): every sound of every engine
  /// holds where it is, also sounds started meanwhile, until it comes back
  /// (false) and they go on.
  static void PauseDevice(bool paused);
  static bool DevicePaused();
  /// How many sounds are heard now (playing and not held by a pause).
  static int AudibleVoices();

  /// With true, this engine sends nothing to the device (already playing
  /// sounds stop); sources and the log behave as usual.
  void SetSilent(bool silent);
  bool silent() const { return silent_; }

  // --- Used by AudioSource ------------------------------------------------
  /// Starts `clip` at `volume` (0..1); an invalid voice when silent.
  AudioVoice Play(const AudioClip& clip, bool loop, float volume);
  void SetVolume(const AudioVoice& voice, float volume);
  void Stop(const AudioVoice& voice);
  /// The voice's volume as the mixer has it (0..1), or -1 when it is not
  /// playing on the device.
  float DeviceVolume(const AudioVoice& voice) const;

 private:
  bool Owns(const AudioVoice& voice) const;
  uint64_t id_;
  bool silent_ = false;
};

}  // namespace eng
