#pragma once
// Holds its event while its item is in the hand: achieved on a grab, failed on a drop and when the
// item is consumed.

#include <string>

#include "platform/core/Component.h"
#include "responses/IOnConsume.h"
#include "responses/IOnDrop.h"
#include "responses/IOnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class CheckableEventOnGrabDrop final : public Engine::Component, public IOnGrab, public IOnDrop, public IOnConsume {
 public:
  static void Reflect(Engine::TypeBuilder<CheckableEventOnGrabDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnGrab() override;
  void DoOnDrop() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}
  void DoOnConsume() override;

 private:
  std::string eventToAchieveIfObjectOnHand;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
