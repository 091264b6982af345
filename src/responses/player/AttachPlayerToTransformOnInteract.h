#pragma once
// A carrier the player rides: a use attaches the player to transformToAttach (the player moves with
// it, its controller's collider off, the movement control hidden, any hint zone's exit run) until
// FreePlayer leaves the player elsewhere. At game end the player's parent comes back; so does the
// collider.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "responses/IPlayerTransporter.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Transform;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IGameMovementInputView;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::Interaction {

class AttachPlayerToTransformOnInteract final : public OnInteract, public IPlayerTransporter {
 public:
  static void Reflect(Engine::TypeBuilder<AttachPlayerToTransformOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  bool TransportingPlayer() const override { return transportingPlayer; }
  void SetTransportingPlayer(bool value) override { transportingPlayer = value; }
  Engine::Task<> BeginTransport(Engine::Transform* transformToAttachPlayer, Engine::CancellationToken token) override;
  void FreePlayer(Engine::Transform* transformWhereLeavePlayer) override;
  void RecoverPlayerParent();

 private:
  Input::IGameMovementInputView* MovementView() const;
  void SwitchControllerCollider(bool on);
  Engine::Ref<Engine::Transform> transformToAttach;  // authored
  Player::IPlayer* player = nullptr;  // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  IGameRestarter* gameRestarter = nullptr;  // injected
  bool transportingPlayer = false;  // own
  Engine::Ref<Engine::Transform> parent;  // own
  Engine::Subscription onEndGame;
};

}  // namespace Orvalis::Game::Interaction
