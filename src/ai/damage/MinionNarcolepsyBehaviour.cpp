/*
 * Runs a repeating countdown that sends a minion to sleep through its EnemyTemporarilyDisabler.
 * StartNarcolepsy and StopNarcolepsy only switch the countdown on and off, and Update does the
 * counting and triggers the sleep. After that the countdown stays off until an event or the
 * component's enabling starts it again, so the sleep itself is not counted as waking time.
 */
#include "ai/damage/MinionNarcolepsyBehaviour.h"

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/damage/EnemyTemporarilyDisabler.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "flow/progress/IGameProgressService.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void MinionNarcolepsyBehaviour::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<IGameProgressService>(), resolver.TryResolve<Utils::ICancellationTokenProvider>());
}

void MinionNarcolepsyBehaviour::Inject(IGameProgressService* progress, Utils::ICancellationTokenProvider* tokens) {
  gameProgress = progress;
  ctProvider = tokens;
}

// Has to run before Start, which hooks the AI events of the disabler that is set at that moment.
void MinionNarcolepsyBehaviour::Set(std::shared_ptr<Engine::AnimationClip> clip, float sleep, float between,
                                    EnemyAnimatorAbility* animator, EnemyDisabler* disabler,
                                    EnemyTemporarilyDisabler* temporarily) {
  narcolepsyClip = std::move(clip);
  sleepTime = sleep;
  timeBetweenSleep = between;
  enemyAnimatorAbility = animator;
  enemyDisabler = disabler;
  enemyTemporarilyDisabler = temporarily;
}

// Needs the injected progress service as well, since without it a new life does not restart the
// countdown. The subscriptions are kept in fields because their handlers use this component.
void MinionNarcolepsyBehaviour::Start() {
  if (EnemyDisabler* disabler = enemyDisabler.Get()) {
    disableAI = disabler->OnDisableAI.Add([this] { StopNarcolepsy(); });
    enableAI = disabler->OnEnableAI.Add([this] { StartNarcolepsy(); });
  }
  if (gameProgress) newLife = gameProgress->OnNewLifeStarts.Add([this] { StartNarcolepsy(); });
  StartNarcolepsy();
}

void MinionNarcolepsyBehaviour::OnEnable() { StartNarcolepsy(); }

// Starts over instead of resuming: with the default 60 s, a minion stopped with 5 s left waits the
// full 60 s again. Repeated calls are harmless, as they just reset the same two fields.
void MinionNarcolepsyBehaviour::StartNarcolepsy() {
  narcolepsy = true;
  nextSleepTime = timeBetweenSleep;
}

void MinionNarcolepsyBehaviour::Update() {
  if (!narcolepsy) return;
  nextSleepTime -= Engine::Time::DeltaTime();
  if (nextSleepTime > 0.0f) return;
  // Cleared before the sleep begins, so one countdown leads to one sleep. With 0.01 s left, a 0.02
  // s frame gives -0.01 and triggers it; exactly 0 does so too.
  narcolepsy = false;
  EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get();
  // The clip's name serves as the state name, so the animator needs a state called the same.
  // Without an animator or clip the minion is still disabled, just without the fade.
  if (Engine::Animator* animator = ability ? ability->Animator() : nullptr; animator && narcolepsyClip)
    animator->CrossFade(narcolepsyClip->Name(), 0.1f);
  if (EnemyTemporarilyDisabler* disabler = enemyTemporarilyDisabler.Get())
    disabler->DisableTemp(sleepTime, ctProvider ? ctProvider->GetToken() : Engine::CancellationToken{}).Forget();
}

void MinionNarcolepsyBehaviour::Reflect(Engine::TypeBuilder<MinionNarcolepsyBehaviour>& t) {
  t.Field("narcolepsyClip", &MinionNarcolepsyBehaviour::narcolepsyClip)
      .Field("sleepTime", &MinionNarcolepsyBehaviour::sleepTime)
      .Field("timeBetweenSleep", &MinionNarcolepsyBehaviour::timeBetweenSleep)
      .Field("enemyAnimatorAbility", &MinionNarcolepsyBehaviour::enemyAnimatorAbility)
      .Field("enemyDisabler", &MinionNarcolepsyBehaviour::enemyDisabler)
      .Field("enemyTemporarilyDisabler", &MinionNarcolepsyBehaviour::enemyTemporarilyDisabler);
}

BRASK_REGISTER_COMPONENT(MinionNarcolepsyBehaviour);

}  // namespace Orvalis::Game::IA
