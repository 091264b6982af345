#pragma once
// Sits between an enemy's logic and its animator: feeds "walkSpeed" every frame (damped), starts
// and stops the walker with the walking animation, plays the sight reaction, sleep, get-up, rest,
// crouch, climb and catch animations and lists of custom clips. Walking never starts while the
// enemy is dead or Disabled; while the sight reaction runs custom animations refuse to start or
// go on. The reaction's flag is cleared however it ends, cancelled included.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/damage/IDeactivatable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
class ICancellationTokenProvider;
}  // namespace Orvalis::Utils

namespace Orvalis::Game::IA {

class IKillable;

class EnemyAnimatorAbility : public Engine::Component, public IEnemyAnimator, public IDeactivatable {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyAnimatorAbility>& t);

  Engine::Event<> seeplayerReactionEnds;

  IEnemyWalker* EnemyWalker() const override { return enemyWalker; }
  Engine::Transform* TransformToCatchPlayer() const override { return transformToCatchPlayer.Get(); }
  void SetTransformToCatchPlayer(Engine::Transform* value) override { transformToCatchPlayer = value; }
  Engine::Animator* Animator() const override { return animator.Get(); }
  bool InteractingWithPlayer() const override { return interactingWithPlayer; }
  void SetInteractingWithPlayer(bool value) override { interactingWithPlayer = value; }
  bool Running() const override { return running; }
  bool Disabled() const override { return disabled; }
  void SetDisabled(bool value) override { disabled = value; }
  bool SeePlayerReactionPlaying() const { return seePlayerReactionPlaying; }
  bool PlayingClip() const { return playingClip; }

  void Init(IEnemyWalker* walker) override;
  void StopToInteract() override;
  void StopWalking() override;
  virtual void StopOnSeePlayer();
  void StartWalking(bool run) override;
  void StartWalking() override;
  Engine::Task<> SeePlayerReaction(Engine::CancellationToken token) override;
  void Sleep() override;
  void StartCrouching() override;
  void StopCrouching() override;
  void StartClimbing(bool climbUp) override;
  void StopClimbing() override;
  Engine::Task<> GetUp(Engine::CancellationToken token) override;
  void Rest() override;
  void OnResurrect() override;
  virtual void PlayCatchAnimation();
  virtual void OnFinishCatch();
  Engine::Task<bool> PlayCustomAnimation(Clips clips, bool walk) override;
  Engine::Task<bool> PlayCustomAnimation(Clips clips, bool walk, float seconds) override;
  Engine::Task<bool> StopAtTransformAndPlayCustomAnimation(Engine::Transform* stopAt, Clips clips, bool walk,
                                                           float seconds) override;

  // Called by the enemy's animation events.
  void HitPlayerSound();
  void PlaySound(const std::string& soundName);
  void AnimationOnHitPlayer();
  void AnimationOnCatchPlayer();
  void OnDie();

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Audio::IAudioProvider* audio, Utils::ITimeAdapter* time,
              Utils::ICancellationTokenProvider* tokens);
  void SetAnimator(Engine::Animator* value);
  void SetGetUpClip(std::shared_ptr<Engine::AnimationClip> clip) { getUpClip = std::move(clip); }
  void SetDamping(float dampTime, float dampDeltaTime) {
    dampTimeForAnimator = dampTime;
    dampDeltaTimeForAnimator = dampDeltaTime;
  }

 protected:
  void Update() override;
  bool EnemyDead() const;
  bool PlayerAlive() const;
  void StopWalker();

  // Read and set by the variants' sight reactions.
  bool seePlayerReactionPlaying = false;
  bool playingClip = false;
  std::shared_ptr<Engine::AnimationClip> currentClip;
  Player::IPlayer* player = nullptr;                          // injected
  Audio::IAudioProvider* audioProvider = nullptr;             // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                 // injected

 private:
  void SwitchBodyAndAgent(bool on);

  // Authored fields.
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::Transform> killPosition;
  glm::vec3 followKillPositionOffset{0.0f};
  std::string hitSoundName = "Slap";
  Engine::Ref<Engine::Collider> enemyCapsuleCollider;
  std::shared_ptr<Engine::AnimationClip> getUpClip;
  float dampTimeForAnimator = 0.0f;
  float dampDeltaTimeForAnimator = 0.0f;
  std::string dieSoundName;

  IEnemyWalker* enemyWalker = nullptr;
  bool running = false;
  Engine::Ref<Engine::Transform> transformToCatchPlayer;
  bool interactingWithPlayer = false;
  IKillable* killable = nullptr;
  bool disabled = false;

  Utils::ICancellationTokenProvider* ctProvider = nullptr;    // injected
};

}  // namespace Orvalis::Game::IA
