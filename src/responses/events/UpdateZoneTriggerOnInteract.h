#pragma once
// Makes its zone rebuild its waypoint lists from the active waypoints below it when its object is
// used.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::IA {
class ILocationTrigger;
}

namespace Orvalis::Game::Interaction {

class UpdateZoneTriggerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<UpdateZoneTriggerOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<IA::ILocationTrigger> zoneTrigger;  // authored
};

}  // namespace Orvalis::Game::Interaction
