#pragma once
// At a contact (with meetOnce, the first only) reveals the item of its object's appear-item source:
// 0.5 units above the colliding item, or at spawnPoint when one is set and spawnInProceduralPoint is
// clear, dynamic; then switches the colliding item off when asked.

#include "platform/core/Ref.h"
#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
}
namespace Orvalis::Game::Interaction {
class IAppearItemSource;
}

namespace Orvalis::Game::Interaction {

class AppearItemOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<AppearItemOnCollision>& t);
  void DoOnCollision(const Engine::Collision& collision) override;

 protected:
  void Awake() override;

 private:
  bool spawnInProceduralPoint = false;  // authored
  Engine::Ref<Engine::Transform> spawnPoint;  // authored
  bool disableOnCollision = false;  // authored
  bool meetOnce = false;  // authored
  bool met = false;  // own
  IAppearItemSource* appearItemSource = nullptr;  // own
};

}  // namespace Orvalis::Game::Interaction
