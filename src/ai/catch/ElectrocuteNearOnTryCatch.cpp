/*
 * Switches a trigger collider on when the enemy's animator reports a catch attempt and off when
 * its AI is disabled, and shocks electrocutable objects that enter it in between. Start makes both
 * subscriptions, so SetParts has to come before it; a part missing at that moment leaves its half
 * of the switching out.
 */
#include "ai/catch/ElectrocuteNearOnTryCatch.h"

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/controller/EnemyDisabler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Game::IA {

void ElectrocuteNearOnTryCatch::Reflect(Engine::TypeBuilder<ElectrocuteNearOnTryCatch>& t) {
  t.Field("animator", &ElectrocuteNearOnTryCatch::animator)
      .Field("enemyDisabler", &ElectrocuteNearOnTryCatch::enemyDisabler);
}
BRASK_REGISTER_COMPONENT(ElectrocuteNearOnTryCatch);

void ElectrocuteNearOnTryCatch::SetParts(EnemyAnimatorAbility* a, EnemyDisabler* disabler) {
  animator = a;
  enemyDisabler = disabler;
}

void ElectrocuteNearOnTryCatch::Start() {
  if (EnemyAnimatorAbility* a = animator.Get()) tryCatch = a->OnTryCatchPlayer.Add([this] { SwitchTrigger(true); });
  if (EnemyDisabler* disabler = enemyDisabler.Get())
    disabled = disabler->OnDisableAI.Add([this] { SwitchTrigger(false); });
  // The handlers above read col only when they are called; without a collider SwitchTrigger does
  // nothing.
  col = GetComponent<Engine::Collider>();
  if (Engine::Collider* c = col.Get()) {
    c->SetEnabled(false);
    c->SetIsTrigger(true);
  }
}

void ElectrocuteNearOnTryCatch::SwitchTrigger(bool on) {
  if (Engine::Collider* c = col.Get()) c->SetEnabled(on);
}

bool ElectrocuteNearOnTryCatch::PartOfThisEnemy(const Engine::Collider& other) const {
  const EnemyDisabler* disabler = enemyDisabler.Get();
  // Without a disabler the whole hierarchy under the root counts as this enemy, so other objects
  // parented under the same root are spared too.
  const Engine::Transform& enemy = disabler ? disabler->transform() : transform().Root();
  return other.transform().IsChildOf(enemy);
}

void ElectrocuteNearOnTryCatch::OnTriggerEnter(Engine::Collider& other) {
  if (PartOfThisEnemy(other)) return;
  if (auto* target = other.GetComponent<Environment::IElectrocutable>()) target->Electrocute().Forget();
}

}  // namespace Orvalis::Game::IA
