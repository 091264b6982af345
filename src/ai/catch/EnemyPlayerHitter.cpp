/*
 * Runs the enemy's lethal attack on the player as one coroutine. KillPlayer first takes control
 * from the player, then places the enemy, starts the attack animation and the jump scare side by
 * side, and waits. Climbing is asked on both sides of the wait: before it to decide whether the
 * enemy turns to the camera, after it whether the climb has to be ended.
 */
#include "ai/catch/EnemyPlayerHitter.h"

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/movement/IEnemyWalker.h"
#include "core/utils/ITimeAdapter.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Game::IA {

void EnemyPlayerHitter::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Input::IGameInputControllerManager>(),
         resolver.TryResolve<Utils::ITimeAdapter>());
}

void EnemyPlayerHitter::Inject(Player::IPlayer* p, Input::IGameInputControllerManager* input,
                               Utils::ITimeAdapter* time) {
  player = p;
  gameInputControllerManager = input;
  timeAdapter = time;
}

void EnemyPlayerHitter::SetAnimatorAbility(EnemyAnimatorAbility* value) { enemyAnimatorAbility = value; }

bool EnemyPlayerHitter::Climbing() const {
  EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get();
  Engine::Animator* animator = ability ? ability->Animator() : nullptr;
  return animator && animator->GetBool("climb");
}

void EnemyPlayerHitter::PlayAttackAnimation() {
  EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get();
  Engine::Animator* animator = ability ? ability->Animator() : nullptr;
  if (!animator) return;
  // The order ranks the postures: climbing wins over crouching when both flags are set, and with
  // no player known and neither flag set the last branch plays.
  if (animator->GetBool("climb")) animator->Play("AttackClimbing");
  else if (animator->GetBool("crouch")) animator->CrossFade("CrouchAttack", 0.1f);
  else if (player && (player->IsStanding() || player->CanStandup())) animator->CrossFade("Attack", 0.1f);
  else animator->CrossFade("DownAttack", 0.1f);
}

Engine::Task<> EnemyPlayerHitter::KillPlayer(glm::vec3, Engine::CancellationToken token) {
  if (!player || !player->Alive()) co_return;
  if (auto* selector = player->ItemsSelector()) selector->Stop();
  // The hide gets a token of its own, so cancelling the kill does not cancel it.
  if (gameInputControllerManager)
    if (auto* scheme = gameInputControllerManager->GameInputController())
      if (auto* pause = scheme->PauseGameInputView()) pause->Hide(Engine::CancellationToken()).Forget();
  // Movement and look both stay off when this method ends; nothing here gives them back.
  player->SetCanMove(false);
  player->SetCanLook(false);
  if (!Climbing())
    if (auto* camera = player->PlayerCamera())
      if (Engine::Transform* view = camera->Transform()) {
        glm::vec3 facing = view->Position();
        // Taking the enemy's own height keeps the turn level: with the camera at 1.7 and the enemy
        // at 0, it looks at a point at height 0 and does not tilt.
        facing.y = transform().Position().y;
        transform().LookAt(facing);
      }
  if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get())
    if (IEnemyWalker* walker = ability->EnemyWalker()) walker->StopAbility();
  PlayAttackAnimation();
  // Not awaited, so the delay below runs alongside the jump scare and not after it.
  player->JumpScare(transform().Position(), token).Forget();
  if (timeAdapter) {
    Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(2.7), token);
    co_await wait;
    // The component may have been destroyed during the wait, so this check comes before its
    // members are used again.
    if (IsDestroyed()) co_return;
  }
  if (Climbing())
    if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get()) ability->StopClimbing();
}

void EnemyPlayerHitter::Reflect(Engine::TypeBuilder<EnemyPlayerHitter>& t) {
  t.Field("enemyAnimatorAbility", &EnemyPlayerHitter::enemyAnimatorAbility);
}

BRASK_REGISTER_COMPONENT(EnemyPlayerHitter);

}  // namespace Orvalis::Game::IA
