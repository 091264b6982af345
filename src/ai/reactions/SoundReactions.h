#pragma once
// An enemy's voice and noises: each component listens to one event of one enemy part (found on its
// own object or a parent, or set in the level data) and plays a sound through the audio provider,
// usually one drawn from `audioNamesEffect` and usually only with its probability. "Following"
// plays follow the component's transform, "at" plays stay where it was. An empty name list is
// reported and plays nothing. Every subscription ends with its component; a timed stop still
// pending when its component is destroyed never runs.
#include <string>
#include <vector>

#include "ai/reactions/EnemyEventBases.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Resolver;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
class RandomizableSetOfSounds;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Environment {
class IElectrocutable;
}

class IDeactivatable;

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyPlayerKiller;
class EnemyPlayerOnMyZoneBehaviour;
class EnemyTemporarilyDisabler;
class IEnemyAnimator;
class IEnemyFollowPlayerBehaviour;
class IEnemyListenNoiseAbility;
class IEnemyLookForPlayerBehaviour;
class IEnemyPlayerKiller;
class IEnemyRestBehaviour;
class IKillable;

enum class SoundWay { Following, At, Flat };

// Draws the chance, then a name, and plays it the given way from the component's transform.
// Answers the name played, or null.
const std::string* PlayRandomSound(Engine::Component& self, Audio::IAudioProvider& audio,
                                   const std::vector<std::string>& names, float probability, SoundWay way);

// A chase start plays a name following the enemy; with `playLoopSound` it is stopped `duration`
// seconds of game time later (each start stops the name it played), otherwise it plays on.
class PlaySoundOnFollowPlayer final : public PlayVoiceOnFollowPlayer {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnFollowPlayer>& t);
  void Inject(Engine::Resolver& resolver) override;
  void PlayVoice() override;

 private:
  Engine::Task<> StopAfter(std::string name);

  std::vector<std::string> audioNamesEffect;
  float duration = 5.0f;
  bool playLoopSound = true;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;      // injected
};

// A chase start plays a line of the set from the component's transform.
class PlayRandomizableVoicesOnFollowPlayer final : public PlayVoiceOnFollowPlayer {
 public:
  static void Reflect(Engine::TypeBuilder<PlayRandomizableVoicesOnFollowPlayer>& t);
  void PlayVoice() override;

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> randomizableSetOfSounds;
};

class PlaySoundOnReachPatrolPoint final : public PlayVoiceOnReachPatrolPoint {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnReachPatrolPoint>& t);
  void Inject(Engine::Resolver& resolver) override;
  void PlayVoice() override;

 private:
  std::vector<std::string> audioNamesEffect;
  float probabilityToPlay = 1.0f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

class PlayRandomizableVoicesOnReachPatrolPoint final : public PlayVoiceOnReachPatrolPoint {
 public:
  static void Reflect(Engine::TypeBuilder<PlayRandomizableVoicesOnReachPatrolPoint>& t);
  void PlayVoice() override;

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> randomizableSetOfSounds;
};

// The chase's see-player reaction plays a name at the component.
class PlaySoundOnSeePlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnSeePlayer>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onReaction;
};

// The chase's end plays a name at the component, only while the player can move.
class PlaySoundOnStopFollowingPlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnStopFollowingPlayer>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  float probToPlay = 0.5f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Player::IPlayer* player = nullptr;               // injected
  Engine::Subscription onStop;
};

// Noises and alarms the enemy hears play a name following it, unless the enemy is switched off,
// dead or running.
class PlaySoundOnHearNoise final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnHearNoise>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  void Play();

  std::vector<std::string> audioNamesEffect;
  float probabilityToPlay = 0.5f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  IDeactivatable* deactivatable = nullptr;
  IKillable* killable = nullptr;
  IEnemyAnimator* animator = nullptr;
  Engine::Subscription onNoise, onAlarm;
};

