/*
 * Plans a path in two attempts, first to the target itself and then to a sampled mesh point close
 * to it, which is remembered together with the target that needed it.
 */
#include "ai/movement/PathCalculatorAbilityNavigation.h"

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

namespace {
constexpr float SampleDistance = 2.5f;
}

Engine::NavMeshPath PathCalculatorAbilityNavigation::CalculatePath(glm::vec3 target) {
  Engine::NavMeshPath path;
  const Engine::NavMeshAgent* a = agent.Get();
  // Any of these states returns the empty path before the remembered sample is touched.
  if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh() || a->IsOnOffMeshLink()) return path;
  if (a->CalculatePath(target, path)) return path;
  Engine::NavMeshHit hit;
  // A mesh point 2 m from the target is in range; with the nearest at 3 m nothing is sampled.
  if (Engine::NavMesh::SamplePosition(target, hit, SampleDistance, Engine::NavMesh::AllAreas)) {
    lastSampledPoint = hit.position;
    lastTargetSampled = target;
    a->CalculatePath(hit.position, path);
  }
  return path;
}

void PathCalculatorAbilityNavigation::Reflect(Engine::TypeBuilder<PathCalculatorAbilityNavigation>& t) {
  t.Field("agent", &PathCalculatorAbilityNavigation::agent);
}

BRASK_REGISTER_COMPONENT(PathCalculatorAbilityNavigation);

void PathCalculatorAbilityNavigation::SetAgent(Engine::NavMeshAgent* value) { agent = value; }

}  // namespace Orvalis::Game::IA
