/*
 * Listens to the noise service's broadcasts and keeps the position of the latest Alarm; noises
 * that are added but not broadcast do not reach it.
 */
#include "flow/noise/SaveLastAlarmPosition.h"

#include "core/services/INoiseManager.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void SaveLastAlarmPosition::Inject(Engine::Resolver& resolver) { noiseManager = &resolver.Resolve<INoiseManager>(); }

void SaveLastAlarmPosition::Start() {
  lastAlarmPosition = glm::vec3(0.0f);
  // The subscription is held in a member because the handler writes to this object.
  onNoise = noiseManager->OnNoise.Add([this](glm::vec3 position, IA::Location, NoiseIntensity intensity) {
    if (intensity == NoiseIntensity::Alarm) lastAlarmPosition = position;
  });
}

void SaveLastAlarmPosition::Reflect(Engine::TypeBuilder<SaveLastAlarmPosition>&) {}

BRASK_REGISTER_COMPONENT(SaveLastAlarmPosition);

}  // namespace Orvalis::Game::Audio
