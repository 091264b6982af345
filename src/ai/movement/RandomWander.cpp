/*
 * Keeps a character in a cycle of idling and walking. Begin subscribes to the walker's arrival
 * event and starts the first idle through Arrive, which waits and then calls NewDestination. That
 * hands the walker a path and sets it walking, and the next arrival closes the circle. Two flags
 * steer this: `waiting` drops arrivals and triggers during an idle, and `wandering` blocks new
 * destinations while the component is disabled.
 */
#include "ai/movement/RandomWander.h"

#include <limits>

#include <glm/geometric.hpp>

#include "ai/movement/EnemyWalkerNavigation.h"
#include "ai/movement/PathCalculatorAbilityNavigation.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/animation/Animator.h"
#include "platform/core/math/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void RandomWander::Inject(Engine::Resolver& resolver) { Inject(resolver.TryResolve<Utils::ITimeAdapter>()); }

void RandomWander::Set(Engine::Animator* anim, EnemyWalkerNavigation* walker, PathCalculatorAbilityNavigation* paths,
                       int idles, float radius) {
  animator = anim;
  enemyWalker = walker;
  pathCalculator = paths;
  idleClips = idles;
  wanderRadius = radius;
}

void RandomWander::Start() {
  started = true;
  Begin();
}

void RandomWander::OnEnable() {
  // The first enabling comes before the collaborators are there; Start begins then.
  if (started) Begin();
}

void RandomWander::Begin() {
  wandering = true;
  EnemyWalkerNavigation* walker = enemyWalker.Get();
  if (!walker) return;
  walker->StopAbility();
  // Begin can run again on a later enabling, so a subscription still active is kept rather than
  // doubled.
  if (!arrival.Active()) arrival = walker->OnWalkingDestinationReached.Add([this] { Arrive().Forget(); });
  Arrive().Forget();
}

// An idle already running is not cancelled. It ends later and NewDestination turns it away, unless
// the component was enabled again meanwhile; then that old idle picks the next point.
void RandomWander::OnDisable() {
  wandering = false;
  arrival.Reset();
}

void RandomWander::OnTriggerEnter(Engine::Collider&) { NewDestination(); }

Engine::Task<> RandomWander::Arrive() {
  // The walker raises its arrival on every frame within reach, so this check turns a run of events
  // into one idle.
  if (waiting) co_return;
  waiting = true;
  if (EnemyWalkerNavigation* walker = enemyWalker.Get()) walker->StopAbility();
  if (Engine::Animator* a = animator.Get())
    a->SetFloat("idleState", static_cast<float>(Engine::Random::Range(0, idleClips)));
  if (timeAdapter) {
    Engine::Task<> idle = timeAdapter->Delay(Engine::Random::Range(2000, 7000));
    co_await idle;
    if (IsDestroyed()) co_return;
  }
  // Must be cleared first, because NewDestination returns while it is set.
  waiting = false;
  NewDestination();
}

void RandomWander::NewDestination() {
  EnemyWalkerNavigation* walker = enemyWalker.Get();
  PathCalculatorAbilityNavigation* paths = pathCalculator.Get();
  if (!wandering || waiting || !walker || !paths) return;
  bool found = false;
  for (int i = 0; i < MaxDestinationTries && wandering; ++i) {
    // The wish lies up to wanderRadius away and the sampled point up to wanderRadius from the
    // wish, so with a radius of 2 the point can be nearly 4 m off. The length check below rejects
    // those.
    const glm::vec3 wish = transform().Position() + Engine::Random::InsideUnitSphere() * wanderRadius;
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(wish, hit, wanderRadius, Engine::NavMesh::AllAreas)) continue;
    const Engine::NavMeshPath path = paths->CalculatePath(hit.position);
    walker->SetDestination(path, hit.position);
    // The agent plans at its next update; until then the distance it has left is that path's length.
    const auto& corners = path.Corners();
    // An empty path counts as endless and is refused. With a radius of 2, legs of 1 m and 0.5 m
    // make 1.5 and pass, while 1 m and 1.5 m make 2.5 and lead to another try.
    float remaining = corners.empty() ? std::numeric_limits<float>::infinity() : 0.0f;
    for (size_t c = 1; c < corners.size(); ++c) remaining += glm::distance(corners[c - 1], corners[c]);
    if (remaining <= wanderRadius) {
      found = true;
      break;
    }
  }
  if (!found) return;
  walker->BeginAbility(false);
  if (Engine::Animator* a = animator.Get())
    a->SetFloat("walkSpeed", walker->Speed(), dampTimeForAnimator, dampDeltaTimeForAnimator * Engine::Time::DeltaTime());
}

void RandomWander::Reflect(Engine::TypeBuilder<RandomWander>& t) {
  t.Field("animator", &RandomWander::animator)
      .Field("enemyWalker", &RandomWander::enemyWalker)
      .Field("pathCalculator", &RandomWander::pathCalculator)
      .Field("dampTimeForAnimator", &RandomWander::dampTimeForAnimator)
      .Field("dampDeltaTimeForAnimator", &RandomWander::dampDeltaTimeForAnimator)
      .Field("idleClips", &RandomWander::idleClips)
      .Field("wanderRadius", &RandomWander::wanderRadius);
}

BRASK_REGISTER_COMPONENT(RandomWander);

}  // namespace Orvalis::Game::IA
