#pragma once
// Owns the level's list of enemies: starts them at every life with the life's token, stops them at
// its end, hides the marked ones around gameplay cutscenes, and passes the player's death (a kill
// or an accident) on as OnPlayerIsDead. One killer or the player is watched by at most one handler
// of each kind, however often an enemy is restarted, so one kill is reported once.
#include <map>
#include <memory>
#include <vector>

#include "ai/controller/IEnemyStatePosition.h"
#include "core/services/IEnemiesStarter.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::IA {
class IAI;
class IEnemyPlayerKiller;
}  // namespace Orvalis::Game::IA
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game {

class EnemiesStarter final : public Engine::Component, public IEnemiesStarter {
 public:
  static void Reflect(Engine::TypeBuilder<EnemiesStarter>& t);

  std::vector<Engine::GameObject*> EnemiesPlayChaseMusic() const { return Enemies(); }
  std::vector<Engine::GameObject*> Enemies() const override;

  // Every enemy of the list, active or not.
  void DisableAttack();
  // One after another, each start awaited; inactive objects are skipped. The player's accidental
  // death is watched once every enemy runs.
  Engine::Task<> StartEnemies(Engine::CancellationToken token);
  // Even when the object is inactive.
  Engine::Task<> StartEnemie(Engine::GameObject& enemy, std::shared_ptr<IA::IEnemyStatePosition> statePosition,
                             Engine::CancellationToken token);
  // Appends `newEnemy` and starts it with the last start's token, not awaited.
  void StartEnemyManually();
  void StopEnemies();
  void HideEnemiesOnCutscene() override;
  // Returns at once; the restarts run one after another, none once the last start's token is
  // cancelled.
  void ShowEnemiesAfterCutscene(bool restartEnemies) override;

  // For tests and level set-up.
  void SetEnemies(std::vector<Engine::Ref<Engine::GameObject>> enemies) { enemiesAIsObjects = std::move(enemies); }
  void SetNewEnemy(Engine::GameObject* enemy) { newEnemy = enemy; }
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer& player);

 private:
  Engine::Task<> StartEnemyFromOwnStart(Engine::Ref<Engine::GameObject> enemy, Engine::CancellationToken token);
  Engine::Task<> StartEnemyFromEntry(Engine::Ref<Engine::GameObject> enemy,
                                     std::shared_ptr<IA::IEnemyStatePosition> statePosition,
                                     Engine::CancellationToken token);
  Engine::Task<> RestartAfterCutscene(bool restartEnemies,
                                      std::map<IA::IAI*, std::shared_ptr<IA::IEnemyStatePosition>> stored);
  void StopEnemy(Engine::GameObject& enemy);
  void SubscribeKiller(Engine::GameObject& enemy);
  void SubscribeDeadByAccident();
  void OnKillPlayerBegin();
  void OnKillPlayerEnd();
  void OnDeadByAccident();

  std::vector<Engine::Ref<Engine::GameObject>> enemiesAIsObjects;  // authored
  Engine::Ref<Engine::GameObject> newEnemy;                        // authored

  Engine::CancellationToken ct;
  std::map<IA::IAI*, std::shared_ptr<IA::IEnemyStatePosition>> statesAndPositionsAfterCutscene;
  // Keyed by killer: a new subscription replaces the old one instead of doubling it.
  std::map<IA::IEnemyPlayerKiller*, Engine::Subscription> killBeginSubscriptions;
  std::map<IA::IEnemyPlayerKiller*, Engine::Subscription> killEndSubscriptions;
  Engine::Subscription deadByAccidentSubscription;

  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game