// A timed shock plays a name following the enemy, unless it is switched off or dead.
class PlaySoundOnElectrocute final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnElectrocute>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  float probabilityToPlay = 0.5f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  IDeactivatable* deactivatable = nullptr;
  IKillable* killable = nullptr;
  Engine::Subscription onShock;
};

// Each try to catch the player plays a name at the component.
class PlaySoundOnTryCatchPlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnTryCatchPlayer>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  Engine::Ref<EnemyAnimatorAbility> animator;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onTry;
};

// A stun of the player plays a name at `killTransform` when the player stands less than 1.5 m
// from it.
class PlaySoundOnStunPlayer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnStunPlayer>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetKillTransform(Engine::Transform* value) { killTransform = value; }

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  Engine::Ref<Engine::Transform> killTransform;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Player::IPlayer* player = nullptr;               // injected
  Engine::Subscription onStun;
};

// The end of the enemy's kill plays a name following it.
class PlaySoundAfterAttack final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundAfterAttack>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  float probabilityToPlay = 1.0f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onDead;
};

// The end of that killer's kill plays `audioName` without position.
class PlaySoundOnPlayerIsDead final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnPlayerIsDead>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  Engine::Ref<EnemyPlayerKiller> enemyPlayerKiller;
  std::string audioName;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onDead;
};

// The search's new target (the player's last known place) plays a name following the enemy.
class PlaySoundOnArriveLastSeenPosition final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnArriveLastSeenPosition>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  float probabilityToPlay = 1.0f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onTarget;
};

// The enemy leaving its own zones plays a name following it.
class PlaySoundOnLeaveMyZone final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnLeaveMyZone>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetZoneBehaviour(EnemyPlayerOnMyZoneBehaviour* value);

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  float probabilityToPlay = 1.0f;
  Engine::Ref<EnemyPlayerOnMyZoneBehaviour> playerOnMyZoneBehaviour;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onLeave;
};

// Closing its eyes at rest plays a name following the enemy; the end of its sleep stops it.
class PlaySoundOnRestingCloseEyes final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnRestingCloseEyes>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::vector<std::string> audioNamesEffect;
  float probabilityToPlay = 1.0f;
  std::string currentlyPlayingSound;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onClose, onStop;
};

// Snores every `timeBetweenSounds` seconds of game time while the rest behaviour sleeps, the
// first one that long after falling asleep. The sleep's end, the behaviour's end and the rest
// behaviour's object going inactive stop the snoring and the last snore.
class PlaySoundOnSleep final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnSleep>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetRest(IEnemyRestBehaviour* value);

 protected:
  void Start() override;
  void Update() override;

 private:
  void StopSnoring();

  Engine::Ref<IEnemyRestBehaviour> rest;
  std::vector<std::string> audioNamesEffect;
  float timeBetweenSounds = 5.0f;
  std::string playingSound;
  bool playSound = false;
  float currentTime = 0.0f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onStart, onStopSleeping, onEnd;
};

// Repeats `audioNameEffect` every `secondsBetweenSounds` while the enemy is temporarily
// disabled, the first on the first frame of the first disabling; a later disabling goes on from
// the count the previous one left.
class PlaySoundWhileTemporarilyDisable final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundWhileTemporarilyDisable>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetDisabler(EnemyTemporarilyDisabler* value);

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<EnemyTemporarilyDisabler> disabler;
  std::string audioNameEffect;
  float secondsBetweenSounds = 5.0f;
  bool canPlay = false;
  float timeCount = 0.0f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onDisabled;
};

// Sounds named by the enemy's animation events, following the component.
class SoundPlayerFromAnimationEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SoundPlayerFromAnimationEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

  void PlaySoundFromAnimationEvent(const std::string& soundName);
  // Only when a draw from 0 to 1 is below `probToPlay`.
  void PlaySoundFromAnimationEventSometimes(const std::string& soundName);

 private:
  float probToPlay = 0.5f;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
