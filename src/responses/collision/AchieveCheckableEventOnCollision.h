#pragma once
// Achieves a named checkable event on each reported contact of its item; with
// achieveEventJustOnce, only while the event is not achieved.
#include <string>

#include "responses/collision/OnCollision.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCollision>& t);
  void Inject(Engine::Resolver& resolver) override;
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  std::string eventToAchieveOnCollisionName;
  bool achieveEventJustOnce = true;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
