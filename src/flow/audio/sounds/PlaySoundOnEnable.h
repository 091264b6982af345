#pragma once
// Plays `soundName` 3D at its object when it starts (once per component with `justOneTime`, the
// default) and stops every sound attached to its object whenever the object is disabled.
#include <string>

#include "flow/audio/sounds/SoundComponent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Environment::Sounds {

class PlaySoundOnEnable final : public Audio::SoundComponent {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnEnable>& t);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  std::string soundName;
  bool justOneTime = true;
  bool soundPlayed = false;
};

}  // namespace Orvalis::Game::Environment::Sounds
