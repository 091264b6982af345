#pragma once
// The one first-person player of the game scene, a facade over its movement, camera, animator and
// hands: spawning, postures, scripted moves, and being stunned, caught, freed, hit and killed.
#include <vector>

#include <glm/glm.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "player/ILiveDead.h"

namespace Engine {
class AnimationCurve;
class Transform;
}  // namespace Engine
namespace Orvalis::Game::IA {
class ITarget;
class IZoneDetector;
}  // namespace Orvalis::Game::IA

namespace Orvalis::Game::Player {

class IItemsCrafter;
class IItemsGrabber;
class IItemsInteractor;
class IItemsSelector;
class IPlayerAnimator;
class IPlayerCamera;
class IPlayerMovement;
class IWeaponsRecharger;

class IPlayer : public virtual Orvalis::Utils::ILiveDead {
 public:
  virtual IPlayerCamera* PlayerCamera() const = 0;
  // The current movement mode: walking, or climbing.
  virtual IPlayerMovement* PlayerMovement() const = 0;
  virtual IPlayerAnimator* playerAnimator() const = 0;
  virtual IItemsGrabber* ItemsGrabber() const = 0;
  virtual IItemsSelector* ItemsSelector() const = 0;
  virtual IItemsInteractor* ItemsInteractor() const = 0;
  virtual IItemsCrafter* ItemsCrafter() const = 0;
  virtual IWeaponsRecharger* WeaponsRecharger() const = 0;
  // Those of the current movement mode and of the camera.
  virtual bool CanMove() const = 0;
  virtual void SetCanMove(bool value) = 0;
  virtual bool CanLook() const = 0;
  virtual void SetCanLook(bool value) = 0;
  virtual bool IsStanding() const = 0;
  virtual bool Alive() const = 0;
  // The walking speed of the current posture.
  virtual float Speed() const = 0;
  // Added to the standing height; starts a height change without awaiting it.
  virtual void SetHeightModifier(float value) = 0;
  virtual Orvalis::Game::IA::IZoneDetector* ZoneDetector() const = 0;
  virtual Orvalis::Game::IA::ITarget* TargetBehaviour() const = 0;
  // The object the game flow activates and deactivates between lives.
  virtual Engine::Transform* PlayerTransform() const = 0;
  Engine::Event<> OnPlayerStun;
  Engine::Event<> OnGetHitEvent;
  Engine::Event<> OnPlayerJumpscare;

  // Leaves CanMove and CanLook false; a cancellation during its wait ends it as cancelled, before
  // the player is alive.
  virtual Engine::Task<> Spawn(Engine::Transform* spawnTransform, bool visible, Engine::CancellationToken token) = 0;
  // Complete at once when already in that posture or while a height change runs.
  virtual Engine::Task<> StandUp(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> BendDown(Engine::CancellationToken token) = 0;
  // Whether there is room above the crouching player.
  virtual bool CanStandup() const = 0;
  // Scripted moves complete at once when the player is not alive; cancelling stops the move where
  // it is and completes normally. Paths and curves are taken by value: the task may outlive them.
  virtual Engine::Task<> MoveTo(std::vector<Engine::Transform*> path, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> MoveTo(glm::vec3 targetPosition, float duration, Engine::AnimationCurve curve,
                                Engine::CancellationToken token) = 0;
  virtual void Teleport(Engine::Transform* target) = 0;
  virtual Engine::Task<> LookAt(glm::vec3 position, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> JumpScare(glm::vec3 attackerPosition, Engine::CancellationToken token) = 0;
  virtual void GetHit() = 0;
  // End of a life: drops the carried item and stops selecting; life, posture and permissions stay.
  virtual void Reset() = 0;
  // Returns when the camera's attachment first waits; the attachment finishes in the background.
  virtual void Catch(Engine::Transform* attachTo, glm::vec3 offset) = 0;
  virtual void Free() = 0;
  virtual void RestoreFall() = 0;
  // Death by accident: raises OnDeadByAccident, never OnKilledByEnemy.
  virtual void ForceDeath() = 0;
  virtual void Stun() = 0;
};

}  // namespace Orvalis::Game::Player
