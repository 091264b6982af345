#pragma once
// Clears its own object's static flag when the object is used, so the object counts as scenery
// that may move from then on.

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class SetNotStaticOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<SetNotStaticOnInteract>&) {}
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
};

}  // namespace Orvalis::Game::Interaction
