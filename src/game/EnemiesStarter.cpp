#include "game/EnemiesStarter.h"

#include <fmt/format.h>

#include "ai/IAI.h"
#include "ai/behaviours/IEnemyBehaviour.h"
#include "ai/catch/IEnemyPlayerCatcher.h"
#include "ai/catch/IEnemyPlayerKiller.h"
#include "ai/controller/DisableOnCutscenes.h"
#include "ai/damage/IKillable.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game {

namespace {

IA::IAI* ControllerOf(Engine::GameObject& enemy) {
  auto* ai = enemy.GetComponent<IA::IAI>();
  if (!ai) Engine::Debug::LogError(fmt::format("EnemiesStarter: '{}' has no enemy controller", enemy.Name()));
  return ai;
}

}  // namespace

void EnemiesStarter::Inject(Engine::Resolver& resolver) { Inject(resolver.Resolve<Player::IPlayer>()); }

void EnemiesStarter::Inject(Player::IPlayer& p) { player = &p; }

std::vector<Engine::GameObject*> EnemiesStarter::Enemies() const {
  std::vector<Engine::GameObject*> enemies;
  enemies.reserve(enemiesAIsObjects.size());
  for (const auto& enemy : enemiesAIsObjects) enemies.push_back(enemy.Get());
  return enemies;
}

void EnemiesStarter::DisableAttack() {
  for (const auto& enemy : enemiesAIsObjects)
    if (auto* go = enemy.Get())
      if (auto* catcher = go->GetComponent<IA::IEnemyPlayerCatcher>()) catcher->DisableAbility();
}

Engine::Task<> EnemiesStarter::StartEnemies(Engine::CancellationToken token) {
  ct = token;
  // By position: a manual start may append while a start is awaited.
  for (size_t i = 0; i < enemiesAIsObjects.size(); ++i) co_await StartEnemyFromOwnStart(enemiesAIsObjects[i], token);
  SubscribeDeadByAccident();
}

Engine::Task<> EnemiesStarter::StartEnemie(Engine::GameObject& enemy,
                                           std::shared_ptr<IA::IEnemyStatePosition> statePosition,
                                           Engine::CancellationToken token) {
  ct = token;
  co_await StartEnemyFromEntry(Engine::Ref<Engine::GameObject>(enemy), std::move(statePosition), token);
  SubscribeDeadByAccident();
}

void EnemiesStarter::StartEnemyManually() {
  enemiesAIsObjects.push_back(newEnemy);
  StartEnemyFromOwnStart(newEnemy, ct).Forget();
}

void EnemiesStarter::StopEnemies() {
  for (size_t i = 0; i < enemiesAIsObjects.size(); ++i)
    if (auto* go = enemiesAIsObjects[i].Get()) StopEnemy(*go);
  deadByAccidentSubscription.Reset();
}

void EnemiesStarter::HideEnemiesOnCutscene() {
  statesAndPositionsAfterCutscene = {};
  for (size_t i = 0; i < enemiesAIsObjects.size(); ++i) {
    auto* go = enemiesAIsObjects[i].Get();
    if (!go || !go->GetComponent<IA::DisableOnCutscenes>() || !go->ActiveInHierarchy()) continue;
    auto* ai = ControllerOf(*go);
    if (!ai) continue;
    const IA::IEnemyBehaviour* behaviour = ai->EnemyBehaviour();
    const IA::State state = behaviour ? behaviour->MyState() : IA::State::Patrol;
    statesAndPositionsAfterCutscene[ai] = std::make_shared<IA::EnemyStatePosition>(state, &go->transform());
    StopEnemy(*go);
    go->SetActive(false);
  }
}

void EnemiesStarter::ShowEnemiesAfterCutscene(bool restartEnemies) {
  RestartAfterCutscene(restartEnemies, statesAndPositionsAfterCutscene).Forget();
}

