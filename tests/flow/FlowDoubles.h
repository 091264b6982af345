#pragma once
// Stand-ins for the services the game-flow components use, until their subsystems exist: a
// locations manager that answers one location and records what it was asked, and a player body
// component (the real player is a component too, found on or above a collider).
#include <vector>

#include <glm/vec3.hpp>

#include "ai/zones/ILocationsManager.h"
#include "core/ServiceDoubles.h"
#include "platform/core/Component.h"

namespace Orvalis::Testing {

class FakeLocationsManager final : public Game::IA::ILocationsManager {
 public:
  Game::IA::Location answer = Game::IA::Location::Initial;
  std::vector<glm::vec3> asked;
  Game::IA::Location GetLocationFromPosition(glm::vec3 position) override {
    asked.push_back(position);
    return answer;
  }
};

class PlayerBody final : public Engine::Component, public Game::Player::IPlayer {
 public:
  FakeItemsGrabber hands;

  Game::Player::IItemsGrabber* ItemsGrabber() const override { return const_cast<FakeItemsGrabber*>(&hands); }

  Game::Player::IPlayerCamera* PlayerCamera() const override { return nullptr; }
  Game::Player::IPlayerMovement* PlayerMovement() const override { return nullptr; }
  Game::Player::IPlayerAnimator* playerAnimator() const override { return nullptr; }
  Game::Player::IItemsSelector* ItemsSelector() const override { return nullptr; }
  Game::Player::IItemsInteractor* ItemsInteractor() const override { return nullptr; }
  Game::Player::IItemsCrafter* ItemsCrafter() const override { return nullptr; }
  Game::Player::IWeaponsRecharger* WeaponsRecharger() const override { return nullptr; }
  bool CanMove() const override { return false; }
  void SetCanMove(bool) override {}
  bool CanLook() const override { return false; }
  void SetCanLook(bool) override {}
  bool IsStanding() const override { return true; }
  bool Alive() const override { return true; }
  float Speed() const override { return 0.0f; }
  void SetHeightModifier(float) override {}
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  Game::IA::ITarget* TargetBehaviour() const override { return nullptr; }
  Engine::Transform* PlayerTransform() const override { return nullptr; }
  Engine::Task<> Spawn(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  Engine::Task<> StandUp(Engine::CancellationToken) override { return {}; }
  Engine::Task<> BendDown(Engine::CancellationToken) override { return {}; }
  bool CanStandup() const override { return true; }
  Engine::Task<> MoveTo(std::vector<Engine::Transform*>, Engine::CancellationToken) override { return {}; }
  Engine::Task<> MoveTo(glm::vec3, float, Engine::AnimationCurve, Engine::CancellationToken) override { return {}; }
  void Teleport(Engine::Transform*) override {}
  Engine::Task<> LookAt(glm::vec3, Engine::CancellationToken) override { return {}; }
  Engine::Task<> JumpScare(glm::vec3, Engine::CancellationToken) override { return {}; }
  void GetHit() override {}
  void Reset() override {}
  void Catch(Engine::Transform*, glm::vec3) override {}
  void Free() override {}
  void RestoreFall() override {}
  void ForceDeath() override {}
  void Stun() override {}
  bool CanBeCatched() const override { return false; }
  void SetCanBeCatched(bool) override {}
};

}  // namespace Orvalis::Testing
