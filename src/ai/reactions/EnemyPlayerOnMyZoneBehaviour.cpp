/*
 * Switches an enemy's hearing and sight according to zone entries. Start only finds the sibling
 * components and hooks the level's start and end; the level start then subscribes to two zone
 * detectors, the player's and the enemy's own. Both handlers first check that the enemy is active
 * and alive, then compare the entered zone with the enemy's limits.
 */
#include "ai/reactions/EnemyPlayerOnMyZoneBehaviour.h"

#include "ai/IAI.h"
#include "ai/damage/IDeactivatable.h"
#include "ai/damage/IKillable.h"
#include "ai/senses/IEnemyListenNoiseAbility.h"
#include "ai/zones/AIZoneLimits.h"
#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "ai/zones/ZoneTrigger.h"
#include "core/services/IGameRestarter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::IA {

void EnemyPlayerOnMyZoneBehaviour::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
  gameRestarter = &resolver.Resolve<IGameRestarter>();
}

void EnemyPlayerOnMyZoneBehaviour::SetMyZoneLimits(AIZoneLimits* value) { myZoneLimits = value; }

void EnemyPlayerOnMyZoneBehaviour::Start() {
  myZoneDetector = GetComponent<IEnemyZoneDetector>();
  listenNoiseAbility = GetComponent<IEnemyListenNoiseAbility>();
  ia = GetComponent<IAI>();
  onStartLevel = gameRestarter->OnStartLevel.Add([this] { Arm(); });
  // Only the two zone subscriptions are dropped; the one for the level start stays, so a later
  // level start arms the enemy again.
  onEndGame = gameRestarter->OnEndGame.Add([this] {
    onPlayerZone.Reset();
    onOwnZone.Reset();
  });
}

void EnemyPlayerOnMyZoneBehaviour::Arm() {
  Player::IPlayerMovement* movement = player->PlayerMovement();
  // Without a player movement or its detector this side stays unsubscribed, while the enemy's own
  // side is still armed.
  if (IZoneDetector* playerZones = movement ? movement->ZoneDetector() : nullptr)
    onPlayerZone = playerZones->OnEnterZone.Add([this](ILocationTrigger* zone, Engine::CancellationToken) {
      if (!ActiveAndAlive() || !listenNoiseAbility) return;
      if (IsMyZone(zone))
        listenNoiseAbility->BeginAbility();
      else
        listenNoiseAbility->StopAbility();
    });
  if (myZoneDetector)
    onOwnZone = myZoneDetector->OnEnterZone.Add([this](ILocationTrigger* zone, Engine::CancellationToken) {
      // Entering one of its own zones changes nothing, so coming back does not undo the blindness
      // here; hearing begins again when the player next enters an own zone.
      if (!ActiveAndAlive() || IsMyZone(zone)) return;
      if (listenNoiseAbility) listenNoiseAbility->StopAbility();
      if (ia) ia->GoBlind();
      OnLeaveMyZone.Raise();
    });
  if (!playerBeginsInMyZone) {
    if (listenNoiseAbility) listenNoiseAbility->StopAbility();
    if (ia) ia->GoBlind();
  }
}

bool EnemyPlayerOnMyZoneBehaviour::IsMyZone(const ILocationTrigger* zone) const {
  const AIZoneLimits* limits = myZoneLimits.Get();
  // With no limits set no zone counts as the enemy's own, so each zone entered is treated as
  // outside.
  if (!zone || !limits) return false;
  for (const ZoneTrigger* own : limits->WalkableZones())
    if (own && own->TriggerName() == zone->TriggerName()) return true;
  return false;
}

// One disabled part is enough to count the whole enemy as switched off; an enemy without a
// killable counts as alive.
bool EnemyPlayerOnMyZoneBehaviour::ActiveAndAlive() const {
  for (const IDeactivatable* part : gameObject().GetComponents<IDeactivatable>())
    if (part->Disabled()) return false;
  const IKillable* killable = GetComponent<IKillable>();
  return !killable || killable->IsAlive();
}

void EnemyPlayerOnMyZoneBehaviour::Reflect(Engine::TypeBuilder<EnemyPlayerOnMyZoneBehaviour>& t) {
  t.Field("myZoneLimits", &EnemyPlayerOnMyZoneBehaviour::myZoneLimits)
      .Field("playerBeginsInMyZone", &EnemyPlayerOnMyZoneBehaviour::playerBeginsInMyZone);
}

BRASK_REGISTER_COMPONENT(EnemyPlayerOnMyZoneBehaviour);

}  // namespace Orvalis::Game::IA
