#pragma once
// The bones of a body, collected from its object and descendants when it is initialized (each
// made kinematic at its rest pose). Enabling frees every bone to physics; restoring makes them
// kinematic at their rest pose again.
#include <vector>

#include "ai/damage/IRagdoll.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Character {
class IBone;
}

namespace Orvalis::Game::IA {

class RagDollAbility : public Engine::Component, public IRagdoll {
 public:
  static void Reflect(Engine::TypeBuilder<RagDollAbility>&) {}

  const std::vector<Character::IBone*>& Bones() const { return bones; }
  void Initialize() override;
  void RestoreRagdoll() override;
  void EnableRagdoll() override;
  void EnableRagdoll(Character::DieReason) override {}

 private:
  std::vector<Character::IBone*> bones;
};

// An enemy's ragdoll: limp when its life asks for the ragdoll, restored when it is resurrected.
class EnemyRagdoll final : public RagDollAbility {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyRagdoll>&) {}
  void Initialize() override;

 private:
  Engine::Subscription activeRagdoll;
  Engine::Subscription beResurrected;
};

}  // namespace Orvalis::Game::IA
