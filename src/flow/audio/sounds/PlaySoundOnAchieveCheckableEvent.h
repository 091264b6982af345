#pragma once
// Plays `soundName` on every achievement of the checkable event `eventToCheckName`: 3D at where
// its object stands at that moment, or 2D without `playIn3D`.
#include <string>

#include "flow/audio/sounds/SoundComponent.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Environment {

class PlaySoundOnAchieveCheckableEvent final : public Audio::PlaySoundOnAchieveBase {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;

 private:
  std::string eventToCheckName;
  Engine::Subscription onAchieve;
};

}  // namespace Orvalis::Game::Environment
