#pragma once
// Plays `soundName` once per achievement of any of the checkable events `eventsToCheckName`: 3D
// at where its object stands at that moment, or 2D without `playIn3D`.
#include <string>
#include <vector>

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

class PlaySoundOnAchieveCheckableEvents final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlaySoundOnAchieveCheckableEvents>& t);

 protected:
  void Start() override;

 private:
  void Play();

  std::string soundName;
  std::vector<std::string> eventsToCheckName;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  bool playIn3D = true;
  Engine::Subscriptions onAchieve;
};

}  // namespace Orvalis::Game::Environment
