#pragma once
// A scripted player animation: control is taken from the user, an authored movement plays, and the
// player is put down at the end pose with posture, controls and catchability given back.
#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Player {

class IPlayAnimation {
 public:
  virtual ~IPlayAnimation() = default;
  // Puts the player down at the end pose and gives control back.
  virtual Engine::Task<> EndAnimation(Engine::CancellationToken token) = 0;
  // Takes control away and sets the posture; completes at once.
  virtual Engine::Task<> PreparePlayerForAnimation(Engine::CancellationToken token) = 0;
  // The whole animation; completes when the player is back in control.
  virtual Engine::Task<> Play(Engine::CancellationToken token) = 0;
  // The anchor the camera attaches to.
  virtual Engine::Transform* Transform() const = 0;
  virtual glm::vec3 AnimationEndPosition() const = 0;
  // World rotation angles in degrees.
  virtual glm::vec3 AnimationEndRotation() const = 0;
};

// Marks the dummy-rig kind.
class IDummyAnimation {
 public:
  virtual ~IDummyAnimation() = default;
};

// One action of a dummy rig, started by the animation events on the dummy's clip.
class IDummyAnimationAction {
 public:
  virtual ~IDummyAnimationAction() = default;
  virtual Engine::Task<> DOStartAction() = 0;
  virtual Engine::Task<> DOEndAction() = 0;
  virtual void PlayStartSound(Engine::Transform* at) = 0;
  virtual void PlayEndSound(Engine::Transform* at) = 0;
};

}  // namespace Orvalis::Game::Player
