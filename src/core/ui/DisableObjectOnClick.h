#pragma once
// Deactivates `objectToDisable` on every click of the button on its own object, from its creation
// until it is destroyed. A missing object is reported on the click and nothing else happens.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI {

class DisableObjectOnClick final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DisableObjectOnClick>& t);

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::GameObject> objectToDisable;  // authored
  Engine::Subscription onClick;
};

}  // namespace Orvalis::UI
