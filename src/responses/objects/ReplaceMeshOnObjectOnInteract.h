#pragma once
// Swaps target to its replaced look when its object is used; nothing when target is unset or cannot be
// replaced.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class ReplaceMeshOnObjectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ReplaceMeshOnObjectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::GameObject> target;  // authored
};

}  // namespace Orvalis::Game::Interaction
