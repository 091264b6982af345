#pragma once
// An enemy's hearing of the noise service's broadcasts, measured from its ears. An alarm is heard
// at any distance when canListenAlarm is set; other noises fall in three bands of the hearing
// distance t, all bounds strict: above minDistanceToHear and below t/3 a Weak noise or louder,
// between t/3 and 2t/3 a Medium one or louder, between 2t/3 and t a Strong one or louder.
// Without ears nothing is heard; with t 0 only alarms are. The hearing distance comes from the enemy's
// stats at the start of the level. The service's subscription is held at most once.
#include <glm/vec3.hpp>

#include "ai/senses/IEnemyListenNoiseAbility.h"
#include "core/services/NoiseIntensity.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Audio {
class INoiseManager;
}

namespace Orvalis::Game::IA {

class IEnemyStats;

class EnemyListenNoiseAbility final : public Engine::Component,
                                      public IEnemyListenNoiseAbility,
                                      public INoiseListener {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyListenNoiseAbility>& t);

  float MinDistanceToHear() const override { return minDistanceToHear; }
  void SetMinDistanceToHear(float value) override { minDistanceToHear = value; }
  float MaxDistanceToHear() const override { return maxDistanceToHear; }
  void SetMaxDistanceToHear(float value) override { maxDistanceToHear = value; }
  void BeginAbility() override;
  void StopAbility() override;
  void ModifyNoiseDistance(float percent) override;
  bool Listening() const { return noise.Active(); }
  // Whether a noise at distance `d` of that intensity falls in a band (alarms aside).
  bool Hears(float d, Audio::NoiseIntensity intensity) const;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Audio::INoiseManager* noise, IGameRestarter* restarter);
  void SetEars(Engine::Transform* ears) { earsTransform = ears; }
  void SetCanListenAlarm(bool value) { canListenAlarm = value; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnNoise(glm::vec3 position, Location location, Audio::NoiseIntensity intensity);

  // Authored fields.
  Engine::Ref<Engine::Transform> earsTransform;
  float minDistanceToHear = 0.2f;
  float maxDistanceToHear = 15.0f;
  bool canListenAlarm = true;

  Audio::INoiseManager* noiseManager = nullptr;  // injected
  IGameRestarter* gameRestarter = nullptr;       // injected
  IEnemyStats* Stats = nullptr;
  Engine::Subscription noise;
  Engine::Subscription startLevel;
};

}  // namespace Orvalis::Game::IA
