/*
 * Runs a knock-back as a coroutine: it takes the permissions, awaits the player's own MoveTo, then
 * decides whether to give them back. The player comes from Start and the token source from Inject;
 * without a source the glide runs on a default token.
 */
#include "player/movement/ExternalMovesReceiver.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "player/Player.h"

namespace Orvalis::Game::Player {

void ExternalMovesReceiver::Inject(Engine::Resolver& resolver) {
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void ExternalMovesReceiver::Start() { player = GetComponentInParent<IPlayer>(true); }

Engine::Task<> ExternalMovesReceiver::ApplyMoveByDirection(float distance, float duration, glm::vec3 direction,
                                                           Engine::AnimationCurve curve) {
  // These checks come before anything is taken, so leaving early does not lock the player.
  if (!player || !player->PlayerMovement()) co_return;
  Engine::CharacterController* controller = player->PlayerMovement()->CharacterController();
  if (!controller) co_return;
  player->SetCanMove(false);
  player->SetCanLook(false);
  // The direction is not normalised, so its length scales the throw: from (5, 0, 0) with direction
  // (1, 0, 0) and distance 2 the target is (3, 0, 0), and with direction (2, 0, 0) it is (1, 0,
  // 0).
  const glm::vec3 target = controller->transform().Position() - direction * distance;
  Engine::CancellationToken token = ctProvider ? ctProvider->GetToken() : Engine::CancellationToken{};
  co_await player->MoveTo(target, duration, std::move(curve), token);
  // Time has passed during the await, so the component may be gone; this has to be tested before
  // its state is used again.
  if (IsDestroyed() || !player) co_return;
  // A catch, stun or death during the glide keeps the permissions it took.
  if (auto* real = dynamic_cast<Player*>(player); real && real->Restrained()) co_return;
  if (!player->Alive()) co_return;
  player->SetCanMove(true);
  player->SetCanLook(true);
}

void ExternalMovesReceiver::Reflect(Engine::TypeBuilder<ExternalMovesReceiver>&) {}

BRASK_REGISTER_COMPONENT(ExternalMovesReceiver);

}  // namespace Orvalis::Game::Player
