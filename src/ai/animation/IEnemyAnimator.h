#pragma once
// The enemy's animator driver: walking with its animation, the sight reaction, sleep, get-up,
// rest, crouch, climb and custom clips. Custom animations answer true when the whole list played
// and the enemy may go on.
#include <memory>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Engine {
class Animator;
class AnimationClip;
class Transform;
}  // namespace Engine

namespace Orvalis::Game::IA {

class IEnemyWalker;

class IEnemyAnimator {
 public:
  virtual ~IEnemyAnimator() = default;
  using Clips = std::vector<std::shared_ptr<Engine::AnimationClip>>;

  Engine::Event<> OnTryCatchPlayer;
  Engine::Event<> OnStopWalking;
  Engine::Event<> OnStopWhenSeePlayer;
  Engine::Event<> OnStopToInteract;
  // The clip's length in seconds.
  Engine::Event<float> OnPlayCustomClip;

  virtual IEnemyWalker* EnemyWalker() const = 0;
  virtual Engine::Transform* TransformToCatchPlayer() const = 0;
  virtual void SetTransformToCatchPlayer(Engine::Transform* value) = 0;
  virtual Engine::Animator* Animator() const = 0;
  virtual bool InteractingWithPlayer() const = 0;
  virtual void SetInteractingWithPlayer(bool value) = 0;
  virtual bool Running() const = 0;
  virtual void Init(IEnemyWalker* walker) = 0;
  virtual void StopToInteract() = 0;
  virtual void StopWalking() = 0;
  virtual void StartWalking(bool run) = 0;
  virtual void StartWalking() = 0;
  virtual Engine::Task<> SeePlayerReaction(Engine::CancellationToken token) = 0;
  virtual void Sleep() = 0;
  virtual void StartCrouching() = 0;
  virtual void StopCrouching() = 0;
  virtual void StartClimbing(bool climbUp) = 0;
  virtual void StopClimbing() = 0;
  virtual Engine::Task<> GetUp(Engine::CancellationToken token) = 0;
  virtual void Rest() = 0;
  virtual void OnResurrect() = 0;
  virtual Engine::Task<bool> PlayCustomAnimation(Clips clips, bool walk) = 0;
  virtual Engine::Task<bool> PlayCustomAnimation(Clips clips, bool walk, float seconds) = 0;
  virtual Engine::Task<bool> StopAtTransformAndPlayCustomAnimation(Engine::Transform* stopAt, Clips clips, bool walk,
                                                                   float seconds) = 0;
};

}  // namespace Orvalis::Game::IA
