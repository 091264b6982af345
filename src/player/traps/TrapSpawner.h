#pragma once
// A character's trap stock over the trap template `trapPrefab`. Without a template PutTrap
// places nothing, says so, and leaves the stock as it is; so does a context without the object
// factory.
#include <memory>

#include "platform/core/Component.h"
#include "player/traps/ITrapSpawner.h"

namespace Engine {
class ObjectTemplate;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class IOrvalisFactory;
}

namespace Orvalis::Game::Player {

class TrapSpawner final : public Engine::Component, public ITrapSpawner {
 public:
  static void Reflect(Engine::TypeBuilder<TrapSpawner>& t);
  void Inject(Engine::Resolver& resolver) override;

  std::int32_t TrapAmount() const override { return trapAmount; }
  void SetTrapAmount(std::int32_t value) override { trapAmount = value; }
  const Engine::Sprite& UseTrapSprite() const override { return useTrapSprite; }
  const Engine::Sprite& RechargeTrapsSprite() const override { return rechargeTrapsSprite; }
  void PutTrap(glm::vec3 position, glm::quat rotation) override;

 private:
  std::shared_ptr<Engine::ObjectTemplate> trapPrefab;  // authored
  Engine::Sprite useTrapSprite;                        // authored
  Engine::Sprite rechargeTrapsSprite;                  // authored
  std::int32_t trapAmount = 0;                         // authored
  Utils::IOrvalisFactory* factory = nullptr;           // injected when the context has it
};

}  // namespace Orvalis::Game::Player
