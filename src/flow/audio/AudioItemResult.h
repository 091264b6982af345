#pragma once
// The answer of a play of the unbound audio provider: the scene audio source that plays. It has no
// sound-group variation; asking for one throws std::logic_error.
#include "core/services/IAudioResult.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::Audio {

class AudioItemResult final : public IAudioResult {
 public:
  explicit AudioItemResult(Engine::AudioSource* source) : source(source) {}

  bool IsPlayed() const override { return true; }
  bool IsScheduled() const override { return true; }
  bool IsPlaying() const override;
  // Null once the source's object is destroyed.
  Engine::AudioSource* Source() const override { return source.Get(); }
  void SetSource(Engine::AudioSource* value) { source = value; }
  Engine::SoundVariation* actingVariation() const override;

 private:
  Engine::Ref<Engine::AudioSource> source;
};

}  // namespace Orvalis::Game::Audio
