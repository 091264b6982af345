#pragma once
// Plays audioName at the first contact point and adds a noise of noiseIntensity at its item; with
// playOnce only at the first contact. Writing StringValue replaces the sound.

#include <string>

#include "core/services/NoiseIntensity.h"
#include "responses/IModificableString.h"
#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}

namespace Orvalis::Game::Interaction {

class PlaySoundOnCollision final : public OnCollision, public IModificableString {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnCollision>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnCollision(const Engine::Collision& collision) override;
  void SetStringValue(const std::string& value) override { audioName = value; }

 private:
  std::string audioName;  // authored
  bool playOnce = false;  // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  bool played = false;  // own
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