Engine::Task<> EnemiesStarter::RestartAfterCutscene(
    bool restartEnemies, std::map<IA::IAI*, std::shared_ptr<IA::IEnemyStatePosition>> stored) {
  for (size_t i = 0; i < enemiesAIsObjects.size(); ++i) {
    Engine::Ref<Engine::GameObject> enemy = enemiesAIsObjects[i];
    auto* go = enemy.Get();
    if (!go) continue;
    if (go->GetComponent<IA::DisableOnCutscenes>()) go->SetActive(true);
    auto* ai = go->GetComponent<IA::IAI>();
    auto entry = ai ? stored.find(ai) : stored.end();
    if (entry == stored.end() || ct.IsCancellationRequested()) continue;
    if (restartEnemies) {
      co_await StartEnemyFromOwnStart(enemy, ct);
    } else if (auto* killable = go->GetComponent<IA::IKillable>(); killable && killable->IsAlive()) {
      co_await StartEnemyFromEntry(enemy, entry->second, ct);
    }
  }
}

Engine::Task<> EnemiesStarter::StartEnemyFromOwnStart(Engine::Ref<Engine::GameObject> enemy,
                                                      Engine::CancellationToken token) {
  auto* go = enemy.Get();
  if (!go || !go->ActiveInHierarchy()) co_return;
  auto* ai = ControllerOf(*go);
  if (!ai) co_return;
  co_await ai->StartAI(token);
  if (auto* started = enemy.Get()) SubscribeKiller(*started);
}

Engine::Task<> EnemiesStarter::StartEnemyFromEntry(Engine::Ref<Engine::GameObject> enemy,
                                                   std::shared_ptr<IA::IEnemyStatePosition> statePosition,
                                                   Engine::CancellationToken token) {
  auto* go = enemy.Get();
  if (!go) co_return;
  auto* ai = ControllerOf(*go);
  if (!ai) co_return;
  co_await ai->StartAI(*statePosition, token);
  if (auto* started = enemy.Get()) SubscribeKiller(*started);
}

void EnemiesStarter::StopEnemy(Engine::GameObject& enemy) {
  if (!enemy.ActiveInHierarchy()) return;
  if (auto* ai = ControllerOf(enemy)) ai->StopAI();
  // The kill's end stays watched: a kill already begun still reports its end.
  if (auto* killer = enemy.GetComponent<IA::IEnemyPlayerKiller>()) killBeginSubscriptions.erase(killer);
}

void EnemiesStarter::SubscribeKiller(Engine::GameObject& enemy) {
  auto* killer = enemy.GetComponent<IA::IEnemyPlayerKiller>();
  if (!killer) return;
  killBeginSubscriptions[killer] = killer->OnKillPlayerBegin.Add([this] { OnKillPlayerBegin(); });
  killEndSubscriptions[killer] = killer->OnPlayerIsDead.Add([this] { OnKillPlayerEnd(); });
}

void EnemiesStarter::SubscribeDeadByAccident() {
  deadByAccidentSubscription = player->OnDeadByAccident.Add([this] { OnDeadByAccident(); });
}

void EnemiesStarter::OnKillPlayerBegin() { StopEnemies(); }

void EnemiesStarter::OnKillPlayerEnd() {
  for (size_t i = 0; i < enemiesAIsObjects.size(); ++i) {
    auto* go = enemiesAIsObjects[i].Get();
    if (!go || !go->ActiveInHierarchy()) continue;
    if (auto* killer = go->GetComponent<IA::IEnemyPlayerKiller>()) killEndSubscriptions.erase(killer);
    if (auto* catcher = go->GetComponent<IA::IEnemyPlayerCatcher>()) catcher->BeginAbility();
  }
  OnPlayerIsDead.Raise();
}

void EnemiesStarter::OnDeadByAccident() {
  StopEnemies();
  OnPlayerIsDead.Raise();
}

void EnemiesStarter::Reflect(Engine::TypeBuilder<EnemiesStarter>& t) {
  t.Field("enemiesAIsObjects", &EnemiesStarter::enemiesAIsObjects).Field("newEnemy", &EnemiesStarter::newEnemy);
}

BRASK_REGISTER_COMPONENT(EnemiesStarter);
BRASK_REGISTER_COMPONENT(IA::DisableOnCutscenes);

}  // namespace Orvalis::Game
