#pragma once
// A serial set: each use of its object's interactable uses one still-enabled member, drawn at
// random, until none is left. The use of the last member first hides `objectToUnactiveWhenAll`
// and, when that member answers true, achieves `achieveEventOnRunOutOfInteractables`; a last
// member that refuses (an unmet condition) shows the marker again and achieves nothing. A use
// with no member enabled does nothing. The set shrinks only through the members' own disable
// options. A rewarded video watched from `rewardedVideoEvent` restores the set: the marker is
// shown, every member is restored (its object's IRestorer) and enabled, and the event is failed.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "responses/OnInteract.h"
#include "world/puzzles/IRestorer.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Interaction {
class Interactable;
class IRewardedVideoButton;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Puzzles {

class InteractableSerialSetManager final : public Interaction::OnInteract, public IRestorer {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableSerialSetManager>& t);
  void Inject(Engine::Resolver& resolver) override;

  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  void Restore() override;

 protected:
  void Awake() override;

 private:
  void SetMarkerActive(bool active);

  // Authored fields.
  Engine::Ref<Engine::GameObject> objectToUnactiveWhenAll;
  std::vector<Engine::Ref<Interaction::Interactable>> interactables;
  Engine::Ref<Interaction::IRewardedVideoButton> rewardedVideoEvent;
  std::string achieveEventOnRunOutOfInteractables;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription rewardedVideoShown;
};

}  // namespace Orvalis::Game::Puzzles
