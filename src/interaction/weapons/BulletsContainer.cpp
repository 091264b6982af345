/*
 * Keeps the bullet count of the box and refreshes the graphics after each change to it.
 */
#include "interaction/weapons/BulletsContainer.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction {

void BulletsContainer::Awake() {
  bulletAmount = startBulletsAmount;
  UpdateGraphics();
}

// Replaces the count instead of adding to it: Deposit(5) into a box holding 3 leaves 5.
void BulletsContainer::Deposit(std::int32_t amount) {
  bulletAmount = amount;
  UpdateGraphics();
}

std::int32_t BulletsContainer::Withdraw() {
  const std::int32_t taken = bulletAmount;
  bulletAmount = 0;
  UpdateGraphics();
  return taken;
}

void BulletsContainer::UpdateGraphics() {
  // With 2 bullets and 4 graphics, 0 and 1 are on, 2 and 3 off. The signed comparison makes a
  // negative count hide them all.
  for (size_t i = 0; i < bulletGraphics.size(); ++i)
    if (Engine::GameObject* graphic = bulletGraphics[i].Get())
      graphic->SetActive(static_cast<std::int64_t>(i) < bulletAmount);
}

void BulletsContainer::Reflect(Engine::TypeBuilder<BulletsContainer>& t) {
  t.Field("startBulletsAmount", &BulletsContainer::startBulletsAmount)
      .Field("bulletGraphics", &BulletsContainer::bulletGraphics);
}

BRASK_REGISTER_COMPONENT(BulletsContainer);

}  // namespace Orvalis::Game::Interaction
