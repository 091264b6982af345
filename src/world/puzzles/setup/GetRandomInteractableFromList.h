#pragma once
// A list of interactables to draw from: each read of RandomInteractableFromList draws anew
// (null for an empty list).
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

class GetRandomInteractableFromList final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GetRandomInteractableFromList>& t);

  Orvalis::Game::Interaction::Interactable* RandomInteractableFromList() const;
  const std::vector<Engine::Ref<Orvalis::Game::Interaction::Interactable>>& AllInteractablesFromList() const {
    return interactables;
  }

 private:
  std::vector<Engine::Ref<Orvalis::Game::Interaction::Interactable>> interactables;  // authored
};
