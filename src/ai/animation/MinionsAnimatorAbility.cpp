/*
 * Runs a minion's reaction to seeing the player and lets it walk only while it is alive. The
 * reaction filters its clips through ClipPlays, waits each one out in PlayClip, then makes the
 * noise, resumes an interrupted clip and hands over to StartWalking. The flag
 * seePlayerReactionPlaying spans the run, so an overlapping call returns at once. Life and the
 * player's state are read again after the waits because either can change meanwhile. The sound
 * methods stand apart and are reached by name from animation events.
 */
#include "ai/animation/MinionsAnimatorAbility.h"

#include "ai/damage/IKillable.h"
#include "core/data/ISettings.h"
#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void MinionsAnimatorAbility::Inject(Engine::Resolver& resolver) {
  EnemyAnimatorAbility::Inject(resolver);
  Inject(resolver.TryResolve<Audio::INoiseManager>(), resolver.TryResolve<Data::ISettings>());
}

// An object without an IKillable counts as dead, so such a minion neither walks nor plays reaction
// clips.
bool MinionsAnimatorAbility::MinionAlive() const {
  const IKillable* life = GetComponent<IKillable>();
  return life && life->IsAlive();
}

void MinionsAnimatorAbility::StartWalking(bool run) {
  if (MinionAlive() && !Disabled()) EnemyAnimatorAbility::StartWalking(run);
}

void MinionsAnimatorAbility::StartWalking() {
  if (MinionAlive() && !Disabled()) EnemyAnimatorAbility::StartWalking();
}

// With 2 clips and the conditions "" and "armed", clip 0 plays regardless and clip 1 only while
// "armed" is true; with 2 clips and 1 condition both play. A named condition fails when there is
// no animator.
bool MinionsAnimatorAbility::ClipPlays(size_t index) const {
  if (clipConditions.size() != seePlayerReactionClips.size()) return true;
  const std::string& condition = clipConditions[index];
  if (condition.empty()) return true;
  Engine::Animator* a = Animator();
  return a && a->GetBool(condition);
}

// The wait, not the animator, decides how long a clip lasts: it runs for the clip's length even
// when no animator shows it. A null clip takes no time.
Engine::Task<> MinionsAnimatorAbility::PlayClip(const std::shared_ptr<Engine::AnimationClip>& clip,
                                                Engine::CancellationToken token) {
  if (!clip) co_return;
  if (Engine::Animator* a = Animator()) a->CrossFade(clip->Name(), 0.2f);
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(clip->Length()), token);
  co_await wait;
}

Engine::Task<> MinionsAnimatorAbility::SeePlayerReaction(Engine::CancellationToken token) {
  if (InteractingWithPlayer() || seePlayerReactionPlaying) co_return;
  seePlayerReactionPlaying = true;
  // Taken before the reaction's own clips start; the shared pointer keeps the clip alive across
  // the waits until it is replayed.
  std::shared_ptr<Engine::AnimationClip> interrupted = playingClip ? currentClip : nullptr;
  for (size_t i = 0; i < seePlayerReactionClips.size() && PlayerAlive() && MinionAlive(); ++i) {
    StopWalker();
    if (!ClipPlays(i)) continue;
    Engine::Task<> clip = PlayClip(seePlayerReactionClips[i], token);
    co_await clip;
    if (IsDestroyed()) co_return;
  }
  // Missing settings count as not Ghost, so the noise is still made.
  if (noiseManager && !(settings && settings->DifficultyMode() == Data::DifficultyMode::Ghost))
    noiseManager->AddNoise(transform().Position(), Audio::NoiseIntensity::Alarm);
  if (interrupted && MinionAlive()) {
    Engine::Task<> resumed = PlayClip(interrupted, token);
    co_await resumed;
    if (IsDestroyed()) co_return;
  }
  Engine::Animator* a = Animator();
  if (!InteractingWithPlayer() && PlayerAlive() && MinionAlive() && !(a && a->GetBool("attacking")))
    StartWalking(runWhenSeePlayer);
  // Raised while the flag is still set, so a handler that asks for another reaction here gets
  // none.
  seeplayerReactionEnds.Raise();
  seePlayerReactionPlaying = false;
}

void MinionsAnimatorAbility::AnimationHitPlayerSound() {
  if (audioProvider) audioProvider->Play3DSoundAtPosition(hitPlayerSoundName, transform().Position());
}

void MinionsAnimatorAbility::FallSound() {
  if (!audioProvider) return;
  // Stopping comes first; the other way round it would cut off the fall sound as well.
  audioProvider->StopAll3DSoundOfTransform(&transform());
  audioProvider->Play3DSoundAtTransform("ChickenFall", &transform());
}

void MinionsAnimatorAbility::Reflect(Engine::TypeBuilder<MinionsAnimatorAbility>& t) {
  t.Base<EnemyAnimatorAbility>()
      .Field("seePlayerReactionClips", &MinionsAnimatorAbility::seePlayerReactionClips)
      .Field("clipConditions", &MinionsAnimatorAbility::clipConditions)
      .Field("runWhenSeePlayer", &MinionsAnimatorAbility::runWhenSeePlayer)
      .Field("hitPlayerSoundName", &MinionsAnimatorAbility::hitPlayerSoundName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(MinionsAnimatorAbility);

namespace {
// Exists to run the registrations during static initialization; the value itself carries nothing.
const bool registered = [] {
  Engine::AnimationEvents::Register<MinionsAnimatorAbility>("AnimationHitPlayerSound",
                                                            &MinionsAnimatorAbility::AnimationHitPlayerSound);
  Engine::AnimationEvents::Register<MinionsAnimatorAbility>("FallSound", &MinionsAnimatorAbility::FallSound);
  return true;
}();
}  // namespace

}  // namespace Orvalis::Game::IA
