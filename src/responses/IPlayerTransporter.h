#pragma once
// A carrier the player rides: BeginTransport attaches the player to a transform, FreePlayer lets
// the player go at another. The level's transport triggers ask it and free the player.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Interaction {

class IPlayerTransporter {
 public:
  virtual ~IPlayerTransporter() = default;
  // True while it carries the player.
  virtual bool TransportingPlayer() const = 0;
  virtual void SetTransportingPlayer(bool value) = 0;
  // Attaches the player to the transform; nothing while it already carries the player.
  virtual Engine::Task<> BeginTransport(Engine::Transform* transformToAttachPlayer, Engine::CancellationToken token) = 0;
  // When transporting: puts the player at the transform, gives the player back their parent,
  // collider and movement controls, and stops transporting.
  virtual void FreePlayer(Engine::Transform* transformWhereLeavePlayer) = 0;
};

}  // namespace Orvalis::Game::Interaction
