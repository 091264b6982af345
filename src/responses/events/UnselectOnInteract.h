#pragma once
// Unselects its selectable (by default the one on its own object, taken when the object is created):
// its un-select responses run and its interaction stops. Nothing without one.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class Selectable;
}

namespace Orvalis::Game::Interaction {

class UnselectOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<UnselectOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Selectable> selectable;  // authored
};

}  // namespace Orvalis::Game::Interaction
