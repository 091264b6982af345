#pragma once
// An item used up once: the first Consume runs its consume responses, disables its interactable
// and, when asked, deactivates the object; a carried one leaves the hand through the grabber.
#include "interaction/items/IConsumable.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class Consumable final : public Engine::Component, public IConsumable {
 public:
  static void Reflect(Engine::TypeBuilder<Consumable>&) {}
  bool Consumed() const override { return consumed; }
  void SetConsumed(bool value) override { consumed = value; }
  void Consume(bool deleteObject) override;

 private:
  bool consumed = false;
};

}  // namespace Orvalis::Game::Interaction
