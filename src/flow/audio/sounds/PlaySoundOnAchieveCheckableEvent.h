#pragma once
// Plays `soundName` on every achievement of the checkable event `eventToCheckName`: 3D at where
// its object stands at that moment, or 2D without `playIn3D`.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Environment {

class PlaySoundOnAchieveCheckableEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;

 private:
  void Play();

  std::string soundName;
  std::string eventToCheckName;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  bool playIn3D = true;
  Engine::Subscription onAchieve;
};

}  // namespace Orvalis::Game::Environment
