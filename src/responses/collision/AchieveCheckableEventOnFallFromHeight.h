#pragma once
// Judges each contact by the fall since its item's last drop: more than heightNeeded units down
// achieves the success event (once, with achieveEventJustOnce); more than 2 units down but not enough
// achieves the failed event; anything else, or a contact above the drop height, nothing.

#include <string>

#include "platform/core/Event.h"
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

class AchieveCheckableEventOnFallFromHeight final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnFallFromHeight>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnCollision(const Engine::Collision& collision) override;

 protected:
  void Start() override;

 private:
  Engine::Subscription onDrop;
  std::string eventToAchieveOnCollisionName;  // authored
  std::string eventToAchieveOnCollisionFailedName;  // authored
  bool achieveEventJustOnce = true;  // authored
  float heightNeeded = 4.0f;  // authored
  float droppedY = 0.0f;  // own
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
