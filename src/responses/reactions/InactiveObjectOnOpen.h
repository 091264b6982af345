#pragma once
// Switches objectToInactive off when the door on its object opens.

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

class InactiveObjectOnOpen final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<InactiveObjectOnOpen>& t);

 protected:
  void Start() override;

 private:
  void React();
  Engine::Ref<Engine::GameObject> objectToInactive;  // authored
  Engine::Ref<IOpenClose> openClose;  // own
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
