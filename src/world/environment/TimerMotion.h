#pragma once
// Parts that move only while a game timer runs: a swing between two points whose speed the code
// locks change or pause, and a turn along the countdown. On the timer's end both go back to their
// rest pose in 0.2 s and wait for its next begin; a begin during a run or a return is not seen.
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "world/environment/IMovementController.h"
#include "world/environment/IMovementSpeedManager.h"

#include <glm/glm.hpp>

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
class ICancellationTokenProvider;
}  // namespace Orvalis::Utils
namespace Orvalis::Game {
class GameTimer;
class GameScore;
}  // namespace Orvalis::Game
namespace Orvalis::Game::Data {
class ByDifficultyFloatProvider;
}

namespace Orvalis::Game::Environment {

class MovementController : public Engine::Component, public IMovementController {
 public:
  static void Reflect(Engine::TypeBuilder<MovementController>&) {}
};

// The swing: each leg lasts `animDuration` x the speed at the timer's begin; later changes of the
// speed scale the running swing's time (so the first leg at a starting speed of 2 lasts twice
// `animDuration`). Changes while idle are only stored. A pause holds the swing for seconds of game
// time and never restarts a swing that has ended meanwhile.
class DoMovementWhileTimer final : public MovementController {
 public:
  float Speed() const override { return speed; }
  void SetSpeed(float value) override;
  float InitialSpeed() const override { return initialSpeed; }
  void SetInitialSpeed(float value) override { initialSpeed = value; }
  void AddSpeed(float value) override;
  void PauseMovementForSeconds(float seconds) override { OnPauseForSeconds.Raise(seconds); }

  Engine::Event<float> OnPauseForSeconds;
  Engine::Event<> OnChangeSpeed;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DoMovementWhileTimer>& t);

 protected:
  void Start() override;

 private:
  void SubscribeBegin();
  Engine::Task<> Swing();
  Engine::Task<> Pause(Engine::TweenHandle swing, float seconds);

  Engine::Ref<GameTimer> gameTimer;              // authored
  float animDuration = 1.0f;                     // authored
  float speed = 1.0f;                            // authored
  Engine::Ref<Engine::Transform> goToTransform;  // authored
  Engine::Ref<Engine::Transform> initialTransform;  // authored
  float initialSpeed = 1.0f;
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;               // injected

  Engine::TweenHandle tween;
  Engine::Subscription onBegin, onPause, onChangeSpeed, onStop;
};

// The turn: on the timer's begin it turns by half of `goToRotation` over half the timer's length,
// twice (the second continuing from the first), the short way each time.
class DoRotateAlongTimer final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DoRotateAlongTimer>& t);

 protected:
  void Start() override;

 private:
  void SubscribeBegin();
  Engine::Task<> Turn(float seconds);

  Engine::Ref<GameTimer> gameTimer;  // authored
  glm::vec3 goToRotation{0.0f};      // authored, Euler degrees
  glm::vec3 initialRotation{0.0f};   // authored, Euler degrees
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected

  Engine::TweenHandle tween;
  Engine::Subscription onBegin, onStop;
};

class MovementSpeedManager : public Engine::Component, public IMovementSpeedManager {
 public:
  static void Reflect(Engine::TypeBuilder<MovementSpeedManager>&) {}
};

// Sets the controller's speed from its initial speed and the score: `addSpeedEachLevel` (for the
// current difficulty) per point. Without a controller it does nothing; without a score it counts 0.
class MovementSpeedManagerByScore final : public MovementSpeedManager {
 public:
  static void Reflect(Engine::TypeBuilder<MovementSpeedManagerByScore>& t);
  void SetToCurrentLevel() override;
  void Restart() override;

 private:
  Engine::Ref<MovementController> movementController;           // authored
  Engine::Ref<GameScore> gameScore;                             // authored
  Engine::Ref<Data::ByDifficultyFloatProvider> addSpeedEachLevel;  // authored
};

}  // namespace Orvalis::Game::Environment
