#pragma once
// An ammunition box that starts with `startBulletsAmount` bullets; graphic i of `bulletGraphics`
// is active exactly while the box holds more than i bullets.
#include "interaction/weapons/IBulletsContainer.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class BulletsContainer final : public Engine::Component, public IBulletsContainer {
 public:
  static void Reflect(Engine::TypeBuilder<BulletsContainer>& t);

  std::int32_t StartBulletsAmount() const override { return startBulletsAmount; }
  const std::vector<Engine::Ref<Engine::GameObject>>& BulletGraphics() const override { return bulletGraphics; }
  std::int32_t BulletAmount() const override { return bulletAmount; }
  void Deposit(std::int32_t amount) override;
  std::int32_t Withdraw() override;

 protected:
  void Awake() override;

 private:
  void UpdateGraphics();

  std::int32_t startBulletsAmount = 0;                        // authored
  std::vector<Engine::Ref<Engine::GameObject>> bulletGraphics;  // authored
  std::int32_t bulletAmount = 0;
};

}  // namespace Orvalis::Game::Interaction
