/*
 * Filters trigger entries down to the player's, then hands the authored object and intensity to
 * MakeNoiseAtObject, which makes the final check on the object.
 */
#include "flow/noise/DoNoiseOnPlayerTriggerEnter.h"

#include <fmt/format.h>

#include "core/services/INoiseManager.h"
#include "flow/noise/NoiseAtObject.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Audio {

void DoNoiseOnPlayerTriggerEnter::Inject(Engine::Resolver& resolver) {
  noiseManager = &resolver.Resolve<INoiseManager>();
}

void DoNoiseOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // Comes before the field check, so other colliders do not cause the warning.
  if (!other.GetComponentInParent<Player::IPlayer>()) return;
  // WasSet tells a field left empty from an object destroyed since: the first is warned about, the
  // second goes on as null and quietly makes no noise.
  if (!objectThatDoesNoise.WasSet()) {
    Engine::Debug::LogWarning(fmt::format("{}: 'objectThatDoesNoise' is not set; no noise is made", Name()));
    return;
  }
  MakeNoiseAtObject(*noiseManager, objectThatDoesNoise.Get(), noiseIntensity);
}

void DoNoiseOnPlayerTriggerEnter::Reflect(Engine::TypeBuilder<DoNoiseOnPlayerTriggerEnter>& t) {
  t.Field("noiseIntensity", &DoNoiseOnPlayerTriggerEnter::noiseIntensity)
      .Field("objectThatDoesNoise", &DoNoiseOnPlayerTriggerEnter::objectThatDoesNoise);
}

BRASK_REGISTER_COMPONENT(DoNoiseOnPlayerTriggerEnter);

}  // namespace Orvalis::Game::Audio
