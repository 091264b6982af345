#pragma once
// Plays `soundName` once per achievement of any of the checkable events `eventsToCheckName`: 3D
// at where its object stands at that moment, or 2D without `playIn3D`.
#include <string>
#include <vector>

#include "flow/audio/sounds/SoundComponent.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Environment {

class PlaySoundOnAchieveCheckableEvents final : public Audio::PlaySoundOnAchieveBase {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvents>& t);

 protected:
  void Start() override;

 private:
  std::vector<std::string> eventsToCheckName;
  Engine::Subscriptions onAchieve;
};

}  // namespace Orvalis::Game::Environment
