/*
 * Decides each frame whether the enemy has caught the player and raises OnCatchPlayer if so.
 * Update asks PlayerWithinCatch, which goes from state flags through distances to a line-of-sight
 * test and stops at the first condition that fails. Awake looks up the kill position and, where
 * none are set, the eyes. BeginAbility and StopAbility work through canCatch, DisableAbility
 * through the layer mask.
 */
#include "ai/catch/EnemyPlayerCatcher.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "ai/catch/EnemyEyesReference.h"
#include "ai/senses/ITarget.h"
#include "ai/senses/VisibleFromChecker.h"
#include "core/data/ISettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::IA {

void EnemyPlayerCatcher::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Data::ISettings>());
}

void EnemyPlayerCatcher::Inject(Player::IPlayer* p, Data::ISettings* s) {
  player = p;
  settings = s;
}

void EnemyPlayerCatcher::Awake() {
  for (size_t i = 0; i < transform().ChildCount(); ++i) {
    Engine::Transform* child = transform().GetChild(i);
    // Only direct children are looked at and the first match wins; if no child matches, a catch
    // can be reported with a null kill position.
    if (child->gameObject().Name() == "KillPosition") {
      killPositionForAnimation = child;
      break;
    }
  }
  if (!enemyEyes.Get())
    if (auto* eyes = GetComponentInChildren<EnemyEyesReference>(true)) enemyEyes = &eyes->transform();
}

void EnemyPlayerCatcher::BeginAbility() {
  if (settings && settings->DifficultyMode() == Data::DifficultyMode::Ghost) return;
  canCatch = true;
}

// BeginAbility does not undo this, as it sets only canCatch. The clamp matters because a negative
// layer number cast to unsigned would select many layers: -1 becomes all 32 bits.
void EnemyPlayerCatcher::DisableAbility() {
  // The mask whose value is the "Default" layer's number, 0: no layer at all.
  layersToCheck = static_cast<std::uint32_t>(std::max(0, Engine::LayerMask::NameToLayer("Default")));
}

bool EnemyPlayerCatcher::PlayerWithinCatch() const {
  if (!player || !player->CanBeCatched()) return false;
  ITarget* target = player->TargetBehaviour();
  // With the default limit of 1, a player masked at level 0 can be caught and one at level 1 or
  // more cannot.
  if (!target || target->MaskedToEnemiesWithLevel() >= maskPlayerToLevel) return false;
  if (!canCatch) return false;
  Engine::Transform* feet = enemyFeet.Get();
  Engine::Transform* eyes = enemyEyes.Get();
  Engine::Transform* targetFeet = target->FeetPosition();
  Engine::Transform* check = target->CheckPosition();
  const bool byFeet = feet && targetFeet && glm::distance(feet->Position(), targetFeet->Position()) < catchDistance;
  const bool byEyes = !byFeet && eyes && check && glm::distance(eyes->Position(), check->Position()) < catchDistance;
  if (!byFeet && !byEyes) return false;
  Player::IPlayerMovement* movement = player->PlayerMovement();
  Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
  if (!body) return false;
  const glm::vec3 bodyPosition = body->transform().Position();
  glm::vec3 origin = transform().Position();
  if (!player->IsStanding() && !player->CanStandup()) origin.y = bodyPosition.y;
  // A target found from the controller's parents is preferred and must be visible; the fallback
  // from the player is used without that question.
  ITarget* seen = body->GetComponentInParent<ITarget>(true);
  if (seen && !seen->IsVisible()) return false;
  if (!seen) seen = target;
  Engine::Collider* collider = seen->Collider();
  if (!collider) return false;
  // Measured from the catcher's real position even when origin was moved: 2 up and 1 across gives
  // about 2.24, though the moved origin is only 1 away.
  const float maxDistance = glm::distance(transform().Position(), bodyPosition);
  return Environment::VisibleFromChecker::CheckTarget(*collider, origin, maxDistance, layersToCheck);
}

void EnemyPlayerCatcher::Update() {
  if (!PlayerWithinCatch()) return;
  if (OnCatchPlayer.ListenerCount() > 0) OnCatchPlayer.Raise(killPositionForAnimation.Get());
}

void EnemyPlayerCatcher::Reflect(Engine::TypeBuilder<EnemyPlayerCatcher>& t) {
  t.Field("layersToCheck", &EnemyPlayerCatcher::layersToCheck)
      .Field("enemyEyes", &EnemyPlayerCatcher::enemyEyes)
      .Field("enemyFeet", &EnemyPlayerCatcher::enemyFeet)
      .Field("catchDistance", &EnemyPlayerCatcher::catchDistance)
      .Field("canCatch", &EnemyPlayerCatcher::canCatch)
      .Field("maskPlayerToLevel", &EnemyPlayerCatcher::maskPlayerToLevel);
}

BRASK_REGISTER_COMPONENT(EnemyPlayerCatcher);
BRASK_REGISTER_COMPONENT(EnemyEyesReference);

}  // namespace Orvalis::Game::IA
