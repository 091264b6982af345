#pragma once
// Plays audioName at its position and adds a noise of noiseIntensity there when a collider tagged
// tagToDetect enters its trigger; with playOnce only the first time.

#include <string>

#include "platform/core/Component.h"
#include "responses/sound/SoundResponse.h"

namespace Engine {
class Collider;
}

namespace Orvalis::Game::Interaction {

class PlaySoundByTagOnTriggerEnter final : public PlaySoundResponse<Engine::Component> {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundByTagOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  bool playOnce = false;  // authored
  std::string tagToDetect;  // authored
  bool played = false;  // own
};

}  // namespace Orvalis::Game::Interaction
