/*
 * Plays enemy voices and effects in answer to chase, patrol, hearing, shock, catch, search, zone,
 * rest and disabling events. Inject fetches the services and must come first, because the handlers
 * dereference them. Start then finds the event source, on the object or its parents or through a
 * configured reference, and subscribes; a component whose source is missing stays silent. Most
 * handlers go through PlayRandomSound, which rolls the chance, picks a name and plays it. Sounds
 * that may have to be stopped keep their name, as stopping works by name and transform, and two
 * components repeat sounds on a timer in Update.
 */
#include "ai/reactions/SoundReactions.h"

#include <glm/geometric.hpp>

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "ai/catch/EnemyPlayerKiller.h"
#include "ai/damage/EnemyTemporarilyDisabler.h"
#include "ai/damage/IDeactivatable.h"
#include "ai/damage/IKillable.h"
#include "ai/reactions/EnemyPlayerOnMyZoneBehaviour.h"
#include "ai/reactions/RandomPick.h"
#include "ai/senses/IEnemyListenNoiseAbility.h"
#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Game::IA {

namespace {

// Switched off (a hit, a temporary disabling) or dead.
bool Silenced(const IDeactivatable* deactivatable, const IKillable* killable) {
  // A missing component does not silence: an enemy with neither of them may always speak.
  return (deactivatable && deactivatable->Disabled()) || (killable && !killable->IsAlive());
}

}  // namespace

// Returns the name that was played, or null when the chance failed or the list is empty. The
// pointer leads into names, so it holds only while that list is unchanged; callers that need the
// name later store it.
const std::string* PlayRandomSound(Engine::Component& self, Audio::IAudioProvider& audio,
                                   const std::vector<std::string>& names, float probability, SoundWay way) {
  // The chance comes before the pick, so a failed roll neither draws a name nor warns about an
  // empty list. With a probability of 0.3 a roll of 0.25 goes on and one of 0.3 does not.
  if (!PassesChance(probability)) return nullptr;
  const std::string* name = PickRandom(self, names, "audioNamesEffect");
  if (!name) return nullptr;
  // The first two ways tie the sound to the component's transform, which is also what a later stop
  // by transform needs. Flat passes no transform, so such a sound has no place in the world.
  switch (way) {
    case SoundWay::Following:
      audio.Play3DSoundFollowingTransform(*name, &self.transform());
      break;
    case SoundWay::At:
      audio.Play3DSoundAtTransform(*name, &self.transform());
      break;
    case SoundWay::Flat:
      audio.PlaySound(*name);
      break;
  }
  return name;
}

// --- chase start ---

void PlaySoundOnFollowPlayer::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

// With a chance of 1 the name is null only when the list is empty. Without playLoopSound the sound
// is left to end by itself.
void PlaySoundOnFollowPlayer::PlayVoice() {
  const std::string* name = PlayRandomSound(*this, *audioProvider, audioNamesEffect, 1.0f, SoundWay::Following);
  if (name && playLoopSound) StopAfter(*name).Forget();
}

// Takes the name by value because the coroutine goes on after PlayVoice has returned; the copy
// lives in the coroutine's frame, whatever happens to the list during the wait.
Engine::Task<> PlaySoundOnFollowPlayer::StopAfter(std::string name) {
  // Converts seconds to whole milliseconds: a duration of 2.5 waits 2500. A fraction of a
  // millisecond is cut off by the cast.
  co_await timeAdapter->Delay(static_cast<int>(duration * 1000.0f));
  // A member coroutine never resumes into a destroyed component, so this runs only while it lives.
  audioProvider->Stop3DSoundOfTransform(name, &transform());
}

void PlayRandomizableVoicesOnFollowPlayer::PlayVoice() {
  // The set makes its own choice, so neither a name list nor a chance is involved here. An empty
  // reference plays nothing.
  if (Audio::RandomizableSetOfSounds* set = randomizableSetOfSounds.Get()) set->PlayRandomSound(&transform());
}

// --- patrol waypoint ---

