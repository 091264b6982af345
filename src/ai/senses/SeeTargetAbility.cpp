/*
 * Runs the sight test once per frame. Update asks Testing whether to test at all, gets the target
 * from the injected player, lets Sees judge it, and turns the answer into an event and the stored
 * seeTarget flag. BeginAbility and StopAbility steer this through the looking flag. Injection has
 * to come before Start, which subscribes to the level start only when a restarter is present.
 */
#include "ai/senses/SeeTargetAbility.h"

#include <fmt/format.h>

#include "ai/controller/IEnemyProperties.h"
#include "ai/senses/ITarget.h"
#include "ai/senses/VisibleFromChecker.h"
#include "core/scriptables/IEnemyStats.h"
#include "core/services/IGameRestarter.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void SeeTargetAbility::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<IGameRestarter>());
}

void SeeTargetAbility::Inject(Player::IPlayer* p, IGameRestarter* restarter) {
  player = p;
  gameRestarter = restarter;
}

void SeeTargetAbility::Start() {
  if (gameRestarter) startLevel = gameRestarter->OnStartLevel.Add([this] { TakeAngleFromStats(); });
}

// Overwrites the see angle at level start, so earlier changes by ModifySeeAngle or SetAngleToSee
// are dropped. Without properties or stats the angle stays as it was.
void SeeTargetAbility::TakeAngleFromStats() {
  auto* properties = GetComponent<IEnemyProperties>();
  IEnemyStats* stats = properties ? properties->CurrentStats() : nullptr;
  if (!stats) return;
  maxAngleToSee = stats->SeeAngle();
  Engine::Debug::Log(fmt::format("Start Angle to see is {}", maxAngleToSee));
}

// Percentages compound on the current angle: 90 raised by 10 gives 99, and lowering that by 10
// gives 89.1, not 90.
void SeeTargetAbility::ModifySeeAngle(float percent) {
  maxAngleToSee += maxAngleToSee * percent / 100.0f;
  Engine::Debug::Log(fmt::format("Modified Angle to see is {}", maxAngleToSee));
}

// Clears the result without raising OnTargetLost.
void SeeTargetAbility::StopAbility() {
  looking = false;
  seeTarget = false;
}

Engine::Transform* SeeTargetAbility::OriginPoint() const {
  Engine::Transform* eyes = originTransform.Get();
  return eyes ? eyes : &transform();
}

bool SeeTargetAbility::Sees(ITarget& target) const {
  // With maskPlayerToLevel at 1, a target at mask level 0 goes on to the ray and one at level 1 is
  // refused before any ray is cast.
  if (target.MaskedToEnemiesWithLevel() >= maskPlayerToLevel || !target.IsVisible()) return false;
  Engine::Collider* collider = target.Collider();
  if (!collider) return false;
  return Environment::VisibleFromChecker::CheckTarget(*collider, *OriginPoint(), minDistance, maxDistance,
                                                      maxAngleToSee, layersToCheck);
}

void SeeTargetAbility::Update() {
  if (!Testing()) return;
  ITarget* target = player ? player->TargetBehaviour() : nullptr;
  if (!looking || !target) {
    seeTarget = false;
    return;
  }
  if (Sees(*target)) {
    OnTargetSeen.Raise();
    seeTarget = true;
  } else {
    OnTargetLost.Raise();
    seeTarget = false;
  }
}

void SeeTargetAbility::OnDestroy() {
  looking = false;
  // The handler captures this, so the subscription must not outlive the component.
  startLevel.Reset();
}

// Without a player no test runs, whereas the base class goes on and clears the result.
bool SeeTargetCanMoveAbility::Testing() const { return player && player->CanMove(); }

void SeeTargetAbility::Reflect(Engine::TypeBuilder<SeeTargetAbility>& t) {
  t.Field("layersToCheck", &SeeTargetAbility::layersToCheck)
      .Field("originTransform", &SeeTargetAbility::originTransform)
      .Field("minDistance", &SeeTargetAbility::minDistance)
      .Field("maxDistance", &SeeTargetAbility::maxDistance)
      .Field("maxAngleToSee", &SeeTargetAbility::maxAngleToSee)
      .Field("maskPlayerToLevel", &SeeTargetAbility::maskPlayerToLevel);
}

void SeeTargetCanMoveAbility::Reflect(Engine::TypeBuilder<SeeTargetCanMoveAbility>& t) { t.Base<SeeTargetAbility>(); }

BRASK_REGISTER_COMPONENT(SeeTargetAbility);
BRASK_REGISTER_COMPONENT(SeeTargetCanMoveAbility);

}  // namespace Orvalis::Game::IA
