// Sections: the process's device; conversion of clips; clips made as they
// play; the service.
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipStream.h"
#include "platform/core/Log.h"

namespace eng {

// --- The process's device --------------------------------------------------------
//
// SDL2_mixer has one device per process: it is opened on first use and stays
// open until the process ends. Each channel remembers which voice (serial)
// and which service started its current sound, so a stale voice never stops
// or changes someone else's sound.

namespace {

constexpr int kStartChannels = 32;

// One row of the device's table, indexed by mixer channel. Serials and service ids both count from
// 1, so 0 marks a channel with no recorded sound. A sound that ends by itself leaves its row
// filled until the channel is used again.
struct Channel {
  uint64_t serial = 0;
  uint64_t owner = 0;
};

struct Device {
  bool tried = false;
  bool open = false;
  std::string error;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  std::vector<Channel> table;
  uint64_t nextSerial = 1;
  uint64_t nextService = 1;
  bool paused = false;
  /// A short silence the channels of streamed clips loop (their effect
  /// writes the sound over it).
  Mix_Chunk* carrier = nullptr;
};

Device& TheDevice() {
  static Device d;
  return d;
}

Device& EnsureDevice() {
  Device& d = TheDevice();
  if (d.tried) return d;
  d.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    d.error = SDL_GetError();
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    d.error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    d.open = true;
    Mix_QuerySpec(&d.frequency, &d.format, &d.channels);
    Mix_AllocateChannels(kStartChannels);
    d.table.assign(kStartChannels, {});
    // 1024 frames of the device's format; it lives as long as the device.
    const int bytes = 1024 * (SDL_AUDIO_BITSIZE(d.format) / 8) * d.channels;
    if (auto* silence = static_cast<Uint8*>(SDL_calloc(1, static_cast<size_t>(bytes))))
      d.carrier = Mix_QuickLoad_RAW(silence, static_cast<Uint32>(bytes));
  }
  if (d.open) {
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio: device open (") + (driver ? driver : "?") + ", " + std::to_string(d.frequency) +
              " Hz)");
  } else {
    if (d.error.empty()) d.error = "unknown error";
    Log::Warning("Audio: no audio device (" + d.error + "); the game runs without sound");
  }
  return d;
}

// --- Conversion of clips --------------------------------------------------------------

/// The clip's samples in the device's format, as a chunk the mixer owns.
Mix_Chunk* MakeChunk(const AudioClip& clip, const Device& d) {
  const auto& samples = clip.samples();
  if (samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate(), d.format, static_cast<Uint8>(d.channels),
                        d.frequency) < 0) {
    Log::Warning("Audio clip '" + clip.name() + "' cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  const int bytes = static_cast<int>(samples.size() * sizeof(float));
  cvt.len = bytes;
  cvt.buf =
      static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(1, cvt.len_mult))));
  if (!cvt.buf) return nullptr;
  std::memcpy(cvt.buf, samples.data(), static_cast<size_t>(bytes));
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  const int length = cvt.needed ? cvt.len_cvt : bytes;
  // The conversion buffer had room to grow; keep only what the sound needs.
  if (static_cast<size_t>(length) < static_cast<size_t>(bytes) * static_cast<size_t>(std::max(1, cvt.len_mult)))
    if (void* fitted = SDL_realloc(cvt.buf, static_cast<size_t>(std::max(1, length))))
      cvt.buf = static_cast<Uint8*>(fitted);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(length));
  if (!chunk) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the buffer too
  return chunk;
}

// --- Clips made as they play ------------------------------------------------------
//
// A looped clip that can be streamed is never made whole: its channel plays
// the carrier (silence) for ever, and an effect on the channel writes the
// clip's next samples over each piece the mixer takes, made as it asks for
// them and converted to the device's format by an SDL audio stream (the same
// conversion a whole clip gets; resampled on the way when the device runs at
// another rate). The effect runs on the mixer's thread; the voice is freed
// when the channel stops (the mixer ends its effects).

constexpr int kStreamBlock = 1024;  // samples made at a time

struct StreamedVoice {
  std::unique_ptr<ClipStream> clip;
  SDL_AudioStream* convert = nullptr;
  std::vector<float> block = std::vector<float>(kStreamBlock);
  ~StreamedVoice() { SDL_FreeAudioStream(convert); }
};

void FillFromClip(int, void* stream, int len, void* data) {
  auto* voice = static_cast<StreamedVoice*>(data);
  auto* out = static_cast<Uint8*>(stream);
  while (SDL_AudioStreamAvailable(voice->convert) < len) {
    voice->clip->Read(voice->block.data(), kStreamBlock);
    if (SDL_AudioStreamPut(voice->convert, voice->block.data(), kStreamBlock * static_cast<int>(sizeof(float))) != 0)
      break;
  }
  const int got = std::max(0, SDL_AudioStreamGet(voice->convert, out, len));
  if (got < len) std::memset(out + got, 0, static_cast<size_t>(len - got));
}

void EndStreamedVoice(int, void* data) { delete static_cast<StreamedVoice*>(data); }

/// A channel playing nothing (more channels when every one is busy).
int FreeChannel(Device& d) {
  for (size_t c = 0; c < d.table.size(); ++c)
    if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
  const size_t first = d.table.size();
  Mix_AllocateChannels(static_cast<int>(first * 2));
  d.table.resize(first * 2);
  return static_cast<int>(first);
}

