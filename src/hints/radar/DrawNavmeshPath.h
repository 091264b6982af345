#pragma once
// Draws the advanced radar's line on the navigation mesh, from the player's feet to an aim near
// the target. The aim is searched anew only when the target moves by more than 0.1 m: the point
// of the mesh nearest the target among 30 samples around it; when no sample reaches the mesh the
// aim stays the target itself. The line runs along the path's corners, raised by floorYDistance,
// and always ends at the target (alone when no path is found).
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshPath.h"

namespace Engine {
class LineRenderer;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Hints {

class DrawNavmeshPath final : public Engine::Component {
 public:
  void ShowPath(glm::vec3 target);
  // Redraws towards the current aim.
  void ShowPath();
  void HidePath();
  glm::vec3 TargetPosition() const { return targetPosition; }
  glm::vec3 Aim() const { return lastCalculatePos; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DrawNavmeshPath>& t);

 protected:
  void Start() override;

 private:
  void SearchAim(glm::vec3 target);

  Engine::Ref<Engine::LineRenderer> lineRenderer;  // authored
  float floorYDistance = 0.1f;                     // authored
  Player::IPlayer* player = nullptr;               // injected
  glm::vec3 targetPosition{0.0f};
  glm::vec3 lastCalculatePos{0.0f};
  bool needRecalculate = false;
  Engine::NavMeshPath path;  // reused every frame
};

}  // namespace Orvalis::Game::Hints
