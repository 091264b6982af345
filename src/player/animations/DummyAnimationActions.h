#pragma once
// What a dummy rig does while its clip plays. The clip's animation events call StartActionEvent
// and EndActionEvent, which start the start or end step of every action on the same object, in
// component order, without awaiting them. The base action only waits its delay of game time; the
// force action gives a body an impulse and puts it back at its rest pose; the move action slides
// an object by a vector and puts it back (its end step always stops the slide first). Each step
// runs only when its flag is set and plays its sound, when it has one, at the moved object.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "player/animations/IPlayAnimation.h"

namespace Engine {
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Player {

class DummyAnimationEvents final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DummyAnimationEvents>&) {}
  Engine::Event<> OnStartAction;
  Engine::Event<> OnEndAction;
  void StartActionEvent();
  void EndActionEvent();
};

class DummyAnimationAction : public Engine::Component, public IDummyAnimationAction {
 public:
  static void Reflect(Engine::TypeBuilder<DummyAnimationAction>& t);
  Engine::Task<> DOStartAction() override;
  Engine::Task<> DOEndAction() override;
  void PlayStartSound(Engine::Transform* at) override;
  void PlayEndSound(Engine::Transform* at) override;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Audio::IAudioProvider* audio, Utils::ITimeAdapter* time) {
    audioProvider = audio;
    timeAdapter = time;
  }
  void SetSteps(bool start, bool end, float startDelay = 0.0f, float endDelay = 0.0f) {
    startAction = start;
    endAction = end;
    startActionDelay = startDelay;
    endActionDelay = endDelay;
  }
  void SetSounds(std::string start, std::string end) {
    startActionSoundName = std::move(start);
    endActionSoundName = std::move(end);
  }

 protected:
  float startActionDelay = 0.0f;
  float endActionDelay = 0.0f;
  bool endAction = false;
  bool startAction = false;
  std::string startActionSoundName;
  std::string endActionSoundName;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;      // injected
};

class DummyAnimationApplyForceAction final : public DummyAnimationAction {
 public:
  static void Reflect(Engine::TypeBuilder<DummyAnimationApplyForceAction>& t);
  Engine::Task<> DOStartAction() override;
  Engine::Task<> DOEndAction() override;
  void Set(Engine::Rigidbody* body, glm::vec3 force) {
    bodyToApplyForce = body;
    applyForce = force;
  }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Rigidbody> bodyToApplyForce;
  glm::vec3 applyForce{0.0f};
  glm::vec3 startPos{0.0f};
  glm::vec3 startEuler{0.0f};
};

class DummyAnimationMoveAction final : public DummyAnimationAction {
 public:
  static void Reflect(Engine::TypeBuilder<DummyAnimationMoveAction>& t);
  Engine::Task<> DOStartAction() override;
  Engine::Task<> DOEndAction() override;
  void Set(Engine::Transform* body, glm::vec3 movement, float duration) {
    bodyToApplyMovement = body;
    applyMovement = movement;
    movementDuration = duration;
  }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Transform> bodyToApplyMovement;
  glm::vec3 applyMovement{0.0f};
  float movementDuration = 0.0f;
  glm::vec3 startPos{0.0f};
};

}  // namespace Orvalis::Game::Player
