#pragma once
// Plays the sound `audioName` each time the toggle on its own object turns on (turning it off is
// silent), from its start until it is destroyed.
#include "core/ui/ClickSound.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI {

class PlaySoundOnClickCheckbox final : public ClickSound {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnClickCheckbox>& t);

 protected:
  void Start() override;

 private:
  Engine::Subscription onValueChanged;
};

}  // namespace Orvalis::UI
