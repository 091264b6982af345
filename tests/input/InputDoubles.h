/*
 * Lets a test read the order of calls across movement, camera and player from a single list:
 * JournalMovement and JournalCamera hold references to the journal owned by JournalPlayer, and the
 * player's own methods append to it too. Posture is the one piece of state that the calls
 * themselves change, through StandUp and BendDown; the other answers are fixed or come from fields
 * a test sets. The tasks that write to the journal are already complete when returned, so no time
 * passes in them.
 */
#pragma once
// Stand-ins for the player's body while the input side is tested: a player whose movement and
// camera write what they are asked into one journal ("Move 0.3,0.4", "Stop", "Look 1,2", "BendDown",
// "StandUp", "Spawn", "RestoreFall", "Free"), with the posture, room above and life the test sets;
// the hands (selector, interactor, grabber) are the test's, set through the pointers.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/math/AnimationCurve.h"
#include "player/hands/IItemsGrabber.h"
#include "player/hands/IItemsInteractor.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/movement/IPlayerMovement.h"
#include "player/camera/PlayerCameraStub.h"

namespace Orvalis::Testing {

using Journal = std::vector<std::string>;

class JournalMovement final : public Game::Player::IPlayerMovement {
 public:
  // Keeps a reference, not a copy, so the journal must outlive this object.
  explicit JournalMovement(Journal& journal) : journal(journal) {}
  void Move(Utils::BidimensionalInput input) override {
    // Whole numbers are written without a decimal point, so a full push to the right reads "Move
    // 1,0"; tests compare these strings exactly.
    journal.push_back(fmt::format("Move {},{}", input.Horizontal, input.Vertical));
  }
  void StopMovement() override { journal.push_back("Stop"); }
  bool CanMove() const override { return true; }
  // Ignored, as are the speed setters: CanMove stays true and Speed stays 1 whatever is set.
  void SetCanMove(bool) override {}
  float Speed() const override { return 1.0f; }
  void SetSpeed(float) override {}
  void SetSpeedModifier(float) override {}
  Engine::CharacterController* CharacterController() const override { return nullptr; }
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  void SetCharacterControllerPositionAndRotation(glm::vec3, glm::vec3) override {}
  void SetCharaterHeightAndStepOffset(float, float) override {}

 private:
  Journal& journal;
};

class JournalCamera final : public PlayerCameraStub {
 public:
  Engine::Camera* cam = nullptr;  // the test's, when it casts rays
  explicit JournalCamera(Journal& journal) : journal(journal) {}
  void MoveCamera(Utils::BidimensionalInput input) override {
    journal.push_back(fmt::format("Look {},{}", input.Horizontal, input.Vertical));
  }
  Engine::Camera* Camera() const override { return cam; }

 private:
  Journal& journal;
};

class JournalPlayer final : public Game::Player::IPlayer {
 public:
  // Declared before movement and camera, which are built with a reference to it: members are
  // created in this order and destroyed in reverse, so the journal outlives both.
  Journal journal;
  JournalMovement movement{journal};
  JournalCamera camera{journal};
  // The three hands are not owned; they are null until a test sets them and are handed out as they
  // are.
  Game::Player::IItemsSelector* selector = nullptr;
  Game::Player::IItemsInteractor* interactor = nullptr;
  Game::Player::IItemsGrabber* grabber = nullptr;
  bool standing = true;
  bool roomAbove = true;
  bool alive = true;

  // The interface's getters are const but return mutable pointers, hence the cast; it is valid as
  // long as the player object itself is not const.
  Game::Player::IPlayerCamera* PlayerCamera() const override { return const_cast<JournalCamera*>(&camera); }
  Game::Player::IPlayerMovement* PlayerMovement() const override { return const_cast<JournalMovement*>(&movement); }
  Game::Player::IPlayerAnimator* playerAnimator() const override { return nullptr; }
  Game::Player::IItemsGrabber* ItemsGrabber() const override { return grabber; }
  Game::Player::IItemsSelector* ItemsSelector() const override { return selector; }
  Game::Player::IItemsInteractor* ItemsInteractor() const override { return interactor; }
  Game::Player::IItemsCrafter* ItemsCrafter() const override { return nullptr; }
  Game::Player::IWeaponsRecharger* WeaponsRecharger() const override { return nullptr; }
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  bool CanLook() const override { return true; }
  void SetCanLook(bool) override {}
  bool IsStanding() const override { return standing; }
  bool Alive() const override { return alive; }
  float Speed() const override { return 1.0f; }
  void SetHeightModifier(float) override {}
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  Game::IA::ITarget* TargetBehaviour() const override { return nullptr; }
  Engine::Transform* PlayerTransform() const override { return nullptr; }
  // Leaves the posture alone, so a crouched spawn needs its own BendDown.
  Engine::Task<> Spawn(Engine::Transform*, bool, Engine::CancellationToken) override {
    journal.push_back("Spawn");
    return Engine::Task<>::CompletedTask();
  }
  // Does not look at roomAbove: a caller has to ask CanStandup first, and a StandUp entry in the
  // journal shows that it went ahead.
  Engine::Task<> StandUp(Engine::CancellationToken) override {
    journal.push_back("StandUp");
    standing = true;
    return Engine::Task<>::CompletedTask();
  }
  Engine::Task<> BendDown(Engine::CancellationToken) override {
    journal.push_back("BendDown");
    standing = false;
    return Engine::Task<>::CompletedTask();
  }
  bool CanStandup() const override { return roomAbove; }
  Engine::Task<> MoveTo(std::vector<Engine::Transform*>, Engine::CancellationToken) override { return {}; }
  Engine::Task<> MoveTo(glm::vec3, float, Engine::AnimationCurve, Engine::CancellationToken) override { return {}; }
  void Teleport(Engine::Transform*) override {}
  Engine::Task<> LookAt(glm::vec3, Engine::CancellationToken) override { return {}; }
  Engine::Task<> JumpScare(glm::vec3, Engine::CancellationToken) override { return {}; }
  void GetHit() override {}
  void Reset() override {}
  void Catch(Engine::Transform*, glm::vec3) override {}
  void Free() override { journal.push_back("Free"); }
  void RestoreFall() override { journal.push_back("RestoreFall"); }
  void ForceDeath() override {}
  // Writes nothing itself; what follows in the journal, such as RestoreFall and then Free, comes
  // from the listeners of the event.
  void Stun() override { OnPlayerStun.Raise(); }
  bool CanBeCatched() const override { return true; }
  void SetCanBeCatched(bool) override {}
};

}  // namespace Orvalis::Testing
