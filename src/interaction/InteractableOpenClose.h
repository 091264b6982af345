#pragma once
// The interactable of doors, drawers and lids: each interaction tweens the moving part to the
// other pose, with its sound and noise, while the object's interaction responses run; a second
// interaction during the motion is ignored. Its navigation obstacle is off during that motion and
// afterwards carves only while the door is open. SetOpen/SetClosed force the state from outside.
#include <string>

#include <glm/glm.hpp>

#include "core/services/NoiseIntensity.h"
#include "interaction/IOpenClose.h"
#include "interaction/Interactable.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Engine {
class NavMeshObstacle;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class InteractableOpenClose : public Interactable, public IOpenClose {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableOpenClose>& t);
  void Inject(Engine::Resolver& resolver) override;

  bool IsOpen() const override { return isOpen; }
  void SetIsOpen(bool value) { isOpen = value; }
  void SetRotationOpen(glm::vec3 value) override { rotationOpen = value; }
  void SetRotationClosed(glm::vec3 value) override { rotationClosed = value; }
  void SetPositionOpen(glm::vec3 value) override { positionOpen = value; }
  void SetPositionClosed(glm::vec3 value) override { positionClosed = value; }
  glm::vec3 PositionOpen() const { return positionOpen; }
  // The open rotation the animated opening turns to; kinds may answer another.
  virtual glm::vec3 RotationOpen() const { return rotationOpen; }
  Engine::Task<> SetClosed(bool updateMotion, bool animate) override;
  Engine::Task<> SetOpen(bool updateMotion, bool animate) override;

  Engine::Transform* DoorTransform() const { return doorTransform.Get(); }
  void UseOwnTransform() { doorTransform = &transform(); }
  // The response step without a token.
  void TestInteraction() { ItemResponseToInteraction({}).Forget(); }
  bool Moving() const { return moving; }
  // Whether the motion makes noise; the interaction that starts it may set it.
  bool DoesNoise() const { return DoNoise; }
  void SetDoNoise(bool value) { DoNoise = value; }

 protected:
  void Awake() override;
  Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token) override;

 private:
  Engine::Task<> OpeningMotion(Engine::CancellationToken token);
  Engine::Task<> ClosingMotion(Engine::CancellationToken token);
  Engine::Task<> Motion(glm::vec3 position, glm::vec3 rotation, float seconds, Engine::Ease ease,
                        Engine::CancellationToken token);
  void KillRunningMotion();
  void SwitchObstacle(bool on, bool carving);

  // Authored fields.
  bool isOpen = false;
  Engine::Ref<Engine::Transform> doorTransform;
  glm::vec3 rotationOpen{0.0f};
  glm::vec3 rotationClosed{0.0f};
  glm::vec3 positionOpen{0.0f};
  glm::vec3 positionClosed{0.0f};
  float openingTime = 0.5f;
  float closingTime = 0.5f;
  Engine::Ease openDefaultCurve = Engine::Ease::InOutSine;
  Engine::Ease closeDefaultCurve = Engine::Ease::InOutSine;
  std::string openAudioName;
  std::string closeAudioName;
  Audio::NoiseIntensity openNoiseIntensity = Audio::NoiseIntensity::Medium;
  Audio::NoiseIntensity closeNoiseIntensity = Audio::NoiseIntensity::Strong;
  bool DoNoise = true;
  bool applyPositionMotion = true;
  bool applyRotationMotion = true;

  Engine::Ref<Engine::NavMeshObstacle> navMeshObstacle;
  Audio::IAudioProvider* audioProvider = nullptr;                 // injected
  Audio::INoiseManager* noiseManager = nullptr;                   // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;        // injected
  bool moving = false;
  Engine::TweenHandle seq;
};

}  // namespace Orvalis::Game::Interaction
