#pragma once
// Hands its setter's new pair of objects to the setter's enemy when its object is used; nothing
// without a setter.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::IA {
class IEnemyObjectShowerSetter;
}

namespace Orvalis::Game::Interaction {

class SetEnemyObjectShowerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<SetEnemyObjectShowerOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<IA::IEnemyObjectShowerSetter> enemyObjectShowerSetter;  // authored
};

}  // namespace Orvalis::Game::Interaction
