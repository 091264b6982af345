#pragma once
// Replaces the conditions to interact of `interactable` by those of the objects of
// `newConditions` that carry one, in list order; an empty list leaves it free to use.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class Interactable;
}

class SetNewConditionsToInteractable final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SetNewConditionsToInteractable>& t);
  void SetNewConditions();

 private:
  std::vector<Engine::Ref<Engine::GameObject>> newConditions;            // authored
  Engine::Ref<Orvalis::Game::Interaction::Interactable> interactable;  // authored
};