void PlaySoundOnReachPatrolPoint::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// Unlike the voice at chase start, this one is subject to a configured chance, so the enemy may
// reach a point in silence.
void PlaySoundOnReachPatrolPoint::PlayVoice() {
  PlayRandomSound(*this, *audioProvider, audioNamesEffect, probabilityToPlay, SoundWay::Following);
}

void PlayRandomizableVoicesOnReachPatrolPoint::PlayVoice() {
  if (Audio::RandomizableSetOfSounds* set = randomizableSetOfSounds.Get()) set->PlayRandomSound(&transform());
}

// --- sightings and chase end ---

void PlaySoundOnSeePlayer::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// The search covers the parents, so the component can sit on a child object of the enemy, such as
// one placed where the voice should come from.
void PlaySoundOnSeePlayer::Start() {
  if (auto* follow = GetComponentInParent<IEnemyFollowPlayerBehaviour>())
    onReaction = follow->OnSeePlayerReaction.Add(
        [this] { PlayRandomSound(*this, *audioProvider, audioNamesEffect, 1.0f, SoundWay::At); });
}

void PlaySoundOnStopFollowingPlayer::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  player = &resolver.Resolve<Player::IPlayer>();
}

void PlaySoundOnStopFollowingPlayer::Start() {
  if (auto* follow = GetComponentInParent<IEnemyFollowPlayerBehaviour>())
    onStop = follow->OnStopFollowingPlayer.Add([this] {
      // Asked when the chase stops, not at Start: while the player cannot move, the end of a chase
      // is passed over without even rolling the chance.
      if (player->CanMove()) PlayRandomSound(*this, *audioProvider, audioNamesEffect, probToPlay, SoundWay::At);
    });
}

// --- hearing and shocks ---

void PlaySoundOnHearNoise::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// The three state sources are looked up once and may each be null; Play copes with that. Noise and
// alarm lead to the same reaction, and the position and location they bring are ignored.
void PlaySoundOnHearNoise::Start() {
  deactivatable = GetComponentInParent<IDeactivatable>();
  killable = GetComponentInParent<IKillable>();
  animator = GetComponentInParent<IEnemyAnimator>();
  if (auto* hearing = GetComponentInParent<IEnemyListenNoiseAbility>()) {
    onNoise = hearing->OnHearNoise.Add([this](glm::vec3, Location) { Play(); });
    onAlarm = hearing->OnHearAlarm.Add([this](glm::vec3, Location) { Play(); });
  }
}

void PlaySoundOnHearNoise::Play() {
  // The state is read anew for every noise. A disabled, dead or running enemy makes no sound, and
  // without an animator the enemy counts as not running.
  if (Silenced(deactivatable, killable) || (animator && animator->Running())) return;
  PlayRandomSound(*this, *audioProvider, audioNamesEffect, probabilityToPlay, SoundWay::Following);
}

void PlaySoundOnElectrocute::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// Start caches the two state sources, but the handler evaluates them at the shock itself, so an
// enemy already disabled or dead at that moment stays silent.
void PlaySoundOnElectrocute::Start() {
  deactivatable = GetComponentInParent<IDeactivatable>();
  killable = GetComponentInParent<IKillable>();
  if (auto* electrocutable = GetComponentInParent<Environment::IElectrocutable>())
    onShock = electrocutable->OnTemporarilyElectrocuted.Add([this](float) {
      if (!Silenced(deactivatable, killable))
        PlayRandomSound(*this, *audioProvider, audioNamesEffect, probabilityToPlay, SoundWay::Following);
    });
}

// --- catching and killing ---

void PlaySoundOnTryCatchPlayer::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnTryCatchPlayer::Start() {
  // The source is a configured reference, not a search through the parents, and it is resolved
  // only here; an animator assigned after Start is not listened to.
  if (EnemyAnimatorAbility* source = animator.Get())
    onTry = source->OnTryCatchPlayer.Add(
        [this] { PlayRandomSound(*this, *audioProvider, audioNamesEffect, 1.0f, SoundWay::At); });
}

void PlaySoundOnStunPlayer::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  player = &resolver.Resolve<Player::IPlayer>();
}

