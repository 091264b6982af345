/*
 * Joins an engine component to the IOnConsume interface, so the consuming side can call
 * DoOnConsume without knowing this class; the event name is authored, and the provider pointer is
 * null until it is injected.
 */
#pragma once
// Achieves its named event when its item is consumed.

#include <string>

#include "platform/core/Component.h"
#include "responses/IOnConsume.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveEventOnConsume final : public Engine::Component, public IOnConsume {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveEventOnConsume>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnConsume() override;

 private:
  std::string achieveEventName;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
