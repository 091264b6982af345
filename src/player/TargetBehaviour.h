#pragma once
// The player's record as a target of enemies; the player writes its visibility at every spawn.
// Without a feet transform the record's own object stands for the feet.
#include "ai/senses/ITarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

// The collider the enemies' sight ray must hit first, and the point at body height the catcher
// measures its reach to.
struct TargetCollidersCheckPosition {
  Engine::Ref<Engine::Collider> Collider;
  Engine::Ref<Engine::Transform> CheckPosition;
  static void Reflect(Engine::TypeBuilder<TargetCollidersCheckPosition>& t);
};

class TargetBehaviour final : public Engine::Component, public ITarget {
 public:
  bool IsVisible() const override { return isVisible; }
  void SetIsVisible(bool value) override { isVisible = value; }
  int MaskedToEnemiesWithLevel() const override { return maskedToEnemiesWithLevel; }
  void SetMaskedToEnemiesWithLevel(int value) override { maskedToEnemiesWithLevel = value; }
  Engine::Transform* CheckPosition() const override { return targetCollidersCheckPositionFree.CheckPosition.Get(); }
  Engine::Transform* FeetPosition() const override;
  Engine::Collider* Collider() const override { return targetCollidersCheckPositionFree.Collider.Get(); }
  Engine::Transform* Transform() const override;
  static void Reflect(Engine::TypeBuilder<TargetBehaviour>& t);
  // For targets built in code.
  void SetParts(Engine::Collider* collider, Engine::Transform* checkPosition, Engine::Transform* feet) {
    targetCollidersCheckPositionFree.Collider = collider;
    targetCollidersCheckPositionFree.CheckPosition = checkPosition;
    feetPos = feet;
  }

 private:
  bool isVisible = true;
  int maskedToEnemiesWithLevel = 0;
  Engine::Ref<Engine::Transform> feetPos;
  TargetCollidersCheckPosition targetCollidersCheckPositionFree;
};

}  // namespace Orvalis::Game::IA
