#pragma once
// Lets its child (by default the first child of its own transform) go: the child keeps its place in
// the world without a parent.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "responses/IOnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
}

namespace Orvalis::Game::Interaction {

class DetachChildOnInteract final : public Engine::Component, public IOnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<DetachChildOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> child;  // authored
};

}  // namespace Orvalis::Game::Interaction
