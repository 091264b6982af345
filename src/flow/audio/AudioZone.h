/*
 * Holds one zone's ambient sound name and reverb choice, filled through Reflect and read through
 * the IAudioZone getters.
 */
#pragma once
// An audio zone as level data authors it, on a trigger volume.
#include <string>

#include "flow/audio/IAudioZone.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class AudioZone final : public Engine::Component, public IAudioZone {
 public:
  static void Reflect(Engine::TypeBuilder<AudioZone>& t);

  // A reference to the member, so a later SetAmbientSound shows through it.
  const std::string& AmbientSound() const override { return ambientSound; }
  bool ReverbActivated() const override { return reverbActivated; }
  Engine::AudioReverbZone* ReverbZone() const override { return reverbZone.Get(); }
  void SetAmbientSound(const std::string& name) override;

 private:
  std::string ambientSound;
  // While false, entering the zone disables the controller's current reverb and reverbZone is not
  // looked at.
  bool reverbActivated = false;
  Engine::Ref<Engine::AudioReverbZone> reverbZone;
};

}  // namespace Orvalis::Game::Audio
