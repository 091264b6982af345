/*
 * Drives an enemy's animator and walker together, so that movement, animation state and physics
 * body change in step. Init supplies the walker and the life check that later calls consult;
 * Update then mirrors the walker's speed into "walkSpeed". The stop methods halt the walker and
 * raise their own events, and the start methods refuse a dead or disabled enemy. Timed sequences
 * are coroutines that share the sight reaction's flag: while it is set, custom clips give up.
 * Animation events call back into the hit, catch, sound and death methods.
 */
#include "ai/animation/EnemyAnimatorAbility.h"

#include "ai/damage/IKillable.h"
#include "ai/movement/IEnemyWalker.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void EnemyAnimatorAbility::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Audio::IAudioProvider>(),
         resolver.TryResolve<Utils::ITimeAdapter>(), resolver.TryResolve<Utils::ICancellationTokenProvider>());
}

// The sight reaction, getting up and custom clips wait through the time adapter, so it has to be
// set before they run. Player, audio and token provider may be null: their uses test for it.
void EnemyAnimatorAbility::Inject(Player::IPlayer* p, Audio::IAudioProvider* audio, Utils::ITimeAdapter* time,
                                  Utils::ICancellationTokenProvider* tokens) {
  player = p;
  audioProvider = audio;
  timeAdapter = time;
  ctProvider = tokens;
}

// The life check comes from Init; before that, or on an enemy without an IKillable, the enemy
// counts as not dead. A missing player, by contrast, counts as not alive, so StartWalking(run)
// refuses without one.
bool EnemyAnimatorAbility::EnemyDead() const { return killable && !killable->IsAlive(); }
bool EnemyAnimatorAbility::PlayerAlive() const { return player && player->Alive(); }

void EnemyAnimatorAbility::StopWalker() {
  if (enemyWalker) enemyWalker->StopAbility();
}

