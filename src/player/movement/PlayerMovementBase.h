#pragma once
// What the walking and climbing modes share: the stored movement input (applied every frame in
// the late pass until StopMovement or the next Move), the permission to move, the posture speed,
// the capsule controller and the zone detector. Each mode supplies its own frame step.
#include "core/utils/BidimensionalInput.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/movement/IPlayerMovement.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Player {

class IPlayerAnimator;

class PlayerMovementBase : public Engine::Component, public IPlayerMovement {
 public:
  void Move(Orvalis::Utils::BidimensionalInput input) override;
  void StopMovement() override;
  bool CanMove() const override { return canMove; }
  void SetCanMove(bool value) override { canMove = value; }
  float Speed() const override { return speed; }
  void SetSpeed(float value) override { speed = value; }
  void SetSpeedModifier(float percent) override { speedModifierInForce = percent; }
  Engine::CharacterController* CharacterController() const override { return characterController.Get(); }
  IA::IZoneDetector* ZoneDetector() const override { return zoneDetector.Get(); }
  void SetCharacterControllerPositionAndRotation(glm::vec3 position, glm::vec3 eulerAngles) override;
  void SetCharaterHeightAndStepOffset(float height, float stepOffset) override;

  bool Moving() const { return move; }
  Orvalis::Utils::BidimensionalInput MovementInput() const { return movementInput; }

  template <class T>
  static void ReflectBase(Engine::TypeBuilder<T>& t);

 protected:
  void Start() override;

  Engine::Ref<Engine::CharacterController> characterController;  // authored
  Engine::Ref<IA::IZoneDetector> zoneDetector;                    // authored
  Engine::Ref<Engine::Transform> cameraTransform;                 // authored
  float speedModifier = 0.0f;  // authored: the modifier at start, percent
  bool canMove = true;
  float speedModifierInForce = 0.0f;
  bool move = false;
  Orvalis::Utils::BidimensionalInput movementInput;
  IPlayerAnimator* playerAnimator = nullptr;  // found on this object at start
  float speed = 4.0f;
};

}  // namespace Orvalis::Game::Player
