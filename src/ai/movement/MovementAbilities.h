#pragma once
// Abilities that extend an enemy's walk on the navigation mesh. Climbing carries it along
// off-mesh links of its climb area (ladders), facing the last climb volume entered, and gives up
// where it stands when the player dies or the game ends meanwhile. Teleporting puts it at the far
// end of a link of its teleport area at once. Crouching holds while it stands in any crouch volume.
// At most one climb or teleport runs at a time.
#include <vector>

#include "ai/movement/IClimb.h"
#include "ai/movement/ICrouch.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
class NavMeshAgent;
class Resolver;
template <class T>
class TypeBuilder;
struct OffMeshLinkData;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::IA {

class IEnemyAnimator;
class IEnemyPlayerKiller;
class IEnemyWalker;

class ClimbAbility final : public Engine::Component, public IClimb {
 public:
  static void Reflect(Engine::TypeBuilder<ClimbAbility>& t);
  void StartAbility() override { checkingLadder = true; }
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Utils::ITimeAdapter* time, IGameRestarter* restarter);
  void SetAgent(Engine::NavMeshAgent* value) { agent = value; }
  bool Climbing() const { return climbing; }

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  Engine::Task<> TryClimb();
  Engine::Task<> Climb(Engine::OffMeshLinkData link);
  void FaceLadder();

  Engine::Ref<Engine::NavMeshAgent> agent;
  int climbAreaType = 3;
  float climbSpeed = 1.5f;
  Engine::Ref<Engine::Collider> lastLaddderTrigger;
  bool checkingLadder = false;
  bool climbing = false;
  IEnemyAnimator* animator = nullptr;
  IEnemyWalker* walker = nullptr;
  IEnemyPlayerKiller* killer = nullptr;
  Player::IPlayer* player = nullptr;           // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  IGameRestarter* gameRestarter = nullptr;     // injected
};

class TeleportAbility final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<TeleportAbility>& t);
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Utils::ITimeAdapter* time);
  void SetAgent(Engine::NavMeshAgent* value) { agent = value; }

 protected:
  void Update() override;

 private:
  Engine::Task<> TryTeleport();

  Engine::Ref<Engine::NavMeshAgent> agent;
  int teleportAreaType = 6;
  bool teleporting = false;
  Player::IPlayer* player = nullptr;           // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

class CrouchAbility final : public Engine::Component, public ICrouch {
 public:
  static void Reflect(Engine::TypeBuilder<CrouchAbility>&) {}
  void StartAbility() override;
  bool Crouching() const { return !colliders.empty(); }

 protected:
  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  std::vector<Engine::Collider*> colliders;
  IEnemyAnimator* animator = nullptr;
  IEnemyWalker* walker = nullptr;
};

}  // namespace Orvalis::Game::IA
