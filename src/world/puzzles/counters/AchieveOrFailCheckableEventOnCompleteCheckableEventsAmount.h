#pragma once
// A fill code: on every fill of the fillable on its object, the counts of its fill events, in
// list order and in decimal, are compared with the code of `passwordID`; a match achieves the
// event when it is not achieved yet. It never fails the event, and emptying is not evaluated, so a
// code reached and then passed keeps its event achieved. A code id without a code never matches.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Interaction {
class IFillable;
class IPasswordsProvider;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Environment {

class AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveOrFailCheckableEventOnCompleteCheckableEventsAmount>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnDestroy() override { fill = {}; }

 private:
  void OnFill();

  // Authored fields.
  std::string eventToAchieveOrFailName;
  std::string passwordID;

  Interaction::IFillable* fillable = nullptr;                                    // on the own object
  Interaction::IPasswordsProvider* passwordsProvider = nullptr;                  // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription fill;
};

}  // namespace Orvalis::Game::Environment
