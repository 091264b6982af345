#pragma once
// Switches objectToActive on when the door on its object closes.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::Interaction {
class IOpenClose;
}
namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class ActiveObjectOnClose final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnClose>& t);

 protected:
  void Start() override;

 private:
  void React();
  Engine::Ref<Engine::GameObject> objectToActive;  // authored
  Engine::Ref<IOpenClose> openClose;  // own
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
