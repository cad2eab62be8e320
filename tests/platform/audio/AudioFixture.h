// The core fixture on SDL's dummy audio driver, with sources of a tone.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/CoreFixture.h"

namespace eng::testing {

class AudioFixture : public CoreFixture {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CoreFixture::SetUp();
  }
  AudioLog& log() { return engine->Service<AudioLog>(); }
  /// A source on a new object "name" (under `parent`) with a clip
  /// "<name>Clip" of `seconds` of a tone.
  AudioSource* MakeSource(const char* name, float seconds, AudioSourceDef def = {}, GameObject* parent = nullptr) {
    ClipRecipe r;
    r.name = std::string(name) + "Clip";
    r.length = seconds;
    r.Note(0, seconds, 440);
    if (!def.clip) def.clip = AudioClip::Synthesize(r);
    return GameObject::Create(name, parent)->AddComponent<AudioSource>(def);
  }
};

}  // namespace eng::testing
