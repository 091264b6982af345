#pragma once
// Arms a trigger around the enemy while it tries to catch: its object's own collider is made a
// trigger and kept off until the enemy's catch animation starts, then stays on until the enemy's
// AI is next disabled. Whatever electrocutable enters it meanwhile is shocked (the shock of its
// own default kind, not awaited). The enemy's own colliders are left alone: an enemy never
// shocks itself by trying to catch.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyDisabler;

class ElectrocuteNearOnTryCatch final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ElectrocuteNearOnTryCatch>& t);

  void SetParts(EnemyAnimatorAbility* animator, EnemyDisabler* disabler);

 protected:
  void Start() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  void SwitchTrigger(bool on);
  bool PartOfThisEnemy(const Engine::Collider& other) const;

  // Authored fields.
  Engine::Ref<EnemyAnimatorAbility> animator;
  Engine::Ref<EnemyDisabler> enemyDisabler;

  Engine::Ref<Engine::Collider> col;
  Engine::Subscription tryCatch;
  Engine::Subscription disabled;
};

}  // namespace Orvalis::Game::IA
