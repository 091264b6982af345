#pragma once
// The one first-person player of the game scene: a facade over its walking and climbing modes,
// camera rig, body animator, ragdoll and hands, combined into spawning, postures, scripted moves,
// teleports, and being stunned, caught, freed, hit, jump-scared and killed. A caught, stunned or
// dead player stays without movement and look until it is freed or spawned again, whatever
// knock-backs and climb areas do meanwhile.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/movement/IClimber.h"
#include "player/IPlayer.h"

namespace Engine {
class CharacterController;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
class ITimeAdapter;
}  // namespace Orvalis::Utils
namespace Orvalis::Game::Character {
class PlayerRagDoll;
}

namespace Orvalis::Game::Player {

class PlayerAnimator;
class PlayerCamera;
class PlayerMovementBase;
class PlayerMovement;
class PlayerMovementClimb;

// Inside Player the part types are hidden by the accessors of the same names.
using WalkingMode = PlayerMovement;
using CameraPart = PlayerCamera;

class Player final : public Engine::Component, public IPlayer, public IClimber {
 public:
  // IPlayer
  IPlayerCamera* PlayerCamera() const override;
  IPlayerMovement* PlayerMovement() const override;
  IPlayerAnimator* playerAnimator() const override;
  IItemsGrabber* ItemsGrabber() const override { return itemsGrabber.Get(); }
  IItemsSelector* ItemsSelector() const override { return itemsSelector.Get(); }
  IItemsInteractor* ItemsInteractor() const override;
  IItemsCrafter* ItemsCrafter() const override { return itemsCrafter.Get(); }
  IWeaponsRecharger* WeaponsRecharger() const override { return weaponsRecharger.Get(); }
  bool CanMove() const override;
  void SetCanMove(bool value) override;
  bool CanLook() const override;
  void SetCanLook(bool value) override;
  bool IsStanding() const override { return isStanding; }
  bool Alive() const override { return alive; }
  float Speed() const override { return isStanding ? movementSpeedStandUp : movementSpeedBendDown; }
  void SetHeightModifier(float value) override;
  IA::IZoneDetector* ZoneDetector() const override { return zoneDetector.Get(); }
  IA::ITarget* TargetBehaviour() const override { return targetBehaviour.Get(); }
  Engine::Transform* PlayerTransform() const override;
  bool CanBeCatched() const override { return canBeCatched; }
  void SetCanBeCatched(bool value) override { canBeCatched = value; }

  Engine::Task<> Spawn(Engine::Transform* spawnTransform, bool visible, Engine::CancellationToken token) override;
  Engine::Task<> StandUp(Engine::CancellationToken token) override;
  Engine::Task<> BendDown(Engine::CancellationToken token) override;
  bool CanStandup() const override;
  Engine::Task<> MoveTo(std::vector<Engine::Transform*> path, Engine::CancellationToken token) override;
  Engine::Task<> MoveTo(glm::vec3 targetPosition, float duration, Engine::AnimationCurve curve,
                        Engine::CancellationToken token) override;
  void Teleport(Engine::Transform* target) override;
  Engine::Task<> LookAt(glm::vec3 position, Engine::CancellationToken token) override;
  Engine::Task<> JumpScare(glm::vec3 attackerPosition, Engine::CancellationToken token) override;
  void GetHit() override;
  void Reset() override;
  void Catch(Engine::Transform* attachTo, glm::vec3 offset) override;
  void Free() override;
  void RestoreFall() override;
  void ForceDeath() override;
  void Stun() override;

  // IClimber
  bool Climbing() const override { return climbing; }
  void Climb() override;
  void EndClimb() override;

  // Caught or stunned and not yet freed, or not alive: movement and look stay taken.
  bool Restrained() const { return restrained || !alive; }
  bool UpdatingHeight() const { return updatingHeight; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<Player>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  PlayerMovementBase* Current() const { return currentMovement; }
  void SetIsStanding(bool value);
  void SetAlive(bool value);
  Engine::Task<> UpdateHeight();
  Engine::Task<> Place(glm::vec3 position, glm::vec3 angles, Engine::CancellationToken token);
  void SetEyes(glm::vec3 localPosition);
  Engine::CharacterController* Controller() const;
  void DropCarried();
  Engine::Task<> Scripted(Engine::Task<> move);

  Engine::Ref<WalkingMode> playerMovementWalk;   // authored
  Engine::Ref<PlayerMovementClimb> playerMovementClimb;     // authored
  Engine::Ref<CameraPart> playerCamera;           // authored
  Engine::Ref<IItemsGrabber> itemsGrabber;                  // authored
  Engine::Ref<IItemsSelector> itemsSelector;                // authored
  Engine::Ref<IItemsCrafter> itemsCrafter;                  // authored
  Engine::Ref<IWeaponsRecharger> weaponsRecharger;          // authored
  Engine::Ref<PlayerAnimator> playerAnimatorPart;           // authored as "playerAnimator"
  Engine::Ref<Character::PlayerRagDoll> ragDoll;            // authored
  float movementSpeedStandUp = 4.0f;
  float movementSpeedBendDown = 1.5f;
  float heightStandUp = 1.2f;
  float heightBendDown = 0.4f;
  float heightModifier = 0.0f;
  float stepOffsetStandup = 0.35f;
  float stepOffsetBendDown = 0.25f;
  float positionToCheckVisibleForEnemiesHeightStandUp = 1.2f;
  float positionToCheckVisibleForEnemiesHeightBendDown = 0.4f;
  float positionFeetStandup = 0.0f;
  float positionFeetBendDown = 0.0f;
  std::uint32_t checkStandupLayers = 0xFFFFFFFFu;
  float eyesLocalPositionStandup = 0.4f;
  float eyesLocalPositionCrouch = 0.4f;
  Engine::Ref<IA::IZoneDetector> zoneDetector;        // authored
  Engine::Ref<IA::ITarget> targetBehaviour;           // authored
  Engine::Ref<Engine::Transform> checkPositionForEnemies;  // authored
  Engine::Ref<Engine::Transform> playerFeetPosition;       // authored
  Engine::Ref<Engine::Transform> cameraPositionOnFall;     // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;              // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Data::ISettings* settings = nullptr;                      // injected

  PlayerMovementBase* currentMovement = nullptr;
  bool alive = true;
  bool canBeCatched = false;
  bool climbing = false;
  bool isStanding = true;
  bool updatingHeight = false;
  bool restrained = false;
};

}  // namespace Orvalis::Game::Player
