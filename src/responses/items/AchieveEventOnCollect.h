#pragma once
// Achieves its event when it is collected; with achieveEventJustOnce only while the event is not
// achieved.

#include <string>

#include "platform/core/Component.h"
#include "responses/IOnCollect.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveEventOnCollect final : public Engine::Component, public Collectables::IOnCollect {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveEventOnCollect>& t);
  void Inject(Engine::Resolver& r) override;
  void OnCollect() override;

 private:
  std::string eventToAchieve;  // authored
  bool achieveEventJustOnce = true;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
