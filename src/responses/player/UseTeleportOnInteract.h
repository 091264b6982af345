#pragma once
// Enters its teleport zone for the player when its object is used, as walking into the zone does:
// the teleport zones controller decides whether and where the player goes and runs the teleport
// without this response waiting for it. Nothing without a zone.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::IA {
class ILocationTrigger;
}
namespace Orvalis::Game::Environment {
class ITeleportZonesController;
}

namespace Orvalis::Game::Interaction {

class UseTeleportOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<UseTeleportOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<IA::ILocationTrigger> teleportZone;  // authored
  Environment::ITeleportZonesController* teleportZonesController = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
