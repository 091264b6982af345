/*
 * Plays the reactions of two characters around the base behaviour. Their begins set a walk or a
 * rest pose and open the eyes; their sight handlers close the eyes, wait for the reaction to end
 * and only then answer the SeePlayer row. The walker's fright can also be started from outside
 * through GetScared, so the flag it sets is shared by both routes.
 */
#include "ai/behaviours/NPCBehaviours.h"

#include "ai/animation/IEnemyAnimator.h"
#include "core/services/INoiseManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Engine::Task<> NPCGoToCheckLocationBehaviour::BeginBehaviour(IEnemyAnimator* animator,
                                                             Engine::CancellationToken token) {
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  if (enemyAnimator) enemyAnimator->StartWalking(false);
  OnOpenEyes.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<State> NPCGoToCheckLocationBehaviour::DoOnTargetReached(Engine::CancellationToken token) {
  // Without a stored destination no position is raised and the eyes stay as they are.
  if (Engine::Transform* next = nextDestination.Get()) {
    OnTargetNewPositionFound.Raise(next->Position());
    OnOpenEyes.Raise();
  }
  return EnemyBehaviour::DoOnTargetReached(token);
}

Engine::Task<> NPCGoToCheckLocationBehaviour::GetScared(Engine::CancellationToken token) {
  // A sight of the player during a running fright therefore gets its answer without waiting for
  // the reaction to end.
  if (gettingScared) co_return;
  gettingScared = true;
  if (enemyAnimator) {
    try {
      Engine::Task<> reaction = enemyAnimator->SeePlayerReaction(token);
      co_await reaction;
    } catch (const Engine::OperationCanceled&) {
      // Left set, the flag would make every later fright end at once.
      gettingScared = false;
      throw;
    }
    // A destroyed character returns here before the flag or any other member is touched.
    if (IsDestroyed()) co_return;
  }
  gettingScared = false;
}

Engine::Task<State> NPCGoToCheckLocationBehaviour::DoOnSeePlayer(Engine::CancellationToken token) {
  OnCloseEyes.Raise();
  Engine::Task<> fright = GetScared(token);
  co_await fright;
  co_return GetNextState(IA::Transition::SeePlayer);
}

void NPCRestBehaviour::Inject(Engine::Resolver& resolver) { noiseManager = resolver.TryResolve<Audio::INoiseManager>(); }

Engine::Task<> NPCRestBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) {
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  if (enemyAnimator) enemyAnimator->Rest();
  OnOpenEyes.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<State> NPCRestBehaviour::DoOnSeePlayer(Engine::CancellationToken) {
  OnCloseEyes.Raise();
  // Without an animator there is nothing to wait for and the noise follows at once.
  if (enemyAnimator) {
    Engine::Task<bool> scare =
        enemyAnimator->StopAtTransformAndPlayCustomAnimation(&transform(), scareRestingClips, true, 0.0f);
    co_await scare;
    // Destroyed during the scare, the character answers with Rest and raises no noise.
    if (IsDestroyed()) co_return MyState();
  }
  // Raised only after the clips, so the alarm comes as late as they are long.
  if (noiseManager) noiseManager->AddNoise(transform().Position(), Audio::NoiseIntensity::Alarm);
  co_return GetNextState(IA::Transition::SeePlayer);
}

void NPCRestBehaviour::Reflect(Engine::TypeBuilder<NPCRestBehaviour>& t) {
  t.Field("scareRestingClips", &NPCRestBehaviour::scareRestingClips);
}

BRASK_REGISTER_COMPONENT(NPCGoToCheckLocationBehaviour);
BRASK_REGISTER_COMPONENT(NPCRestBehaviour);

}  // namespace Orvalis::Game::IA
