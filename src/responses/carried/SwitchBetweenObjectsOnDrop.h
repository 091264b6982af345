#pragma once
// On a drop, while the first object is active and the second is not, switches the first off and the
// second on: a one-way switch.

#include "platform/core/Ref.h"
#include "responses/carried/OnDrop.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class SwitchBetweenObjectsOnDrop final : public OnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<SwitchBetweenObjectsOnDrop>& t);
  void DoOnDrop() override;

 private:
  Engine::Ref<Engine::GameObject> objectActiveOnBegin;  // authored
  Engine::Ref<Engine::GameObject> objectUnactiveOnBegin;  // authored
};

}  // namespace Orvalis::Game::Interaction