// The stun event belongs to the player, so each enemy with this component receives it. The
// distance test singles out those whose killTransform is close to the player's body: at 1.2 the
// sound plays, at 1.5 or more it does not. A missing transform, movement or body counts as not
// close.
void PlaySoundOnStunPlayer::Start() {
  onStun = player->OnPlayerStun.Add([this] {
    Engine::Transform* at = killTransform.Get();
    Player::IPlayerMovement* movement = player->PlayerMovement();
    Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
    if (!at || !body || glm::distance(body->transform().Position(), at->Position()) >= 1.5f) return;
    // Picks directly instead of using PlayRandomSound, because that plays at the component's own
    // transform and this sound belongs at killTransform. There is no chance roll, so a close stun
    // is silent only when the list is empty.
    if (const std::string* name = PickRandom(*this, audioNamesEffect, "audioNamesEffect"))
      audioProvider->Play3DSoundAtTransform(*name, at);
  });
}

void PlaySoundAfterAttack::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// Listens to the killer found on the object or its parents, so the voice belongs to the enemy that
// raised the event and moves along with it.
void PlaySoundAfterAttack::Start() {
  if (auto* killer = GetComponentInParent<IEnemyPlayerKiller>())
    onDead = killer->OnPlayerIsDead.Add([this] {
      PlayRandomSound(*this, *audioProvider, audioNamesEffect, probabilityToPlay, SoundWay::Following);
    });
}

void PlaySoundOnPlayerIsDead::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// Plays one fixed name without a position and without a chance roll, in contrast to
// PlaySoundAfterAttack, which answers an event of the same name with a voice from the enemy's
// place.
void PlaySoundOnPlayerIsDead::Start() {
  if (EnemyPlayerKiller* killer = enemyPlayerKiller.Get())
    onDead = killer->OnPlayerIsDead.Add([this] { audioProvider->PlaySound(audioName); });
}

// --- search, own zone and rest ---

void PlaySoundOnArriveLastSeenPosition::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnArriveLastSeenPosition::Start() {
  // The new position is ignored; only the fact that the search has found one matters here.
  if (auto* search = GetComponentInParent<IEnemyLookForPlayerBehaviour>())
    onTarget = search->OnTargetNewPositionFound.Add([this](glm::vec3) {
      PlayRandomSound(*this, *audioProvider, audioNamesEffect, probabilityToPlay, SoundWay::Following);
    });
}

void PlaySoundOnLeaveMyZone::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundOnLeaveMyZone::SetZoneBehaviour(EnemyPlayerOnMyZoneBehaviour* value) {
  // Must be called before Start, which resolves the reference once to subscribe.
  playerOnMyZoneBehaviour = value;
}

void PlaySoundOnLeaveMyZone::Start() {
  if (EnemyPlayerOnMyZoneBehaviour* zone = playerOnMyZoneBehaviour.Get())
    onLeave = zone->OnLeaveMyZone.Add([this] {
      PlayRandomSound(*this, *audioProvider, audioNamesEffect, probabilityToPlay, SoundWay::Following);
    });
}

void PlaySoundOnRestingCloseEyes::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// Uses two events of the same behaviour: closing the eyes may start a sound, and the end of sleep
// stops it.
void PlaySoundOnRestingCloseEyes::Start() {
  auto* rest = GetComponentInParent<IEnemyRestBehaviour>();
  if (!rest) return;
  onClose = rest->OnCloseEyes.Add([this] {
    // The name is replaced only when a sound really started. After a failed roll the earlier name
    // stays, so the stop below refers to the last sound that was played.
    if (const std::string* name =
            PlayRandomSound(*this, *audioProvider, audioNamesEffect, probabilityToPlay, SoundWay::Following))
      currentlyPlayingSound = *name;
  });
  onStop = rest->OnStopSleeping.Add(
      [this] { audioProvider->Stop3DSoundOfTransform(currentlyPlayingSound, &transform()); });
}

void PlaySoundOnSleep::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// Has to come before Start for the subscriptions to reach this behaviour; Update, by contrast,
// reads the reference on every frame.
void PlaySoundOnSleep::SetRest(IEnemyRestBehaviour* value) { rest = value; }

