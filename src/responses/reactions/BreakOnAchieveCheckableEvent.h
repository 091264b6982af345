#pragma once
// Each time its event is achieved: switches objectToEnable on and objectToDisable off, releases its
// pieces as a breaking item does (without a push), then, as asked, disables the interactable of its
// object and switches the object off.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class GameObject;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class BreakOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<BreakOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  std::string eventToCheckName;  // authored
  Engine::Ref<Engine::GameObject> objectToEnable;  // authored
  Engine::Ref<Engine::GameObject> objectToDisable;  // authored
  std::vector<Engine::Ref<Engine::GameObject>> break_pieces;  // authored
  bool searchPiecesInChild = false;  // authored
  bool disableInteraction = false;  // authored
  bool disableOnBreak = false;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
