#pragma once
// `delay` seconds of game time after a use (cut short at the next frame by a cancelled interaction),
// plays audioName as a 3D sound at its own transform and adds a noise of noiseIntensity at its
// position; its object stays busy meanwhile.

#include "responses/OnInteract.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class PlaySoundOnInteract final : public PlaySoundResponse<OnInteract> {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  float delay = 0.0f;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
