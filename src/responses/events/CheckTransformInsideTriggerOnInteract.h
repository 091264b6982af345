#pragma once
// Raises its checker when the position of transformToCheck lies inside the axis-aligned bounds of
// triggerToCheck; otherwise, or with a reference unset, nothing.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"
#include "world/environment/IChecker.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
class Transform;
}

namespace Orvalis::Game::Interaction {

class CheckTransformInsideTriggerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<CheckTransformInsideTriggerOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Collider> triggerToCheck;  // authored
  Engine::Ref<Engine::Transform> transformToCheck;  // authored
  Engine::Ref<Environment::IChecker> checker;  // authored
};

}  // namespace Orvalis::Game::Interaction
