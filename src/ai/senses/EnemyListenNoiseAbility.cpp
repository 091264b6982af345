/*
 * Turns the noise service's broadcasts into this enemy's own hearing events. Between BeginAbility
 * and StopAbility each broadcast goes through OnNoise, which either passes it on as an alarm or
 * checks its distance from the ears with Hears before raising OnHearNoise. The hearing distance is
 * shared state: the level start sets it, ModifyNoiseDistance scales it, and the next broadcast is
 * judged by it. Injection has to come before BeginAbility, which does nothing without the noise
 * service.
 */
#include "ai/senses/EnemyListenNoiseAbility.h"

#include <glm/geometric.hpp>

#include "ai/controller/IEnemyProperties.h"
#include "core/scriptables/IEnemyStats.h"
#include "core/services/IGameRestarter.h"
#include "core/services/INoiseManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

using Audio::NoiseIntensity;

void EnemyListenNoiseAbility::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Audio::INoiseManager>(), resolver.TryResolve<IGameRestarter>());
}

void EnemyListenNoiseAbility::Inject(Audio::INoiseManager* noiseService, IGameRestarter* restarter) {
  noiseManager = noiseService;
  gameRestarter = restarter;
}

// Without enemy properties the authored hearing distance stays. Otherwise each level start writes
// the stats' distance over it, which also drops earlier ModifyNoiseDistance changes.
void EnemyListenNoiseAbility::Start() {
  auto* properties = GetComponent<IEnemyProperties>();
  if (!properties) return;
  Stats = properties->CurrentStats();
  if (gameRestarter)
    startLevel = gameRestarter->OnStartLevel.Add([this] {
      if (Stats) maxDistanceToHear = Stats->HearNoiseDistance();
    });
}

void EnemyListenNoiseAbility::BeginAbility() {
  if (noise.Active() || !noiseManager) return;
  noise = noiseManager->OnNoise.Add(
      [this](glm::vec3 p, Location l, NoiseIntensity i) { OnNoise(p, l, i); });
}

void EnemyListenNoiseAbility::StopAbility() { noise.Reset(); }

// Works on the current distance, so calls compound: 15 with +20 gives 18, and -20 after that gives
// 14.4, not 15.
void EnemyListenNoiseAbility::ModifyNoiseDistance(float percent) {
  maxDistanceToHear += maxDistanceToHear * percent / 100.0f;
}

// With t = 15 the bands meet at about 5 and 10, so at distance 7 a Medium noise is heard and a
// Weak one is not.
bool EnemyListenNoiseAbility::Hears(float d, NoiseIntensity intensity) const {
  const float t = maxDistanceToHear;
  if (t == 0.0f) return false;
  // The band limits are single-precision products, as the bands' own numbers are.
  const float near = t * 0.33333334f;
  const float middle = t * 0.6666667f;
  if (d > minDistanceToHear && d < near) return intensity >= NoiseIntensity::Weak;
  if (d > near && d < middle) return intensity >= NoiseIntensity::Medium;
  if (d > middle && d < t) return intensity >= NoiseIntensity::Strong;
  return false;
}

void EnemyListenNoiseAbility::OnNoise(glm::vec3 position, Location location, NoiseIntensity intensity) {
  Engine::Transform* ears = earsTransform.Get();
  if (!ears) return;
  // An alarm skips the distance check; with canListenAlarm off it goes through the bands like
  // other noise.
  if (intensity == NoiseIntensity::Alarm && canListenAlarm) {
    Engine::Debug::Log("Invoke hear alarm");
    OnHearAlarm.Raise(position, location);
    return;
  }
  if (Hears(glm::distance(ears->Position(), position), intensity)) OnHearNoise.Raise(position, location);
}

// Both callbacks capture this, so neither subscription may outlive the component.
void EnemyListenNoiseAbility::OnDestroy() {
  noise.Reset();
  startLevel.Reset();
}

void EnemyListenNoiseAbility::Reflect(Engine::TypeBuilder<EnemyListenNoiseAbility>& t) {
  t.Field("earsTransform", &EnemyListenNoiseAbility::earsTransform)
      .Field("minDistanceToHear", &EnemyListenNoiseAbility::minDistanceToHear)
      .Field("maxDistanceToHear", &EnemyListenNoiseAbility::maxDistanceToHear)
      .Field("canListenAlarm", &EnemyListenNoiseAbility::canListenAlarm);
}

BRASK_REGISTER_COMPONENT(EnemyListenNoiseAbility);

}  // namespace Orvalis::Game::IA