// Sleep turns both off and the StartWalking methods turn both on. GetUp does not use this, because
// it needs the agent back before the collider.
void EnemyAnimatorAbility::SwitchBodyAndAgent(bool on) {
  if (auto* collider = enemyCapsuleCollider.Get()) collider->SetEnabled(on);
  if (auto* agent = GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(on);
}

void EnemyAnimatorAbility::Update() {
  Engine::Animator* a = animator.Get();
  if (!a) return;
  const float speed = enemyWalker ? enemyWalker->Speed() : 0.0f;
  // The authored factor scales the frame time given to the damping: with 0.5 and a frame of 0.02 s
  // the step is 0.01 s, so the parameter follows the walker's speed more slowly. Without a walker
  // the target is 0.
  a->SetFloat("walkSpeed", speed, dampTimeForAnimator, dampDeltaTimeForAnimator * Engine::Time::DeltaTime());
}

void EnemyAnimatorAbility::Init(IEnemyWalker* walker) {
  // The first walker is kept: a second Init ignores its argument and leaves "crouch" as it is, but
  // still looks up the life check again and resets running, "attacking" and "isAlive".
  if (!enemyWalker) {
    enemyWalker = walker;
    if (auto* a = animator.Get()) a->SetBool("crouch", false);
  }
  killable = GetComponent<IKillable>();
  running = false;
  if (auto* a = animator.Get()) {
    a->SetBool("attacking", false);
    a->SetBool("isAlive", true);
  }
}

void EnemyAnimatorAbility::StopWalking() {
  Engine::Animator* a = animator.Get();
  if (a) {
    a->SetBool("attacking", false);
    a->SetFloat("walkSpeed", 0.0f);
  }
  StopWalker();
  // The animator and walker are stopped even for a dead or disabled enemy; just the announcement
  // is withheld.
  if (EnemyDead() || disabled || (a && !a->GetBool("isAlive"))) return;
  OnStopWalking.Raise();
}

void EnemyAnimatorAbility::StopOnSeePlayer() {
  if (auto* a = animator.Get()) a->SetFloat("walkSpeed", 0.0f);
  StopWalker();
  OnStopWhenSeePlayer.Raise();
}

void EnemyAnimatorAbility::StopToInteract() {
  if (auto* a = animator.Get()) a->SetFloat("walkSpeed", 0.0f);
  StopWalker();
  OnStopToInteract.Raise();
}

void EnemyAnimatorAbility::StartWalking(bool run) {
  // Unlike the overload without arguments, this one also needs a living player, and it stores run,
  // which that overload later reuses to resume at the same pace.
  if (EnemyDead() || !PlayerAlive() || disabled) return;
  running = run;
  SwitchBodyAndAgent(true);
  if (enemyWalker) enemyWalker->BeginAbility(run);
}

void EnemyAnimatorAbility::StartWalking() {
  if (EnemyDead() || !enemyWalker || disabled) return;
  enemyWalker->BeginAbility(running);
  SwitchBodyAndAgent(true);
}

Engine::Task<> EnemyAnimatorAbility::SeePlayerReaction(Engine::CancellationToken token) {
  Engine::Animator* a = animator.Get();
  // A crouching enemy skips the reaction altogether: no stop, no wait and no
  // seeplayerReactionEnds, so a caller cannot count on that event.
  if (a && a->GetBool("crouch")) co_return;
  // Set before the stop events go out, so that a handler which tries to start a custom clip is
  // already refused.
  seePlayerReactionPlaying = true;
  StopOnSeePlayer();
  // StopOnSeePlayer is virtual; this stop holds even if an override leaves the walker going.
  StopWalker();
  try {
    co_await timeAdapter->Delay(1000, token);
  } catch (const Engine::OperationCanceled&) {
    // Left set, the flag would refuse every later custom animation of this enemy.
    seePlayerReactionPlaying = false;
    // The awaiting caller gets the cancellation; the chase is not started and
    // seeplayerReactionEnds is not raised.
    throw;
  }
  if (IsDestroyed()) co_return;
  // Both lives are asked again because either may have ended during the wait.
  if (PlayerAlive() && !EnemyDead()) {
    running = true;
    StartWalking(true);
  }
  if (EnemyDead()) StopWalker();
  // Cleared before the event, so that its handlers can start custom clips at once.
  seePlayerReactionPlaying = false;
  seeplayerReactionEnds.Raise();
}

void EnemyAnimatorAbility::Sleep() {
  Engine::Animator* a = animator.Get();
  // This reads the animator's damped parameter, not the walker's speed, so it can still be above 0
  // just after the walker has stopped. StopWalking writes 0 directly.
  if (a && a->GetFloat("walkSpeed") > 0.0f) {
    Engine::Debug::Log("ha intentado dormir cuando esta andando...");
    return;
  }
  SwitchBodyAndAgent(false);
  StopWalker();
  if (a) {
    a->CrossFade("Sleep", 0.0f);
    a->SetInteger("Nervous", 0);
  }
}

void EnemyAnimatorAbility::PlayCatchAnimation() {
  OnTryCatchPlayer.Raise();
  Engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetBool("attacking", true);
  // Climbing wins over crouching when both are set. "attacking" stays true after the clip until
  // StopWalking or Init clears it.
  if (a->GetBool("climb")) a->Play("AttackClimbing");
  else if (a->GetBool("crouch")) a->Play("CrouchAttack");
  else a->Play("Attack");
}

void EnemyAnimatorAbility::OnFinishCatch() {
  if (PlayerAlive()) player->Free();
}

Engine::Task<> EnemyAnimatorAbility::GetUp(Engine::CancellationToken token) {
  StopWalker();
  if (auto* a = animator.Get()) a->CrossFade("GetUp", 0.2f);
  // Without a clip the wait is 0 seconds. A cancelled wait leaves by exception, so the agent,
  // walker and collider below are then not switched on.
  const double seconds = getUpClip ? getUpClip->Length() : 0.0;
  co_await timeAdapter->Delay(Utils::TimeSpan(seconds), token);
  if (IsDestroyed()) co_return;
  if (auto* agent = GetComponent<Engine::NavMeshAgent>()) {
    agent->SetEnabled(true);
    // The agent is put where the body now stands before it may move the transform again; the other
    // way round it could pull the enemy to its old position.
    agent->Warp(transform().Position());
    agent->SetUpdatePosition(true);
  }
  if (enemyWalker) enemyWalker->BeginAbility();
  if (auto* collider = enemyCapsuleCollider.Get()) collider->SetEnabled(true);
}

void EnemyAnimatorAbility::Rest() {
  if (auto* a = animator.Get()) a->CrossFade("Rest", 0.3f);
}

void EnemyAnimatorAbility::StartCrouching() {
  if (auto* a = animator.Get()) a->SetBool("crouch", true);
}

void EnemyAnimatorAbility::StopCrouching() {
  if (auto* a = animator.Get()) a->SetBool("crouch", false);
}

void EnemyAnimatorAbility::StartClimbing(bool climbUp) {
  Engine::Animator* a = animator.Get();
  if (!a) return;
  a->CrossFade("Climb", 0.2f);
  a->SetFloat("climbDirection", climbUp ? 1.0f : -1.0f);
  a->SetBool("climb", true);
}

void EnemyAnimatorAbility::StopClimbing() {
  if (auto* a = animator.Get()) a->SetBool("climb", false);
}

void EnemyAnimatorAbility::OnResurrect() {
  if (auto* a = animator.Get()) a->SetEnabled(true);
  if (auto* collider = enemyCapsuleCollider.Get()) collider->SetEnabled(true);
}

Engine::Task<bool> EnemyAnimatorAbility::PlayCustomAnimation(Clips clips, bool walk) {
  // The enemy's own transform as the stopping place means it plays where it stands; 0 seconds
  // means each clip runs for its own length.
  return StopAtTransformAndPlayCustomAnimation(&transform(), std::move(clips), walk, 0.0f);
}

Engine::Task<bool> EnemyAnimatorAbility::PlayCustomAnimation(Clips clips, bool walk, float seconds) {
  return StopAtTransformAndPlayCustomAnimation(&transform(), std::move(clips), walk, seconds);
}

// Clips are taken by value, so the coroutine owns the list across its waits. A false answer leaves
// the walker stopped; an empty list counts as played.
Engine::Task<bool> EnemyAnimatorAbility::StopAtTransformAndPlayCustomAnimation(Engine::Transform* stopAt, Clips clips,
                                                                               bool walk, float seconds) {
  StopWalker();
  if (seePlayerReactionPlaying) co_return false;
  if (enemyWalker && stopAt) {
    co_await enemyWalker->MoveToTransformSmooth(*stopAt);
    if (IsDestroyed()) co_return false;
  }
  for (const auto& clip : clips) {
    // Asked before each clip, since the sight reaction, death or disabling may come during the
    // previous wait.
    if (seePlayerReactionPlaying || EnemyDead() || disabled) co_return false;
    StopWalker();
    const float length = clip ? clip->Length() : 0.0f;
    if (auto* a = animator.Get(); a && clip) a->CrossFade(clip->Name(), 0.2f);
    currentClip = clip;
    playingClip = true;
    OnPlayCustomClip.Raise(length);
    // A nonzero seconds replaces the length of each clip, not of the list: clips of 1 s and 2 s
    // take 3 s with 0, but 10 s with 5. The event still reports 1 and 2. A null clip has length 0
    // and starts no animation.
    const double wait = seconds != 0.0f ? seconds : length;
    Engine::CancellationToken token = ctProvider ? ctProvider->GetToken() : Engine::CancellationToken{};
    co_await timeAdapter->Delay(Utils::TimeSpan(wait), token);
    if (IsDestroyed()) co_return false;
    playingClip = false;
  }
  if (seePlayerReactionPlaying || EnemyDead() || disabled) co_return false;
  if (walk && enemyWalker) enemyWalker->BeginAbility(false);
  co_return true;
}

void EnemyAnimatorAbility::HitPlayerSound() {
  if (audioProvider) audioProvider->PlaySound(hitSoundName);
}

void EnemyAnimatorAbility::PlaySound(const std::string& soundName) {
  if (audioProvider) audioProvider->Play3DSoundAtTransform(soundName, &transform());
}

void EnemyAnimatorAbility::AnimationOnHitPlayer() {
  if (player) player->GetHit();
}

void EnemyAnimatorAbility::AnimationOnCatchPlayer() {
  if (player) player->Catch(killPosition.Get(), followKillPositionOffset);
}

void EnemyAnimatorAbility::OnDie() {
  // The disabled animator holds the body until OnResurrect enables it again.
  if (auto* a = animator.Get()) a->SetEnabled(false);
  if (!dieSoundName.empty() && audioProvider) audioProvider->Play3DSoundAtTransform(dieSoundName, &transform());
}

void EnemyAnimatorAbility::Reflect(Engine::TypeBuilder<EnemyAnimatorAbility>& t) {
  t.Field("animator", &EnemyAnimatorAbility::animator)
      .Field("killPosition", &EnemyAnimatorAbility::killPosition)
      .Field("followKillPositionOffset", &EnemyAnimatorAbility::followKillPositionOffset)
      .Field("hitSoundName", &EnemyAnimatorAbility::hitSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("enemyCapsuleCollider", &EnemyAnimatorAbility::enemyCapsuleCollider)
      .Field("getUpClip", &EnemyAnimatorAbility::getUpClip)
      .Field("dampTimeForAnimator", &EnemyAnimatorAbility::dampTimeForAnimator)
      .Field("dampDeltaTimeForAnimator", &EnemyAnimatorAbility::dampDeltaTimeForAnimator)
      .Field("dieSoundName", &EnemyAnimatorAbility::dieSoundName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(EnemyAnimatorAbility);

namespace {
// The operations the enemy's clips call through their animation events.
const bool registered = [] {
  using A = EnemyAnimatorAbility;
  // Registration runs during static initialisation. Clips refer to these operations by the quoted
  // names, so a renamed method must keep its string.
  Engine::AnimationEvents::Register<A>("HitPlayerSound", &A::HitPlayerSound);
  Engine::AnimationEvents::Register<A>("PlaySound", &A::PlaySound);
  Engine::AnimationEvents::Register<A>("AnimationOnHitPlayer", &A::AnimationOnHitPlayer);
  Engine::AnimationEvents::Register<A>("AnimationOnCatchPlayer", &A::AnimationOnCatchPlayer);
  Engine::AnimationEvents::Register<A>("OnFinishCatch", &A::OnFinishCatch);
  Engine::AnimationEvents::Register<A>("OnDie", &A::OnDie);
  return true;
}();
}  // namespace

void EnemyAnimatorAbility::SetAnimator(Engine::Animator* value) { animator = value; }

}  // namespace Orvalis::Game::IA
