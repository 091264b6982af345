#pragma once
// Achieves its named event at each of its item's contacts; with achieveEventJustOnce only while the
// event is not achieved.

#include <string>

#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCollision>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  std::string eventToAchieveOnCollisionName;  // authored
  bool achieveEventJustOnce = true;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
