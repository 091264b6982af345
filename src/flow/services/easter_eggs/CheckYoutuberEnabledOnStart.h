#pragma once
// Shows or hides `youtuberObject` by the name entry's outcome, at its start and every time its
// object is enabled: active exactly when the current manager's YoutuberEnabled equals
// `enabledStateToSet`. Without a manager it changes nothing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class CheckYoutuberEnabledOnStart final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CheckYoutuberEnabledOnStart>& t);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Check();

  // Authored fields.
  Engine::Ref<Engine::GameObject> youtuberObject;
  bool enabledStateToSet = false;
};
