#pragma once
// Fades out and stops the sound `audioName` over 1 second on every click of the button on its own
// object, from its creation until it is destroyed.
#include "core/ui/ClickSound.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI {

class StopSoundOnClick final : public ClickSound {
 public:
  static void Reflect(Engine::TypeBuilder<StopSoundOnClick>& t);

 protected:
  void Awake() override;

 private:
  Engine::Subscription onClick;
};

}  // namespace Orvalis::UI
