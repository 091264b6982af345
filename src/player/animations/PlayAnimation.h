#pragma once
// The base of scripted player animations. Preparing makes the player uncatchable, hides the pause
// button and every control, blocks movement and look as configured, stops the player and the
// camera and sets the posture wanted while it plays. Ending frees the camera, puts the capsule and
// the camera at the end pose, lets the look continue from the camera's rotation (its pitch read
// back in (-180, 180], so a slight upward look is not clamped to the lower limit), then after
// 100 ms sets the end posture, gives movement and look back as configured, shows the pause button
// and makes the player catchable again.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "player/animations/IPlayAnimation.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Player {

class IPlayer;

class PlayAnimation : public Engine::Component, public IPlayAnimation {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimation>& t);

  Engine::Task<> EndAnimation(Engine::CancellationToken token) override;
  Engine::Task<> PreparePlayerForAnimation(Engine::CancellationToken token) final;
  Engine::Transform* Transform() const override { return &transform(); }
  glm::vec3 AnimationEndPosition() const override { return animationEndPosition; }
  glm::vec3 AnimationEndRotation() const override { return animationEndRotation; }
  void SetAnimationEndPosition(glm::vec3 value) { animationEndPosition = value; }
  void SetAnimationEndRotation(glm::vec3 value) { animationEndRotation = value; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(IPlayer* p, Input::IGameInputControllerManager* input, Utils::ITimeAdapter* time);
  struct Flags {
    bool startStandup = false, endStandup = false;
    bool blockPlayerMoveOnStart = false, blockPlayerLookOnStart = false;
    bool unblockPlayerMoveOnEnd = false, unblockPlayerLookOnEnd = false;
  };
  void SetFlags(Flags flags);

 protected:
  // Forces the scheme's stand-up or bend-down control when the posture differs from `standUp`.
  void SetPosture(bool standUp);

  glm::vec3 animationEndPosition{0.0f};
  glm::vec3 animationEndRotation{0.0f};
  bool startStandup = false;
  bool endStandup = false;
  float preparePlayerForAnimationTime = 0.5f;
  IPlayer* player = nullptr;                                                 // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                                // injected
  bool blockPlayerMoveOnStart = false;
  bool blockPlayerLookOnStart = false;
  bool unblockPlayerMoveOnEnd = false;
  bool unblockPlayerLookOnEnd = false;
};

}  // namespace Orvalis::Game::Player
