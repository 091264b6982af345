/*
 * Turns a target position into the points of a line renderer. ShowPath with a target decides
 * whether the stored aim is stale, and the plain ShowPath has SearchAim replace it if so, then
 * computes the path again from the player's present feet position. Keeping the aim between calls
 * spares the random search while the target rests, though the path itself is renewed on each call.
 */
#include "hints/radar/DrawNavmeshPath.h"

#include <glm/geometric.hpp>

#include "ai/senses/ITarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/effects/LineRenderer.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Hints {

void DrawNavmeshPath::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<Player::IPlayer>(); }

void DrawNavmeshPath::Start() {
  if (auto* line = lineRenderer.Get()) line->gameObject().SetActive(false);
}

void DrawNavmeshPath::ShowPath(glm::vec3 target) {
  // The comparison is with the last accepted target, so slow drift adds up: steps of 0.04 m in one
  // direction pass the limit at the third, at 0.12 m.
  if (glm::distance(target, targetPosition) > 0.1f) {
    targetPosition = target;
    lastCalculatePos = target;
    needRecalculate = true;
  }
  ShowPath();
}

void DrawNavmeshPath::ShowPath() {
  if (needRecalculate) {
    SearchAim(targetPosition);
    needRecalculate = false;
  }
  Engine::LineRenderer& line = *lineRenderer;
  line.gameObject().SetActive(true);
  path.ClearCorners();
  Engine::NavMesh::CalculatePath(player->TargetBehaviour()->FeetPosition()->Position(), lastCalculatePos,
                                 Engine::NavMesh::AllAreas, path);
  const std::vector<glm::vec3>& corners = path.Corners();
  // Three corners give four points: indexes 0 to 2 are raised corners and index 3 is the target at
  // its own height.
  line.SetPositionCount(corners.size() + 1);
  for (size_t i = 0; i < corners.size(); ++i) line.SetPosition(i, corners[i] + glm::vec3(0.0f, floorYDistance, 0.0f));
  line.SetPosition(corners.size(), targetPosition);
}

void DrawNavmeshPath::SearchAim(glm::vec3 target) {
  bool found = false;
  glm::vec3 best = target;
  for (int i = 0; i < 30; ++i) {
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(target + 2.0f * Engine::Random::InsideUnitSphere(), hit, 2.0f,
                                         Engine::NavMesh::AllAreas))
      continue;
    // The found flag lets the first hit replace the target. Since best starts as the target, at
    // distance 0, no hit could beat it by distance alone.
    if (!found || glm::distance(hit.position, target) < glm::distance(best, target)) best = hit.position;
    found = true;
  }
  // Without a sample on the mesh the aim stays the target, never the world origin.
  lastCalculatePos = best;
}

void DrawNavmeshPath::HidePath() {
  if (auto* line = lineRenderer.Get()) line->gameObject().SetActive(false);
}

void DrawNavmeshPath::Reflect(Engine::TypeBuilder<DrawNavmeshPath>& t) {
  t.Field("lineRenderer", &DrawNavmeshPath::lineRenderer).Field("floorYDistance", &DrawNavmeshPath::floorYDistance);
}

BRASK_REGISTER_COMPONENT(DrawNavmeshPath);

}  // namespace Orvalis::Game::Hints
