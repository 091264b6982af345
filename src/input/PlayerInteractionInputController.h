#pragma once
// Keeps the interaction controls in step with the player's hands: the selected object's name, the
// interact button with the object's icon (or the default icon) while an object with an
// interactable is selected, the drop button while a droppable item is held. It fills the items
// interactor's current interactable and grabbable from the selection, does nothing while a grab or
// drop runs, and hides the controls when the player is caught. Attached to a player once; a later
// Init with the same player only replaces the token.
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Interaction {
class IGrabbable;
}

namespace Orvalis::Game::Input {

class IGameInputControllerManager;

class PlayerInteractionInputController final : public Engine::Component {
 public:
  void Init(Player::IPlayer* player, Engine::CancellationToken token);
  // The interact button at once, then starts hiding the name.
  Engine::Task<> HideItemInfoView(Engine::CancellationToken token);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerInteractionInputController>& t);

 private:
  void HideControls();
  void DoOnItemGrabbed(Interaction::IGrabbable* item);
  void DoOnItemDropped();
  void DoOnItemUnselected();
  Engine::Task<> DoOnItemSelected();

  Engine::Sprite interactionDefaultIcon;
  Engine::CancellationToken ct;
  Player::IPlayer* player = nullptr;
  IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Engine::Subscriptions handlers;  // on the player; they die with this component
};

}  // namespace Orvalis::Game::Input