/// Starts `clip` looping, made as it plays; the channel, or -1 when the
/// clip cannot be streamed.
int PlayStreamed(const AudioClip& clip, Device& d) {
  if (!d.carrier) return -1;
  std::unique_ptr<ClipStream> source = clip.OpenStream();
  if (!source) return -1;
  SDL_AudioStream* convert =
      SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate(), d.format, static_cast<Uint8>(d.channels), d.frequency);
  if (!convert) return -1;
  auto* voice = new StreamedVoice{std::move(source), convert};
  // The effect goes on the idle channel first, so the mixer never takes a
  // piece of the carrier without it.
  const int channel = FreeChannel(d);
  if (!Mix_RegisterEffect(channel, FillFromClip, EndStreamedVoice, voice)) {
    delete voice;
    return -1;
  }
  if (Mix_PlayChannel(channel, d.carrier, -1) != channel) {
    Mix_UnregisterAllEffects(channel);  // frees the voice
    return -1;
  }
  return channel;
}

}  // namespace

// --- The service ----------------------------------------------------------------------

AudioSystem::AudioSystem(Engine&) : id_(EnsureDevice().nextService++) {}

AudioSystem::~AudioSystem() {
  Device& d = TheDevice();
  if (!d.open) return;
  for (size_t c = 0; c < d.table.size(); ++c)
    if (d.table[c].owner == id_) {
      Mix_HaltChannel(static_cast<int>(c));
      d.table[c] = {};
    }
}

bool AudioSystem::DeviceOpen() { return EnsureDevice().open; }
std::string AudioSystem::DeviceError() { return EnsureDevice().error; }

void AudioSystem::PauseDevice(bool paused) {
  Device& d = TheDevice();
  d.paused = paused;
  if (!d.open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool AudioSystem::DevicePaused() { return TheDevice().paused; }

int AudioSystem::AudibleVoices() {
  const Device& d = TheDevice();
  if (!d.open) return 0;
  int n = 0;
  for (size_t c = 0; c < d.table.size(); ++c)
    if (Mix_Playing(static_cast<int>(c)) && !Mix_Paused(static_cast<int>(c))) ++n;
  return n;
}

void AudioSystem::SetSilent(bool silent) {
  // Acts only on the change to silent. Going back to audible just clears the flag: stopped sounds
  // do not resume, but new Play calls reach the device again.
  if (silent && !silent_) {
    Device& d = TheDevice();
    for (size_t c = 0; c < d.table.size(); ++c)
      if (d.table[c].owner == id_) Stop({static_cast<int>(c), d.table[c].serial});
  }
  silent_ = silent;
}

// A voice counts as owned only while its channel's row still holds both its serial and this
// service's id. This stays true after the sound has run out, until the channel is reused, so
// DeviceVolume also asks the mixer.
bool AudioSystem::Owns(const AudioVoice& v) const {
  const Device& d = TheDevice();
  return d.open && v.channel >= 0 && static_cast<size_t>(v.channel) < d.table.size() &&
         d.table[static_cast<size_t>(v.channel)].serial == v.serial &&
         d.table[static_cast<size_t>(v.channel)].owner == id_;
}

// Maps 0..1 to the mixer's integer steps of 0..128, clamping what lies outside: 0.5 gives 64, and
// 0.3 gives 38 (from 38.4), which DeviceVolume reads back as about 0.297.
static int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

AudioVoice AudioSystem::Play(const AudioClip& clip, bool loop, float volume) {
  Device& d = TheDevice();
  if (silent_ || !d.open) return {};
  int channel = loop ? PlayStreamed(clip, d) : -1;
  if (channel < 0) {
    if (!clip.deviceChunk_) {
      Mix_Chunk* chunk = MakeChunk(clip, d);
      clip.ReleaseSamples();  // the mixer has its own copy
      if (!chunk) return {};
      clip.deviceChunk_ = std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    }
    auto* chunk = static_cast<Mix_Chunk*>(clip.deviceChunk_.get());
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: make room and try once more
      int more = static_cast<int>(d.table.size()) * 2;
      Mix_AllocateChannels(more);
      d.table.resize(static_cast<size_t>(more));
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      if (channel < 0) return {};
    }
  }
  Mix_Volume(channel, MixerVolume(volume));
  if (d.paused) Mix_Pause(channel);  // heard when the app comes back
  if (static_cast<size_t>(channel) >= d.table.size()) d.table.resize(static_cast<size_t>(channel) + 1);
  AudioVoice v{channel, d.nextSerial++};
  d.table[static_cast<size_t>(channel)] = {v.serial, id_};
  return v;
}

void AudioSystem::SetVolume(const AudioVoice& v, float volume) {
  if (Owns(v)) Mix_Volume(v.channel, MixerVolume(volume));
}

void AudioSystem::Stop(const AudioVoice& v) {
  if (!Owns(v)) return;
  Mix_HaltChannel(v.channel);
  TheDevice().table[static_cast<size_t>(v.channel)] = {};
}

float AudioSystem::DeviceVolume(const AudioVoice& v) const {
  if (!Owns(v) || !Mix_Playing(v.channel)) return -1.0f;
  return static_cast<float>(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace eng
