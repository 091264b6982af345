#pragma once
// Paths for the enemy's agent: straight to the target when the agent finds one, otherwise to the
// mesh point nearest the target within 2.5 m; an empty path while the agent is off the mesh, on
// a link or switched off.
#include "ai/movement/IPathCalculator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class NavMeshAgent;
}  // namespace Engine

namespace Orvalis::Game::IA {

class PathCalculatorAbilityNavigation final : public Engine::Component, public IPathCalculator {
 public:
  static void Reflect(Engine::TypeBuilder<PathCalculatorAbilityNavigation>& t);

  Engine::NavMeshPath CalculatePath(glm::vec3 target) override;
  void Init() override {}
  void SetAgent(Engine::NavMeshAgent* value);
  // The last fallback, kept for display.
  glm::vec3 LastSampledPoint() const { return lastSampledPoint; }

 private:
  Engine::Ref<Engine::NavMeshAgent> agent;  // authored
  glm::vec3 lastSampledPoint{0.0f};
  glm::vec3 lastTargetSampled{0.0f};
};

}  // namespace Orvalis::Game::IA
