#pragma once
// Plays the sound `audioName` on every click of the button on its own object, from its creation
// until it is destroyed. Without a button on the object it says so and does nothing.
#include "core/ui/ClickSound.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI {

class PlaySoundOnClick final : public ClickSound {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnClick>& t);

 protected:
  void Awake() override;

 private:
  Engine::Subscription onClick;
};

}  // namespace Orvalis::UI
