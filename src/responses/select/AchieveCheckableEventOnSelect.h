#pragma once
// Achieves a named checkable event each time its object is selected; with achieveEventJustOnce, only
// while the event is not achieved. Unselecting does nothing.

#include <string>

#include "responses/select/OnSelect.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventOnSelect final : public OnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnSelect>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnSelect(Engine::CancellationToken token) override;
  Engine::Task<> DoOnUnselect(Engine::CancellationToken token) override;

 private:
  std::string eventToAchieveOnSelectName;  // authored
  bool achieveEventJustOnce = true;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
