#pragma once
// Achieves its event once, when a contact begins on its object with something tagged requiredTag;
// other tags are written to the developer log.

#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
struct Collision;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventByTagOnCollision final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventByTagOnCollision>& t);
  void Inject(Engine::Resolver& r) override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  std::string requiredTag;  // authored
  std::string eventToAchieveOnCollision;  // authored
  bool done = false;  // own
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
