#pragma once
// Remembers where the last broadcast Alarm sounded, from its start (zero until then) until it is
// destroyed. Other intensities leave the position as it is.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class INoiseManager;

class SaveLastAlarmPosition final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SaveLastAlarmPosition>& t);

  glm::vec3 LastAlarmPosition() const { return lastAlarmPosition; }

 protected:
  void Start() override;

 private:
  INoiseManager* noiseManager = nullptr;  // injected
  glm::vec3 lastAlarmPosition{0.0f};
  Engine::Subscription onNoise;
};

}  // namespace Orvalis::Game::Audio
