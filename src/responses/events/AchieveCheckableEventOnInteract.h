#pragma once
// Achieves its named checkable event when its object is used; with achieveEventJustOnce only while the
// event is not achieved yet.

#include <string>

#include "responses/OnInteract.h"
#include "responses/events/IAchieveEventConfigurable.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventOnInteract final : public OnInteract, public IAchieveEventConfigurable {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  void SetEventToAchieveName(const std::string& value) override { eventToAchieveOnInteractName = value; }

 private:
  std::string eventToAchieveOnInteractName;  // authored
  bool achieveEventJustOnce = true;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
