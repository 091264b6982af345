#pragma once
// At a new life, a random line of its set, with the first-day rule.
#include "platform/core/Ref.h"
#include "player/voices/PlayerBasicVoiceOnStartNewDay.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class RandomizableSetOfSounds;
}

namespace Orvalis::Game::Player {

class PlayerVoicesOnStartNewDay final : public PlayerBasicVoiceOnStartNewDay {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerVoicesOnStartNewDay>& t);

 protected:
  void PlayVoiceOnStartNewDay() override;

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> randomizableSetOfSounds;  // authored
};

}  // namespace Orvalis::Game::Player
