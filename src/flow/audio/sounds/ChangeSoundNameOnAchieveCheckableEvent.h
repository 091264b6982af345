#pragma once
// On every achievement of `eventToCheckName`, gives the first component of its object that takes
// a sound name (IModificableString) the name `newAudioName`; without one it does nothing.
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

namespace Orvalis::Game::Environment {

class ChangeSoundNameOnAchieveCheckableEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ChangeSoundNameOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;

 private:
  void Change();

  std::string newAudioName;
  std::string eventToCheckName;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription onAchieve;
};

}  // namespace Orvalis::Game::Environment
