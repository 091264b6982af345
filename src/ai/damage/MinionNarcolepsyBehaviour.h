#pragma once
// A minion that falls asleep on its own: while its countdown runs (from timeBetweenSleep, on the
// scaled frame time) it counts down; at 0 it crosses into its sleep state and is temporarily
// disabled for sleepTime. Any switching off of its AI stops the countdown; any switching on, a
// new life or the component's enabling restarts it from the full interval.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class AnimationClip;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game {
class IGameProgressService;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyDisabler;
class EnemyTemporarilyDisabler;

class MinionNarcolepsyBehaviour final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<MinionNarcolepsyBehaviour>& t);

  void StartNarcolepsy();
  void StopNarcolepsy() { narcolepsy = false; }
  bool Narcolepsy() const { return narcolepsy; }
  float NextSleepTime() const { return nextSleepTime; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(IGameProgressService* progress, Utils::ICancellationTokenProvider* tokens);
  void Set(std::shared_ptr<Engine::AnimationClip> clip, float sleep, float between, EnemyAnimatorAbility* animator,
           EnemyDisabler* disabler, EnemyTemporarilyDisabler* temporarily);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::shared_ptr<Engine::AnimationClip> narcolepsyClip;
  float sleepTime = 30.0f;
  float timeBetweenSleep = 60.0f;
  Engine::Ref<EnemyAnimatorAbility> enemyAnimatorAbility;
  Engine::Ref<EnemyDisabler> enemyDisabler;
  Engine::Ref<EnemyTemporarilyDisabler> enemyTemporarilyDisabler;
  IGameProgressService* gameProgress = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  bool narcolepsy = false;
  float nextSleepTime = 0.0f;

  Engine::Subscription disableAI, enableAI, newLife;
};

}  // namespace Orvalis::Game::IA
