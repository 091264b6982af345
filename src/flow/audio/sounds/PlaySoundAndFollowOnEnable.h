#pragma once
// Plays `soundName` following its object on every enable, and stops every sound attached to its
// object on every disable.
#include <string>

#include "flow/audio/sounds/SoundComponent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Environment::Sounds {

class PlaySoundAndFollowOnEnable final : public Audio::SoundComponent {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundAndFollowOnEnable>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string soundName;
};

}  // namespace Orvalis::Game::Environment::Sounds