// The events only switch the snoring on and off; Update does the playing. Without a behaviour
// nothing is subscribed.
void PlaySoundOnSleep::Start() {
  IEnemyRestBehaviour* behaviour = rest.Get();
  if (!behaviour) return;
  // Begins with a full interval, so the first sound does not come at once: with timeBetweenSounds
  // at 4 it plays about 4 seconds after falling asleep.
  onStart = behaviour->OnStartSleeping.Add([this] {
    playSound = true;
    currentTime = timeBetweenSounds;
  });
  // Sleep can end by waking or by the whole behaviour ending. If both events arrive, the second
  // call merely repeats the stop for the same name.
  onStopSleeping = behaviour->OnStopSleeping.Add([this] { StopSnoring(); });
  onEnd = behaviour->OnEndBehaviour.Add([this] { StopSnoring(); });
}

// The name is empty when sleep ended before the first interval had run out, and then there is
// nothing to stop. It is not cleared afterwards, so it keeps naming the last sound played.
void PlaySoundOnSleep::StopSnoring() {
  playSound = false;
  if (!playingSound.empty()) audioProvider->Stop3DSoundOfTransform(playingSound, &transform());
}

void PlaySoundOnSleep::Update() {
  // The reference holds an interface, which gives no access to the game object, hence the cast to
  // Component. Casting a null pointer yields null, so an empty reference is covered by the test
  // below.
  auto* behaviour = dynamic_cast<Engine::Component*>(rest.Get());
  // Catches a behaviour that is gone or whose object was deactivated, where the stop events may
  // not arrive. It is tested only while snoring, and StopSnoring clears the flag, so the stop is
  // requested once and not on every frame.
  if (playSound && (!behaviour || !behaviour->gameObject().ActiveInHierarchy())) StopSnoring();
  if (!playSound) return;
  currentTime -= Engine::Time::DeltaTime();
  if (currentTime > 0.0f) return;
  // An empty list leaves the earlier name in place. The timer restarts below either way, so the
  // empty-list warning comes once per interval instead of once per frame.
  if (const std::string* name = PlayRandomSound(*this, *audioProvider, audioNamesEffect, 1.0f, SoundWay::Following))
    playingSound = *name;
  // Starts a full interval again instead of adding to the remainder: after a frame that ends at
  // -0.02 the next wait is 4, not 3.98. The overshoot is dropped, so a long frame cannot cause
  // several sounds in a row.
  currentTime = timeBetweenSounds;
}

// --- temporary disabling ---

void PlaySoundWhileTemporarilyDisable::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlaySoundWhileTemporarilyDisable::SetDisabler(EnemyTemporarilyDisabler* value) { disabler = value; }

// One event carries both changes: true lets Update play, false silences it. A sound already
// playing is not stopped.
void PlaySoundWhileTemporarilyDisable::Start() {
  if (EnemyTemporarilyDisabler* source = disabler.Get())
    onDisabled = source->OnTemporarilyDisabled.Add([this](bool value) { canPlay = value; });
}

void PlaySoundWhileTemporarilyDisable::Update() {
  if (!canPlay) return;
  if (timeCount <= 0.0f) {
    audioProvider->Play3DSoundFollowingTransform(audioNameEffect, &transform());
    timeCount = secondsBetweenSounds;
  }
  // The frame that played also pays its own delta: with an interval of 3 and a frame of 0.02 the
  // counter leaves this line at 2.98.
  timeCount -= Engine::Time::DeltaTime();
}

// --- animation events ---

void SoundPlayerFromAnimationEvent::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

// The sound name comes from the animation event itself, so there is no list and no pick; the sound
// follows this component's transform.
void SoundPlayerFromAnimationEvent::PlaySoundFromAnimationEvent(const std::string& soundName) {
  audioProvider->Play3DSoundFollowingTransform(soundName, &transform());
}

void SoundPlayerFromAnimationEvent::PlaySoundFromAnimationEventSometimes(const std::string& soundName) {
  // With probToPlay at 0.25 a roll of 0.1 plays and a roll of 0.25 or more stays silent. A passing
  // roll takes the same path as the event without a chance.
  if (Engine::Random::Value() < probToPlay) PlaySoundFromAnimationEvent(soundName);
}

