#pragma once
// Walks a character to random points near it and idles between them, independently of any state
// machine: on each arrival it idles 2 to 7 seconds of game time on a random idle animation, then
// picks a reachable point within wanderRadius. Arrivals and triggers while idling are dropped. The
// pick gives up after a bounded number of tries (off the mesh, say) and tries again at the next
// arrival or trigger.
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
class Collider;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class EnemyWalkerNavigation;
class PathCalculatorAbilityNavigation;

class RandomWander final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<RandomWander>& t);
  // Tries of a destination before the pick gives up until the next arrival or trigger.
  static constexpr int MaxDestinationTries = 30;

  bool Wandering() const { return wandering; }
  bool Waiting() const { return waiting; }
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Utils::ITimeAdapter* time) { timeAdapter = time; }
  void Set(Engine::Animator* anim, EnemyWalkerNavigation* walker, PathCalculatorAbilityNavigation* paths, int idles,
           float radius);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  void Begin();
  Engine::Task<> Arrive();
  void NewDestination();

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<EnemyWalkerNavigation> enemyWalker;
  Engine::Ref<PathCalculatorAbilityNavigation> pathCalculator;
  float dampTimeForAnimator = 0.0f;
  float dampDeltaTimeForAnimator = 0.0f;
  int idleClips = 1;
  float wanderRadius = 2.0f;
  bool wandering = true;
  bool waiting = false;
  bool started = false;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  Engine::Subscription arrival;
};

}  // namespace Orvalis::Game::IA