// --- registration ---

void PlaySoundOnFollowPlayer::Reflect(Engine::TypeBuilder<PlaySoundOnFollowPlayer>& t) {
  // Names applies to the field added just before it, so it has to stay directly behind the field
  // that holds sound names when fields are added or reordered.
  t.Field("audioNamesEffect", &PlaySoundOnFollowPlayer::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("duration", &PlaySoundOnFollowPlayer::duration)
      .Field("playLoopSound", &PlaySoundOnFollowPlayer::playLoopSound);
}
void PlayRandomizableVoicesOnFollowPlayer::Reflect(Engine::TypeBuilder<PlayRandomizableVoicesOnFollowPlayer>& t) {
  t.Field("randomizableSetOfSounds", &PlayRandomizableVoicesOnFollowPlayer::randomizableSetOfSounds);
}
void PlaySoundOnReachPatrolPoint::Reflect(Engine::TypeBuilder<PlaySoundOnReachPatrolPoint>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnReachPatrolPoint::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &PlaySoundOnReachPatrolPoint::probabilityToPlay);
}
void PlayRandomizableVoicesOnReachPatrolPoint::Reflect(
    Engine::TypeBuilder<PlayRandomizableVoicesOnReachPatrolPoint>& t) {
  t.Field("randomizableSetOfSounds", &PlayRandomizableVoicesOnReachPatrolPoint::randomizableSetOfSounds);
}
void PlaySoundOnSeePlayer::Reflect(Engine::TypeBuilder<PlaySoundOnSeePlayer>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnSeePlayer::audioNamesEffect).Names(Engine::NameKind::SoundGroup);
}
void PlaySoundOnStopFollowingPlayer::Reflect(Engine::TypeBuilder<PlaySoundOnStopFollowingPlayer>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnStopFollowingPlayer::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probToPlay", &PlaySoundOnStopFollowingPlayer::probToPlay);
}
void PlaySoundOnHearNoise::Reflect(Engine::TypeBuilder<PlaySoundOnHearNoise>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnHearNoise::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &PlaySoundOnHearNoise::probabilityToPlay);
}
void PlaySoundOnElectrocute::Reflect(Engine::TypeBuilder<PlaySoundOnElectrocute>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnElectrocute::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &PlaySoundOnElectrocute::probabilityToPlay);
}
void PlaySoundOnTryCatchPlayer::Reflect(Engine::TypeBuilder<PlaySoundOnTryCatchPlayer>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnTryCatchPlayer::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("animator", &PlaySoundOnTryCatchPlayer::animator);
}
void PlaySoundOnStunPlayer::Reflect(Engine::TypeBuilder<PlaySoundOnStunPlayer>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnStunPlayer::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("killTransform", &PlaySoundOnStunPlayer::killTransform);
}
void PlaySoundAfterAttack::Reflect(Engine::TypeBuilder<PlaySoundAfterAttack>& t) {
  t.Field("audioNamesEffect", &PlaySoundAfterAttack::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &PlaySoundAfterAttack::probabilityToPlay);
}
void PlaySoundOnPlayerIsDead::Reflect(Engine::TypeBuilder<PlaySoundOnPlayerIsDead>& t) {
  // Here the sound name is the second field, so the marking follows that one and not the reference
  // to the killer.
  t.Field("enemyPlayerKiller", &PlaySoundOnPlayerIsDead::enemyPlayerKiller)
      .Field("audioName", &PlaySoundOnPlayerIsDead::audioName).Names(Engine::NameKind::SoundGroup);
}
void PlaySoundOnArriveLastSeenPosition::Reflect(Engine::TypeBuilder<PlaySoundOnArriveLastSeenPosition>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnArriveLastSeenPosition::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &PlaySoundOnArriveLastSeenPosition::probabilityToPlay);
}
void PlaySoundOnLeaveMyZone::Reflect(Engine::TypeBuilder<PlaySoundOnLeaveMyZone>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnLeaveMyZone::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &PlaySoundOnLeaveMyZone::probabilityToPlay)
      .Field("playerOnMyZoneBehaviour", &PlaySoundOnLeaveMyZone::playerOnMyZoneBehaviour);
}
void PlaySoundOnRestingCloseEyes::Reflect(Engine::TypeBuilder<PlaySoundOnRestingCloseEyes>& t) {
  t.Field("audioNamesEffect", &PlaySoundOnRestingCloseEyes::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &PlaySoundOnRestingCloseEyes::probabilityToPlay);
}
void PlaySoundOnSleep::Reflect(Engine::TypeBuilder<PlaySoundOnSleep>& t) {
  t.Field("rest", &PlaySoundOnSleep::rest)
      .Field("audioNamesEffect", &PlaySoundOnSleep::audioNamesEffect).Names(Engine::NameKind::SoundGroup)
      .Field("timeBetweenSounds", &PlaySoundOnSleep::timeBetweenSounds);
}
void PlaySoundWhileTemporarilyDisable::Reflect(Engine::TypeBuilder<PlaySoundWhileTemporarilyDisable>& t) {
  t.Field("disabler", &PlaySoundWhileTemporarilyDisable::disabler)
      .Field("audioNameEffect", &PlaySoundWhileTemporarilyDisable::audioNameEffect).Names(Engine::NameKind::SoundGroup)
      .Field("secondsBetweenSounds", &PlaySoundWhileTemporarilyDisable::secondsBetweenSounds);
}
void SoundPlayerFromAnimationEvent::Reflect(Engine::TypeBuilder<SoundPlayerFromAnimationEvent>& t) {
  t.Field("probToPlay", &SoundPlayerFromAnimationEvent::probToPlay);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnFollowPlayer);
BRASK_REGISTER_COMPONENT(PlayRandomizableVoicesOnFollowPlayer);
BRASK_REGISTER_COMPONENT(PlaySoundOnReachPatrolPoint);
BRASK_REGISTER_COMPONENT(PlayRandomizableVoicesOnReachPatrolPoint);
BRASK_REGISTER_COMPONENT(PlaySoundOnSeePlayer);
BRASK_REGISTER_COMPONENT(PlaySoundOnStopFollowingPlayer);
BRASK_REGISTER_COMPONENT(PlaySoundOnHearNoise);
BRASK_REGISTER_COMPONENT(PlaySoundOnElectrocute);
BRASK_REGISTER_COMPONENT(PlaySoundOnTryCatchPlayer);
BRASK_REGISTER_COMPONENT(PlaySoundOnStunPlayer);
BRASK_REGISTER_COMPONENT(PlaySoundAfterAttack);
BRASK_REGISTER_COMPONENT(PlaySoundOnPlayerIsDead);
BRASK_REGISTER_COMPONENT(PlaySoundOnArriveLastSeenPosition);
BRASK_REGISTER_COMPONENT(PlaySoundOnLeaveMyZone);
BRASK_REGISTER_COMPONENT(PlaySoundOnRestingCloseEyes);
BRASK_REGISTER_COMPONENT(PlaySoundOnSleep);
BRASK_REGISTER_COMPONENT(PlaySoundWhileTemporarilyDisable);
BRASK_REGISTER_COMPONENT(SoundPlayerFromAnimationEvent);

// Runs the registrations during static initialisation; the variable has no other use. Both events
// hand their text to the method as the sound name, and the strings must stay equal to the names
// used in the animations.
[[maybe_unused]] static const bool soundEventsRegistered = [] {
  Engine::AnimationEvents::Register<SoundPlayerFromAnimationEvent>(
      "PlaySoundFromAnimationEvent", &SoundPlayerFromAnimationEvent::PlaySoundFromAnimationEvent);
  Engine::AnimationEvents::Register<SoundPlayerFromAnimationEvent>(
      "PlaySoundFromAnimationEventSometimes", &SoundPlayerFromAnimationEvent::PlaySoundFromAnimationEventSometimes);
  return true;
}();

}  // namespace Orvalis::Game::IA
